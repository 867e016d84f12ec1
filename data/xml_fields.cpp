#include "data/xml_fields.h"

#include <string>

#include "data/display_text.h"
#include "data/integer_text.h"

namespace expcalc {

bool NodeExists(std::string_view Name, pugi::xml_node Node) {
    // pugixml's lookups never create nodes and give an empty handle on failure.
    const std::string name(Name);
    return FieldElements(Node, std::array{name.c_str()})[0].has_value();
}

void ThrowFieldNotFound(const char* Name) {
    throw TFieldFault("Node \"" + std::string(Name) + "\" not found");
}

void ThrowNotSingleText() {
    throw TFieldFault("Element does not contain a single text node");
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

void ThrowIntegerFieldFault(const char* Text, std::ptrdiff_t offset, std::string field) {
    try {
        IntegerFromText(Text);
    } catch (const TFieldFault& fault) {
        throw TFieldFault(fault.what(), std::move(field), offset);
    }
    // Only a text ParseIntegerText refuses comes here.
    throw std::logic_error("ThrowIntegerFieldFault: a valid integer");
}

std::ptrdiff_t EmbeddedTextOffset(pugi::xml_node element) {
    // pugixml tells where a node's name starts; the element's own text lies
    // in the same parsed text, after the name.
    const std::ptrdiff_t nameOffset = element.offset_debug();
    if (nameOffset < 0) return -1;
    return nameOffset + (element.value() - element.name());
}

namespace {

// Keeps the low 16 bits read as signed: 70000 -> 4464, 65535 -> -1.
std::int16_t Low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

// The text of Node's attribute "id", "" when it has none. An ability
// usually has that one attribute: the first is looked at before a search.
const char* AttributeIdText(pugi::xml_node node) {
    const pugi::xml_attribute first = node.first_attribute();
    const char* const name = first.name();
    if (name[0] == 'i' && name[1] == 'd' && name[2] == '\0') return first.value();
    return node.attribute("id").value();
}

// The integer Text of ability Slot's Part ("id", "value") that
// ReadShortDecimal does not read; a TFieldFault naming that part when Text
// is no integer.
std::int32_t OtherAbilityInteger(const char* text, pugi::xml_node ability, std::size_t slot, const char* part) {
    if (const auto value = ParseIntegerText(text)) return *value;
    ThrowIntegerFieldFault(text, ability.offset_debug(), "abilities, entry " + std::to_string(slot + 1) + ' ' + part);
}

}  // namespace

void ReadAbilities(TField field, TAbilityIds& Ids, TAbilityValues& Values) {
    if (!field) return;
    const pugi::xml_node abilities = *field;
    // Every child counts, whatever its kind: a comment among the abilities
    // has no "id" and fails as an empty integer text. So does text before
    // the first ability, which the element holds as its own value.
    if (*abilities.value() != '\0') {
        ThrowIntegerFieldFault("", EmbeddedTextOffset(abilities), "abilities, entry 1 id");
    }
    std::size_t slot = 0;
    for (pugi::xml_node ability = abilities.first_child(); ability.type() != pugi::node_null;
         ability = ability.next_sibling()) {
        if (slot == kAbilitySlots) {
            throw TFieldFault("More than " + std::to_string(kAbilitySlots) + " abilities in one record");
        }
        std::int32_t id = 0;
        if (const char* const text = AttributeIdText(ability); !ReadShortDecimal(text, id)) {
            id = OtherAbilityInteger(text, ability, slot, "id");
        }
        Ids[slot] = Low16(id);
        std::int32_t value = 0;
        if (const char* const text = ElementValue(ability); !ReadShortDecimal(text, value)) {
            value = OtherAbilityInteger(text, ability, slot, "value");
        }
        Values[slot] = Low16(value);
        ++slot;
    }
}

}  // namespace expcalc
