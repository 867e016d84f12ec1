#include "data/source_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <iconv.h>
#include <unicode/utf8.h>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

constexpr std::string_view kUtf8 = "UTF-8";

bool SameLetters(std::string_view A, std::string_view B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
        const auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
        return lower(X) == lower(Y);
    });
}

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// The encoding pseudo-attribute of the XML declaration at the start of
// Bytes (read as ASCII), or nothing.
std::string_view DeclaredEncoding(std::string_view Bytes) {
    if (!Bytes.starts_with("<?xml") || Bytes.size() < 6 || !IsBlank(Bytes[5])) return {};
    std::string_view declaration = Bytes.substr(0, Bytes.find("?>"));
    for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
         at = declaration.find("encoding", at + 1)) {
        if (!IsBlank(declaration[at - 1])) continue;
        std::size_t pos = at + 8;
        while (pos < declaration.size() && IsBlank(declaration[pos]))
            ++pos;
        if (pos == declaration.size() || declaration[pos] != '=') continue;
        ++pos;
        while (pos < declaration.size() && IsBlank(declaration[pos]))
            ++pos;
        if (pos == declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\'')) continue;
        const std::size_t end = declaration.find(declaration[pos], pos + 1);
        if (end == std::string_view::npos) return {};
        return declaration.substr(pos + 1, end - pos - 1);
    }
    return {};
}

// XML's EncName: [A-Za-z] ([A-Za-z0-9._] | '-')*. This also keeps iconv's
// own suffixes ("//IGNORE") and its locale-dependent names ("") out.
bool IsEncodingName(std::string_view Name) {
    const auto letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
    const auto digit = [](char C) { return C >= '0' && C <= '9'; };
    return !Name.empty() && Name.size() <= kQuotedLength && letter(Name[0]) &&
           std::all_of(Name.begin(), Name.end(),
                       [&](char C) { return letter(C) || digit(C) || C == '.' || C == '_' || C == '-'; });
}

std::string Quoted(std::string_view Name) {
    return "\"" + DisplayText(Name, kQuotedLength) + "\"";
}

class TConverter {
public:
    explicit TConverter(const std::string& From) : cd_(iconv_open("UTF-8", From.c_str())) {}
    ~TConverter() {
        if (IsOpen()) iconv_close(cd_);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts In (the whole input) into Out; false, with Out holding what
    // was converted before the fault, on a sequence that is invalid or cut
    // off at the end.
    bool Convert(std::string_view In, std::string& Out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        Out.assign(In.size() + In.size() / 2 + 16, '\0');
        char* in = const_cast<char*>(In.data());  // iconv does not write to its input
        std::size_t inLeft = In.size();
        std::size_t used = 0;
        bool flushing = false;  // the last call writes what a stateful encoding still holds
        for (;;) {
            char* out = Out.data() + used;
            std::size_t outLeft = Out.size() - used;
            const std::size_t done =
                flushing ? iconv(cd_, nullptr, nullptr, &out, &outLeft) : iconv(cd_, &in, &inLeft, &out, &outLeft);
            used = static_cast<std::size_t>(out - Out.data());
            if (done != static_cast<std::size_t>(-1)) {
                if (flushing) break;
                flushing = true;
                continue;
            }
            if (errno != E2BIG) {
                Out.resize(used);
                return false;
            }
            Out.resize(Out.size() * 2);
        }
        Out.resize(used);
        return true;
    }

private:
    iconv_t cd_;
};

// True when none of the eight bytes at Bytes is a control or non-ASCII; a
// false answer may be wrong (a borrow runs on), never a true one.
bool IsPrintableAscii(const std::uint8_t* Bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::uint64_t word = 0;
    std::memcpy(&word, Bytes, sizeof word);
    // A byte below 0x20 borrows and sets its high bit; one above 0x7F has it.
    return ((word - 0x20 * kOnes) | word) & kHighBits ? false : true;
}

// Text that is valid UTF-8 and holds only characters XML 1.0 allows.
void CheckCharacters(std::string_view Text) {
    if (Text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw TSourceFault("File too large", TSourceLine{});
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Text.data());
    const auto length = static_cast<std::int32_t>(Text.size());
    std::int32_t at = 0;
    while (at < length) {
        // Printable ASCII, nearly all of a file, needs no further look; it
        // passes eight bytes at a time.
        while (length - at >= 8 && IsPrintableAscii(bytes + at))
            at += 8;
        while (at < length && bytes[at] >= 0x20 && bytes[at] < 0x80)
            ++at;
        if (at == length) break;
        const std::int32_t start = at;
        UChar32 c = bytes[at];
        if (c < 0x80) {
            ++at;
        } else {
            U8_NEXT(bytes, at, length, c);
            if (c < 0) {
                throw TSourceFault("Invalid byte sequence for the encoding " + Quoted(kUtf8),
                                   LocateLine(Text, static_cast<std::size_t>(start)));
            }
        }
        const bool allowed = c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == '\t' || c == '\n' || c == '\r';
        if (!allowed) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw TSourceFault(std::string("Character ") + code + " is not allowed in XML",
                               LocateLine(Text, static_cast<std::size_t>(start)));
        }
    }
}

}  // namespace

TSourceEncoding DetectEncoding(std::string_view Bytes) {
    const auto byte = [Bytes](std::size_t At) {
        return At < Bytes.size() ? static_cast<unsigned char>(Bytes[At]) : 0x100u;
    };
    const unsigned b0 = byte(0), b1 = byte(1), b2 = byte(2), b3 = byte(3);
    // Byte order marks, then the first "<" in UTF-32 and UTF-16.
    if (b0 == 0 && b1 == 0 && b2 == 0xFE && b3 == 0xFF) return {"UTF-32BE", 4, false};
    if (b0 == 0xFF && b1 == 0xFE && b2 == 0 && b3 == 0) return {"UTF-32LE", 4, false};
    if (b0 == 0xFE && b1 == 0xFF) return {"UTF-16BE", 2, false};
    if (b0 == 0xFF && b1 == 0xFE) return {"UTF-16LE", 2, false};
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) return {std::string(kUtf8), 3, true};
    if (b0 == 0 && b1 == 0 && b2 == 0 && b3 == '<') return {"UTF-32BE", 0, false};
    if (b0 == '<' && b1 == 0 && b2 == 0 && b3 == 0) return {"UTF-32LE", 0, false};
    // UTF-16 only when the next character is one byte wide as well: a file of
    // single bytes that starts with a stray NUL is no UTF-16, and its fault is
    // reported on its own bytes rather than on text read two bytes at a time.
    if (b0 == 0 && b1 == '<' && b2 == 0 && b3 != 0 && b3 < 0x80) return {"UTF-16BE", 0, false};
    if (b0 == '<' && b1 == 0 && b2 != 0 && b2 < 0x80 && b3 == 0) return {"UTF-16LE", 0, false};

    const std::string_view declared = DeclaredEncoding(Bytes);
    if (declared.empty() || SameLetters(declared, kUtf8) || SameLetters(declared, "UTF8")) {
        return {std::string(kUtf8), 0, true};
    }
    return {std::string(declared), 0, false};
}

std::string DecodeSource(std::string Bytes) {
    const TSourceEncoding encoding = DetectEncoding(Bytes);
    if (encoding.IsUtf8) {
        Bytes.erase(0, encoding.MarkLength);
        CheckCharacters(Bytes);
        return Bytes;
    }
    if (!IsEncodingName(encoding.Name)) {
        throw TSourceFault("Encoding " + Quoted(encoding.Name) + " is not supported", LocateLine(Bytes, 0));
    }
    TConverter converter(encoding.Name);
    if (!converter.IsOpen()) {
        throw TSourceFault("Encoding " + Quoted(encoding.Name) + " is not supported", LocateLine(Bytes, 0));
    }
    std::string text;
    // A declaration read as ASCII names an encoding that must read those
    // bytes the same way. One that does not ("UTF-16" in a file of single
    // bytes, as some tools write) cannot be the file's: the bytes are read
    // as UTF-8, as without a declaration.
    if (encoding.MarkLength == 0 && Bytes.starts_with("<?xml") &&
        (!converter.Convert(std::string_view(Bytes).substr(0, 5), text) || text != "<?xml")) {
        CheckCharacters(Bytes);
        return Bytes;
    }
    if (!converter.Convert(std::string_view(Bytes).substr(encoding.MarkLength), text)) {
        throw TSourceFault("Invalid byte sequence for the encoding " + Quoted(encoding.Name),
                           LocateLine(text, text.size()));
    }
    Bytes = {};
    CheckCharacters(text);
    return text;
}

}  // namespace expcalc
