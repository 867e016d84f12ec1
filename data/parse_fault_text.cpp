#include "parse_fault_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace expcalc {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsUtf8Continuation(char Ch)
{
    return (static_cast<unsigned char>(Ch) & 0xC0u) == 0x80u;
}

void AppendUtf8(std::string& Out, char32_t Cp)
{
    if (Cp > 0x10FFFF || (Cp >= 0xD800 && Cp <= 0xDFFF)) Cp = 0xFFFD;
    if (Cp < 0x80) {
        Out += static_cast<char>(Cp);
    } else if (Cp < 0x800) {
        Out += static_cast<char>(0xC0 | (Cp >> 6));
        Out += static_cast<char>(0x80 | (Cp & 0x3F));
    } else if (Cp < 0x10000) {
        Out += static_cast<char>(0xE0 | (Cp >> 12));
        Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Cp & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Cp >> 18));
        Out += static_cast<char>(0x80 | ((Cp >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Cp & 0x3F));
    }
}

// One code unit of Width bytes at Pos.
std::uint32_t ReadUnit(std::string_view Bytes, std::size_t Pos, std::size_t Width, bool BigEndian)
{
    std::uint32_t unit = 0;
    for (std::size_t k = 0; k < Width; ++k) {
        const std::size_t index = BigEndian ? Pos + k : Pos + Width - 1 - k;
        unit = (unit << 8) | static_cast<unsigned char>(Bytes[index]);
    }
    return unit;
}

std::string DecodeUtf16(std::string_view Bytes, bool BigEndian)
{
    std::string out;
    out.reserve(Bytes.size());
    const std::size_t end = Bytes.size() - Bytes.size() % 2;
    for (std::size_t pos = 0; pos < end; pos += 2) {
        const std::uint32_t unit = ReadUnit(Bytes, pos, 2, BigEndian);
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 2 < end) {
            const std::uint32_t low = ReadUnit(Bytes, pos + 2, 2, BigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                pos += 2;
                continue;
            }
        }
        AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

std::string DecodeUtf32(std::string_view Bytes, bool BigEndian)
{
    std::string out;
    out.reserve(Bytes.size());
    for (std::size_t pos = 0; pos + 4 <= Bytes.size(); pos += 4) {
        AppendUtf8(out, ReadUnit(Bytes, pos, 4, BigEndian));
    }
    return out;
}

std::string DecodeLatin1(std::string_view Bytes)
{
    std::string out;
    out.reserve(Bytes.size());
    for (const char ch : Bytes) AppendUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

}  // namespace

SourceLine LocateLine(std::string_view Utf8Source, std::size_t Offset)
{
    Offset = std::min(Offset, Utf8Source.size());
    const std::string_view before = Utf8Source.substr(0, Offset);
    SourceLine line;
    line.Number = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));

    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t start = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    std::string_view text = Utf8Source.substr(start);
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (start == 0 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());

    // Cut after kShownLineLength characters, never inside one.
    std::size_t characters = 0;
    std::size_t cut = 0;
    while (cut < text.size()) {
        if (!IsUtf8Continuation(text[cut])) {
            if (characters == kShownLineLength) break;
            ++characters;
        }
        ++cut;
    }
    // A control character (a NUL above all, which would end the message
    // early) is shown as U+FFFD.
    for (const char ch : text.substr(0, cut)) {
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') {
            AppendUtf8(line.Text, 0xFFFD);
        } else {
            line.Text += ch;
        }
    }
    return line;
}

std::string ParseFaultText(std::string_view Description, const SourceLine& Line)
{
    return std::string(Description) + "\nLine: " + std::to_string(Line.Number) + "\n" + Line.Text;
}

std::string ConvertToUtf8(std::string_view Bytes, pugi::xml_encoding Encoding)
{
    constexpr bool kNativeBig = std::endian::native == std::endian::big;
    std::string out;
    switch (Encoding) {
    case pugi::encoding_utf16_le: out = DecodeUtf16(Bytes, false); break;
    case pugi::encoding_utf16_be: out = DecodeUtf16(Bytes, true); break;
    case pugi::encoding_utf16: out = DecodeUtf16(Bytes, kNativeBig); break;
    case pugi::encoding_utf32_le: out = DecodeUtf32(Bytes, false); break;
    case pugi::encoding_utf32_be: out = DecodeUtf32(Bytes, true); break;
    case pugi::encoding_utf32: out = DecodeUtf32(Bytes, kNativeBig); break;
    case pugi::encoding_wchar:
        out = sizeof(wchar_t) == 2 ? DecodeUtf16(Bytes, kNativeBig) : DecodeUtf32(Bytes, kNativeBig);
        break;
    case pugi::encoding_latin1: out = DecodeLatin1(Bytes); break;
    default: out = std::string(Bytes); break;
    }
    if (std::string_view(out).starts_with(kUtf8Bom)) out.erase(0, kUtf8Bom.size());
    return out;
}

}  // namespace expcalc
