#pragma once
// Reading the fields of one entry of a parsed data file. Internal to the
// data layer: only the loader and its tests see pugixml.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <pugixml.hpp>

#include "game_types.h"

namespace expcalc {

// A fault inside one entry. Its text is what the user sees first; the
// loader adds which file and which entry on a line of its own.
class FieldFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the first child of Node named Name is an element. A missing
// child, or a processing instruction of that name, gives false.
bool NodeExists(const char* Name, pugi::xml_node Node);

// The field Name of Entry, found as NodeExists finds it.
// Throws FieldFault "Node "Name" not found" when NodeExists is false.
pugi::xml_node FindField(pugi::xml_node Entry, const char* Name);

// An element's text: its one text or CDATA child, or "" when it has no
// child. Anything else throws FieldFault. Valid while the document lives.
std::string_view ElementText(pugi::xml_node Element);

// Text -> number by ParseIntegerText; FieldFault naming the text otherwise.
std::int32_t IntegerFromText(std::string_view Text);

// ElementText of the field Name of Entry, as an integer.
std::int32_t ReadIntegerField(pugi::xml_node Entry, const char* Name);

// Fills the ability slots from the optional "abilities" field of Entry:
// the attribute "id" and the text of each child, low 16 bits of each.
// More than kAbilitySlots children throw FieldFault; nothing is written
// past the last slot.
void ReadAbilities(pugi::xml_node Entry, TAbilityIds& Ids, TAbilityValues& Values);

}  // namespace expcalc
