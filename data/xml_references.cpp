#include "data/xml_references.h"

#include <array>
#include <cstdint>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsXmlCharacter(std::uint32_t C) {
    return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD) ||
           (C >= 0x10000 && C <= 0x10FFFF);
}

bool IsNameByte(char C) {
    const auto u = static_cast<unsigned char>(C);
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == ':' ||
           C == '-' || C == '.' || u >= 0x80;
}

[[noreturn]] void Refuse(std::string_view Text, std::size_t At, std::string_view Reference, const char* What) {
    throw TSourceFault(std::string(What) + " \"" + DisplayText(Reference, kQuotedLength) + "\"", LocateLine(Text, At));
}

// The value of a character reference's digits, or nothing when they are
// not digits of Base or name no Unicode character.
std::uint32_t CharacterValue(std::string_view Digits, std::uint32_t Base) {
    constexpr std::uint32_t kInvalid = 0x110000;
    if (Digits.empty()) return kInvalid;
    std::uint32_t value = 0;
    for (const char ch : Digits) {
        std::uint32_t digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = static_cast<std::uint32_t>(ch - '0');
        } else if (Base == 16 && ch >= 'a' && ch <= 'f') {
            digit = static_cast<std::uint32_t>(ch - 'a' + 10);
        } else if (Base == 16 && ch >= 'A' && ch <= 'F') {
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        } else {
            return kInvalid;
        }
        value = value * Base + digit;
        if (value >= kInvalid) return kInvalid;
    }
    return value;
}

// Checks the reference at Text[At] == '&'; returns where scanning goes on.
std::size_t CheckReference(std::string_view Text, std::size_t At) {
    std::size_t end = At + 1;
    while (end < Text.size() && (IsNameByte(Text[end]) || Text[end] == '#'))
        ++end;
    if (end == At + 1 || end == Text.size() || Text[end] != ';') {
        // Not a reference: "&" followed by a blank or markup, left as text.
        // A "&#" is always meant as one, though.
        if (Text.substr(At).starts_with("&#"))
            Refuse(Text, At, Text.substr(At, end - At), "Invalid character reference");
        return end;
    }
    const std::string_view reference = Text.substr(At, end + 1 - At);
    const std::string_view body = reference.substr(1, reference.size() - 2);
    if (body.starts_with('#')) {
        const bool hex = body.starts_with("#x");
        const std::uint32_t value = CharacterValue(body.substr(hex ? 2 : 1), hex ? 16 : 10);
        if (!IsXmlCharacter(value)) Refuse(Text, At, reference, "Character reference not allowed in XML:");
        return end + 1;
    }
    constexpr std::array<std::string_view, 5> kPredefined{"amp", "lt", "gt", "quot", "apos"};
    for (const std::string_view name : kPredefined) {
        if (body == name) return end + 1;
    }
    Refuse(Text, At, reference, "Reference to an undefined entity");
}

// Skips a tag whose attribute values may hold references and ">".
std::size_t CheckTag(std::string_view Text, std::size_t At) {
    char quote = 0;
    std::size_t pos = At + 1;
    while (pos < Text.size()) {
        const char ch = Text[pos];
        if (quote != 0) {
            if (ch == quote) {
                quote = 0;
            } else if (ch == '&') {
                pos = CheckReference(Text, pos);
                continue;
            }
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return pos + 1;
        }
        ++pos;
    }
    return pos;
}

// Skips a DOCTYPE; one with an internal subset ("[") is refused.
std::size_t CheckDoctype(std::string_view Text, std::size_t At) {
    char quote = 0;
    for (std::size_t pos = At; pos < Text.size(); ++pos) {
        const char ch = Text[pos];
        if (quote != 0) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return pos + 1;
        } else if (ch == '[') {
            throw TSourceFault("A DOCTYPE with declarations (entities, elements) is not supported",
                               LocateLine(Text, At));
        }
    }
    return Text.size();
}

std::size_t After(std::string_view Text, std::size_t From, std::string_view End) {
    const std::size_t at = Text.find(End, From);
    return at == kNone ? Text.size() : at + End.size();
}

}  // namespace

void CheckReferences(std::string_view Utf8) {
    // Most files hold neither; both searches run at memchr's speed ("!" is
    // rare, "<" is not).
    if (Utf8.find('&') == kNone && Utf8.find("!DOCTYPE") == kNone) return;
    std::size_t pos = 0;
    for (;;) {
        while (pos < Utf8.size() && Utf8[pos] != '<' && Utf8[pos] != '&')
            ++pos;
        if (pos == Utf8.size()) break;
        if (Utf8[pos] == '&') {
            pos = CheckReference(Utf8, pos);
            continue;
        }
        const std::string_view rest = Utf8.substr(pos);
        if (rest.starts_with("<!--")) {
            pos = After(Utf8, pos + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            pos = After(Utf8, pos + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            pos = After(Utf8, pos + 2, "?>");
        } else if (rest.starts_with("<!DOCTYPE")) {
            pos = CheckDoctype(Utf8, pos);
        } else {
            pos = CheckTag(Utf8, pos);
        }
    }
}

}  // namespace expcalc
