#pragma once
// Reading the fields of one entry of a parsed data file. Internal to the
// data layer: only the loader and its tests see pugixml.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "data/game_types.h"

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

// True when the NUL-terminated Name (as pugixml gives it) equals Expected;
// the name is never measured first.
inline bool NameIs(const char* name, std::string_view expected) {
    for (const char ch : expected) {
        if (*name != ch) return false;  // a shorter name stops at its NUL
        ++name;
    }
    return *name == '\0';
}

// The first child of Entry bearing each of Names, whatever its kind (an
// element or a processing instruction), or an empty handle. One pass over
// the children serves every field; a lookup per field would rescan them.
template <std::size_t N>
std::array<pugi::xml_node, N> FirstChildrenNamed(pugi::xml_node entry, const std::array<std::string_view, N>& names) {
    static_assert(N <= 64, "one bit per name");
    std::array<pugi::xml_node, N> found{};
    std::uint64_t seen = 0;  // a plain mask: testing a handle is a call into pugixml
    // Fields usually come in the listed order: start after the last match.
    std::size_t hint = 0;
    for (pugi::xml_node child = entry.first_child(); child; child = child.next_sibling()) {
        const char* const name = child.name();
        std::size_t i = hint;
        for (std::size_t step = 0; step < N; ++step, i = i + 1 == N ? 0 : i + 1) {
            if (NameIs(name, names[i])) {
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

[[noreturn]] void ThrowFieldNotFound(std::string_view Name);

// FirstNamed (the first child named Name) when it is an element; otherwise
// throws TFieldFault "Node "Name" not found".
inline pugi::xml_node RequireField(pugi::xml_node firstNamed, std::string_view Name) {
    if (firstNamed.type() != pugi::node_element) ThrowFieldNotFound(Name);
    return firstNamed;
}

// An element's text: its one text or CDATA child, or "" when it has no
// child. Anything else throws TFieldFault. Valid while the document lives.
std::string_view ElementText(pugi::xml_node element);
// The same text ending in a NUL, as the document holds it.
const char* ElementValue(pugi::xml_node element);

// Text -> number by ParseIntegerText; TFieldFault quoting the text otherwise.
std::int32_t IntegerFromText(std::string_view Text);

// The text of the required field Name, as an integer.
std::int32_t ReadIntegerField(pugi::xml_node firstNamed, std::string_view Name);

// Fills the ability slots from the optional "abilities" field (absent when
// FirstNamed is no element): the attribute "id" and the text of each child,
// low 16 bits of each. More than kAbilitySlots children throw TFieldFault;
// nothing is written past the last slot.
void ReadAbilities(pugi::xml_node firstNamed, TAbilityIds& Ids, TAbilityValues& Values);

}  // namespace expcalc
