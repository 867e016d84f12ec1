#include "data/xml_fields.h"

#include <string>

#include "data/display_text.h"
#include "data/integer_text.h"

namespace expcalc {

bool NodeExists(std::string_view Name, pugi::xml_node Node) {
    // pugixml's lookups never create nodes and give an empty handle on failure.
    return FirstChildrenNamed(Node, std::array{Name})[0].type() == pugi::node_element;
}

void ThrowFieldNotFound(std::string_view Name) {
    throw TFieldFault("Node \"" + std::string(Name) + "\" not found");
}

const char* ElementValue(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (!first) return "";
    const pugi::xml_node_type type = first.type();
    if ((type != pugi::node_pcdata && type != pugi::node_cdata) || first.next_sibling()) {
        throw TFieldFault("Element does not contain a single text node");
    }
    return first.value();
}

std::string_view ElementText(pugi::xml_node element) {
    return ElementValue(element);
}

std::int32_t IntegerFromText(std::string_view Text) {
    const auto value = ParseIntegerText(Text);
    if (!value) {
        throw TFieldFault("'" + QuotedText(Text) + "' is not a valid integer value");
    }
    return *value;
}

namespace {

// IntegerFromText, a fault naming the field `FieldName()` gives and the line
// of `Element`. The name is put together only for a fault: reading a good
// file builds no text.
template <class Naming>
std::int32_t IntegerOfField(const char* Text, pugi::xml_node element, Naming fieldName) {
    if (const auto value = ParseTerminatedIntegerText(Text)) {
        return *value;
    }
    try {
        return IntegerFromText(Text);
    } catch (const TFieldFault& fault) {
        throw TFieldFault(fault.what(), fieldName(), element.offset_debug());
    }
}

}  // namespace

std::int32_t ReadIntegerField(pugi::xml_node firstNamed, std::string_view Name) {
    return IntegerOfField(ElementValue(RequireField(firstNamed, Name)), firstNamed,
                          [Name] { return std::string(Name); });
}

namespace {

// Keeps the low 16 bits read as signed: 70000 -> 4464, 65535 -> -1.
std::int16_t Low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

}  // namespace

void ReadAbilities(pugi::xml_node firstNamed, TAbilityIds& Ids, TAbilityValues& Values) {
    if (firstNamed.type() != pugi::node_element) return;
    std::size_t slot = 0;
    // Every child counts, whatever its kind: a comment among the abilities
    // has no "id" and fails as an empty integer text.
    for (const pugi::xml_node ability : firstNamed.children()) {
        if (slot == kAbilitySlots) {
            throw TFieldFault("More than " + std::to_string(kAbilitySlots) + " abilities in one record");
        }
        const auto entry = [slot](const char* part) {
            return "abilities, entry " + std::to_string(slot + 1) + ' ' + part;
        };
        Ids[slot] = Low16(IntegerOfField(ability.attribute("id").value(), ability, [&entry] { return entry("id"); }));
        Values[slot] = Low16(IntegerOfField(ElementValue(ability), ability, [&entry] { return entry("value"); }));
        ++slot;
    }
}

}  // namespace expcalc
