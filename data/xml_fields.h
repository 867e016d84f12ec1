#pragma once
// Reading the fields of one entry of a parsed data file. Internal to the
// data layer: only the loader and its tests see pugixml.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "data/game_types.h"
#include "data/integer_text.h"

namespace expcalc {

// How a data file is parsed; everything below reads a tree parsed so.
// Comments and processing instructions are kept, so that one standing
// among the entries or in a field is seen and fails. An element's text
// that comes before any child is kept in the element itself
// (parse_embed_pcdata): a data file's fields then need no node of their
// own, which halves the tree. Any later text, and CDATA, stays a child.
// DOCTYPE parsing stays off: pugixml skips a DOCTYPE unread and never loads
// anything it names; one with declarations, and references to entities it
// would have declared, are refused by CheckReferences instead of being
// shown as literal text.
inline constexpr unsigned int kDataParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_embed_pcdata;

// A fault inside one entry. Its text is what the user sees first; the
// loader adds which file and which entry on a line of its own.
class TFieldFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A fault in a field's value, which the loader names with the field and
    // the line of the element holding it (`Offset` in the parsed text).
    TFieldFault(const std::string& what, std::string field, std::ptrdiff_t offset)
        : std::runtime_error(what), field_(std::move(field)), offset_(offset) {}

    const std::string& Field() const noexcept { return field_; }
    std::ptrdiff_t Offset() const noexcept { return offset_; }  // -1 when unknown

private:
    std::string field_;
    std::ptrdiff_t offset_ = -1;
};

// The fields of Entry (an empty handle has none), one for each of Names:
// the first child bearing the name, when that child is an element. A first
// namesake of another kind (a processing instruction) makes the field
// absent, however many elements of that name follow. One pass over the
// children serves every field; a lookup per field would rescan them.
template <std::size_t N>
std::array<std::optional<pugi::xml_node>, N> FieldElements(pugi::xml_node entry,
                                                           const std::array<const char*, N>& names) {
    static_assert(N <= 64, "one bit per name");
    std::array<std::optional<pugi::xml_node>, N> found{};
    std::uint64_t seen = 0;
    // Fields usually come in the listed order: the one after the last
    // match is tried first.
    std::size_t next = 0;
    // The type ends the loop (node_null after the last child) and tells
    // the kinds apart in the same call: testing a handle is a call into
    // pugixml as well.
    for (pugi::xml_node child = entry.first_child();; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_null) break;
        if (type != pugi::node_element && type != pugi::node_pi) continue;  // only these have names
        const char* const name = child.name();
        std::size_t i = next;
        if (std::strcmp(name, names[i]) != 0) {
            for (i = 0; i < N && (i == next || std::strcmp(name, names[i]) != 0); ++i) {}
            if (i == N) continue;
        }
        next = i + 1 == N ? 0 : i + 1;
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((seen & bit) != 0) continue;
        seen |= bit;
        if (type == pugi::node_element) found[i] = child;
    }
    return found;
}

// A field of an entry as FieldElements finds it: its element, or null
// when the field is absent.
using TField = const pugi::xml_node*;

// Calls Read(i, field) for each field of Entry named in Names, in their
// order, so that the first fault met is that of the first faulty field.
// Fields usually stand in that order, one element each: they are read as
// the children are walked, with no search. From the first child out of
// that order on, FieldElements finds the fields still to read.
template <std::size_t N, class Read>
void ReadFieldsInOrder(pugi::xml_node entry, const std::array<const char*, N>& names, Read&& read) {
    std::size_t i = 0;
    // Child i, an element named as field i, follows only namesakes of
    // the fields before it: it is the first child of its name.
    for (pugi::xml_node child = entry.first_child(); i < N; child = child.next_sibling(), ++i) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), names[i]) != 0) break;
        read(i, &child);
    }
    if (i == N) return;
    const auto fields = FieldElements(entry, names);
    for (; i < N; ++i)
        read(i, fields[i] ? &*fields[i] : nullptr);
}

// True when the first child of Node named Name is an element. A missing
// child, or a processing instruction of that name, gives false.
bool NodeExists(std::string_view Name, pugi::xml_node Node);

[[noreturn]] void ThrowFieldNotFound(const char* Name);

// The field's element; throws TFieldFault "Node "Name" not found" when absent.
inline pugi::xml_node RequireField(TField field, const char* Name) {
    if (!field) ThrowFieldNotFound(Name);
    return *field;
}

[[noreturn]] void ThrowNotSingleText();

// An element's text: its one text or CDATA section, or "" when it has
// neither nor any other child. Anything else throws TFieldFault. Valid
// while the document lives; it ends in a NUL, as the document holds it.
inline const char* ElementValue(pugi::xml_node element) {
    // Text before any child is the element's own value (kDataParseOptions).
    // The parser keeps such text only when it holds more than blanks, and
    // no such text is empty once read but one naming character 0, which
    // CheckReferences refuses before any field is read: "" here means
    // there was none.
    const char* const embedded = element.value();
    const pugi::xml_node first = element.first_child();
    const pugi::xml_node_type type = first.type();  // node_null for no child
    if (*embedded != '\0') {
        if (type != pugi::node_null) ThrowNotSingleText();
        return embedded;
    }
    if (type == pugi::node_null) return "";
    if ((type != pugi::node_pcdata && type != pugi::node_cdata) || first.next_sibling()) ThrowNotSingleText();
    return first.value();
}
// ElementValue as a view.
std::string_view ElementText(pugi::xml_node element);

// Text -> number by ParseIntegerText; TFieldFault quoting the text otherwise.
std::int32_t IntegerFromText(std::string_view Text);

// The fault of an integer field whose Text ParseIntegerText refuses: the
// message of IntegerFromText, naming Field and the line at Offset in the
// parsed text (-1: none).
[[noreturn]] void ThrowIntegerFieldFault(const char* Text, std::ptrdiff_t offset, std::string field);

// The text of the required field Name, as an integer. The field's name is
// put together only for a fault: reading a good file builds no text.
[[gnu::always_inline]] inline std::int32_t ReadIntegerField(TField field, const char* Name) {
    const pugi::xml_node element = RequireField(field, Name);
    const char* const text = ElementValue(element);
    if (std::int32_t value = 0; ReadShortDecimal(text, value)) return value;
    if (const auto value = ParseIntegerText(text)) return *value;
    ThrowIntegerFieldFault(text, element.offset_debug(), std::string(Name));
}

// Where the text Element holds as its own value starts in the parsed text,
// or -1 when that is not known.
std::ptrdiff_t EmbeddedTextOffset(pugi::xml_node element);

// Fills the ability slots from the optional field "abilities": the attribute "id" and the text of each
// child, low 16 bits of each. More than kAbilitySlots children throw
// TFieldFault; nothing is written past the last slot.
void ReadAbilities(TField abilities, TAbilityIds& Ids, TAbilityValues& Values);

}  // namespace expcalc
