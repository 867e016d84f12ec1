/*
 * Checks the UTF-8 text of a data file for the references and DOCTYPE content that pugixml would
 * pass on silently. CheckReferences hops from one "<" or "&" to the next. It skips comments, CDATA
 * sections and processing instructions to their ends, hands a DOCTYPE to CheckDoctype, hands other
 * tags to CheckTag and hands each "&" in text to CheckReference. Every helper returns the offset
 * where scanning resumes. A fault is thrown as TSourceFault, carrying the line that LocateLine
 * finds for the offending offset.
 */
#include "data/xml_references.h"

#include <array>
#include <cstdint>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The XML 1.0 Char set: tab, LF, CR and everything from U+0020 up, except the surrogates U+D800 to
// U+DFFF, U+FFFE and U+FFFF. Zero fails, so "&#0;" is refused.
bool IsXmlCharacter(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Every byte from 0x80 up counts, so a name spelled in multi-byte UTF-8 is taken whole. Start
// characters are not told apart from later ones.
bool IsNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.' || u >= 0x80;
}

// The reference is quoted in the message, shortened by DisplayText to kQuotedLength.
[[noreturn]] void Refuse(std::string_view Text, std::size_t at, std::string_view reference, const char* what) {
    throw TSourceFault(std::string(what) + " \"" + DisplayText(reference, kQuotedLength) + "\"", LocateLine(Text, at));
}

// The value of a character reference's digits, or nothing when they are
// not digits of base or name no Unicode character.
std::uint32_t CharacterValue(std::string_view digits, std::uint32_t base) {
    // One past the last code point. It is returned for no digits or a foreign digit, and
    // IsXmlCharacter rejects it.
    constexpr std::uint32_t kInvalid = 0x110000;
    if (digits.empty()) return kInvalid;
    std::uint32_t value = 0;
    for (const char ch : digits) {
        std::uint32_t digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = static_cast<std::uint32_t>(ch - '0');
        } else if (base == 16 && ch >= 'a' && ch <= 'f') {
            digit = static_cast<std::uint32_t>(ch - 'a' + 10);
        } else if (base == 16 && ch >= 'A' && ch <= 'F') {
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        } else {
            return kInvalid;
        }
        value = value * base + digit;
        // Stopping as soon as the value reaches kInvalid keeps the next multiply within 32 bits.
        // For example, "41" in base 16 gives 4, then 4*16+1 = 65.
        if (value >= kInvalid) return kInvalid;
    }
    return value;
}

// Checks the reference at Text[at] == '&'; returns where scanning goes on.
std::size_t CheckReference(std::string_view Text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < Text.size() && (IsNameByte(Text[end]) || Text[end] == '#'))
        ++end;
    // The name may run to the end of the text or stop at something other than ";". The scan then
    // resumes at end, which is at least at+1, so it always moves forward. For example, "&#12 " is
    // refused, while "& x" stays text.
    if (end == at + 1 || end == Text.size() || Text[end] != ';') {
        // Not a reference: "&" followed by a blank or markup, left as text.
        // A "&#" is always meant as one, though.
        if (Text.substr(at).starts_with("&#"))
            Refuse(Text, at, Text.substr(at, end - at), "Invalid character reference");
        return end;
    }
    const std::string_view reference = Text.substr(at, end + 1 - at);
    const std::string_view body = reference.substr(1, reference.size() - 2);
    if (body.starts_with('#')) {
        // Only a lowercase "x" means hex. "&#X41;" is read as decimal, fails on "X" and is
        // refused.
        const bool hex = body.starts_with("#x");
        const std::uint32_t value = CharacterValue(body.substr(hex ? 2 : 1), hex ? 16 : 10);
        if (!IsXmlCharacter(value)) Refuse(Text, at, reference, "Character reference not allowed in XML:");
        return end + 1;
    }
    constexpr std::array<std::string_view, 5> kPredefined{"amp", "lt", "gt", "quot", "apos"};
    for (const std::string_view name : kPredefined) {
        if (body == name) return end + 1;
    }
    // Any other name is refused, "&a#b;" included, since "#" is taken among name bytes.
    Refuse(Text, at, reference, "Reference to an undefined entity");
}

// Skips a tag whose attribute values may hold references and ">".
std::size_t CheckTag(std::string_view Text, std::size_t at) {
    // Starts just after "<". A ">" inside a quoted attribute value does not end the tag, and
    // references are checked only inside such values. An unclosed tag ends the scan at the end of
    // the text.
    char quote = 0;
    std::size_t pos = at + 1;
    while (pos < Text.size()) {
        const char ch = Text[pos];
        if (quote != 0) {
            if (ch == quote) {
                quote = 0;
            } else if (ch == '&') {
                pos = CheckReference(Text, pos);
                // CheckReference already returned the next offset, so the increment below is
                // skipped.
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
std::size_t CheckDoctype(std::string_view Text, std::size_t at) {
    // Quoted system and public ids may hold "[" or ">" without effect. A bare "[" opens an
    // internal subset, which is refused with the line of the DOCTYPE's start.
    char quote = 0;
    for (std::size_t pos = at; pos < Text.size(); ++pos) {
        const char ch = Text[pos];
        if (quote != 0) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return pos + 1;
        } else if (ch == '[') {
            throw TSourceFault("A DOCTYPE with declarations (entities, elements) is not supported",
                               LocateLine(Text, at));
        }
    }
    return Text.size();
}

// Past the terminator, or the end of the text when it is missing, which ends the scan.
std::size_t After(std::string_view Text, std::size_t from, std::string_view end) {
    const std::size_t at = Text.find(end, from);
    return at == kNone ? Text.size() : at + end.size();
}

}  // namespace

void CheckReferences(std::string_view utf8) {
    // Most files hold neither; both searches run at memchr's speed ("!" is
    // rare, "<" is not).
    if (utf8.find('&') == kNone && utf8.find("!DOCTYPE") == kNone) return;
    std::size_t pos = 0;
    for (;;) {
        while (pos < utf8.size() && utf8[pos] != '<' && utf8[pos] != '&')
            ++pos;
        if (pos == utf8.size()) break;
        if (utf8[pos] == '&') {
            pos = CheckReference(utf8, pos);
            continue;
        }
        const std::string_view rest = utf8.substr(pos);
        // A "&" inside a comment, CDATA section or processing instruction is never checked, since
        // the scan jumps past the terminator.
        if (rest.starts_with("<!--")) {
            pos = After(utf8, pos + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            pos = After(utf8, pos + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            pos = After(utf8, pos + 2, "?>");
        } else if (rest.starts_with("<!DOCTYPE")) {
            pos = CheckDoctype(utf8, pos);
        } else {
            pos = CheckTag(utf8, pos);
        }
    }
}

}  // namespace expcalc
