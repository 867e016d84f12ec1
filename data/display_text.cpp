#include "data/display_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace expcalc {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";      // U+2026
constexpr std::string_view kIsolateStart = "\xE2\x81\xA8";  // U+2068 FIRST STRONG ISOLATE
constexpr std::string_view kIsolateEnd = "\xE2\x81\xA9";    // U+2069 POP DIRECTIONAL ISOLATE
constexpr UChar32 kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, static_cast<std::size_t>(length));
}

// Characters that break a line, reorder what follows or draw nothing.
bool IsInvisible(UChar32 c) {
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR ||
           type == U_PARAGRAPH_SEPARATOR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

void AppendShown(std::string& out, UChar32 c) {
    if (c < 0x20) {
        AppendUtf8(out, 0x2400 + c);  // the Control Pictures block: U+240A for a line feed
    } else if (c == 0x7F) {
        AppendUtf8(out, 0x2421);
    } else if (IsInvisible(c)) {
        char code[16];
        const int length = std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
        out.append(code, static_cast<std::size_t>(length));
    } else {
        AppendUtf8(out, c);
    }
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u; }));
}

std::string DisplayText(std::string_view utf8, std::size_t maxCharacters) {
    // maxCharacters characters take at most U8_MAX_LENGTH bytes each, so the
    // rest of a long text is never looked at (and indexes fit in 32 bits).
    const std::size_t window =
        std::min(utf8.size(), (std::min<std::size_t>(maxCharacters, 1u << 24) + 1) * U8_MAX_LENGTH);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(window);
    std::string out;
    std::int32_t at = 0;
    std::size_t characters = 0;
    while (at < length) {
        if (characters == maxCharacters) {
            out += kEllipsis;
            break;
        }
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        AppendShown(out, c < 0 ? kReplacement : c);
        ++characters;
    }
    return out;
}

std::string DisplayName(std::string_view Name) {
    return DisplayText(Name, kNameLengthLimit);
}

bool HoldsRightToLeft(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
    std::int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0x0590) {
            const auto direction = u_charDirection(c);
            if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// The shown text, isolated when it holds right-to-left letters.
std::string IsolatedIfRightToLeft(std::string shown) {
    if (!HoldsRightToLeft(shown)) {
        return shown;
    }
    return std::string(kIsolateStart) + shown + std::string(kIsolateEnd);
}

}  // namespace

std::string QuotedText(std::string_view utf8) {
    return IsolatedIfRightToLeft(DisplayText(utf8, kQuotedLength));
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when its first byte starts none (a stray byte, an overlong form, a
// surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string ShownPath(std::string_view utf8) {
    // A file's name is bytes: those that are no UTF-8 are named as "\xFF",
    // so that two such names stay told apart and the user can type them.
    std::string named;
    for (std::size_t i = 0; i < utf8.size() && named.size() <= kShownPathLength * 4;) {
        const std::size_t length = Utf8SequenceLength(utf8.substr(i));
        if (length == 0) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto stray = static_cast<unsigned char>(utf8[i]);
            named += {'\\', 'x', kHex[stray >> 4], kHex[stray & 0xF]};
            ++i;
        } else {
            named.append(utf8.substr(i, length));
            i += length;
        }
    }
    return IsolatedIfRightToLeft(DisplayText(named, kShownPathLength));
}

}  // namespace expcalc
