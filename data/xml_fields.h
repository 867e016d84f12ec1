#pragma once
// Reading the fields of one entry of a parsed data file. Internal to the
// data layer: only the loader and its tests see pugixml.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "data/game_types.h"
#include "data/integer_text.h"

namespace expcalc {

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

// The first child of Entry bearing each of Names, whatever its kind (an
// element or a processing instruction), or an empty handle. One pass over
// the children serves every field; a lookup per field would rescan them.
template <std::size_t N>
std::array<pugi::xml_node, N> FirstChildrenNamed(pugi::xml_node entry, const std::array<const char*, N>& names) {
    static_assert(N <= 64, "one bit per name");
    std::array<pugi::xml_node, N> found{};
    std::uint64_t seen = 0;  // a plain mask: testing a handle is a call into pugixml
    // Fields usually come in the listed order: start after the last match.
    std::size_t hint = 0;
    for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
        const char* const name = child.name();
        std::size_t i = hint;
        for (std::size_t step = 0; step < N; ++step, i = i + 1 == N ? 0 : i + 1) {
            if (std::strcmp(name, names[i]) == 0) {
                const std::uint64_t bit = std::uint64_t{1} << i;
                if ((seen & bit) == 0) {
                    seen |= bit;
                    found[i] = child;
                }
                hint = i + 1 == N ? 0 : i + 1;
                break;
            }
        }
    }
    return found;
}

// True when the first child of Node named Name is an element. A missing
// child, or a processing instruction of that name, gives false.
bool NodeExists(std::string_view Name, pugi::xml_node Node);

[[noreturn]] void ThrowFieldNotFound(const char* Name);

// FirstNamed (the first child named Name) when it is an element; otherwise
// throws TFieldFault "Node "Name" not found".
inline pugi::xml_node RequireField(pugi::xml_node firstNamed, const char* Name) {
    if (firstNamed.type() != pugi::node_element) ThrowFieldNotFound(Name);
    return firstNamed;
}

[[noreturn]] void ThrowNotSingleText();

// An element's text: its one text or CDATA child, or "" when it has no
// child. Anything else throws TFieldFault. Valid while the document lives;
// it ends in a NUL, as the document holds it.
inline const char* ElementValue(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    const pugi::xml_node_type type = first.type();  // node_null for no child
    if (type == pugi::node_null) return "";
    if ((type != pugi::node_pcdata && type != pugi::node_cdata) || first.next_sibling()) ThrowNotSingleText();
    return first.value();
}
// ElementValue as a view.
std::string_view ElementText(pugi::xml_node element);

// Text -> number by ParseIntegerText; TFieldFault quoting the text otherwise.
std::int32_t IntegerFromText(std::string_view Text);

// The fault of an integer field whose Text ParseIntegerText refuses: the
// message of IntegerFromText, naming Field and the line of Element.
[[noreturn]] void ThrowIntegerFieldFault(const char* Text, pugi::xml_node element, std::string field);

// The text of the required field Name, as an integer. The field's name is
// put together only for a fault: reading a good file builds no text.
inline std::int32_t ReadIntegerField(pugi::xml_node firstNamed, const char* Name) {
    const char* const text = ElementValue(RequireField(firstNamed, Name));
    if (const auto value = ParseTerminatedIntegerText(text)) return *value;
    ThrowIntegerFieldFault(text, firstNamed, std::string(Name));
}

// Fills the ability slots from the optional "abilities" field (absent when
// FirstNamed is no element): the attribute "id" and the text of each child,
// low 16 bits of each. More than kAbilitySlots children throw TFieldFault;
// nothing is written past the last slot.
void ReadAbilities(pugi::xml_node firstNamed, TAbilityIds& Ids, TAbilityValues& Values);

}  // namespace expcalc
