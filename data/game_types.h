#pragma once
// Codes that give meaning to some fields of the race and class records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace expcalc {

// The last level a character reaches; every chart runs from level 1 to it.
inline constexpr std::int32_t kLastLevel = 200;

// Magic type of a class, a 16-bit signed code as stored in the records.
using TMagicType = std::int16_t;
inline constexpr TMagicType mtNone = 0;
inline constexpr TMagicType mtMage = 1;
inline constexpr TMagicType mtPriest = 2;
inline constexpr TMagicType mtDruid = 3;
inline constexpr TMagicType mtBard = 4;
inline constexpr TMagicType mtKai = 5;
inline constexpr TMagicType mtOther = -1;

// The only ability ids the calculator interprets; all others are kept as read.
inline constexpr std::int16_t abManaBonus = 69;
inline constexpr std::int16_t abEncumbrancePct = 96;

// A record has room for exactly this many abilities.
inline constexpr std::size_t kAbilitySlots = 10;
using TAbilityIds = std::array<std::int16_t, kAbilitySlots>;
using TAbilityValues = std::array<std::int16_t, kAbilitySlots>;

// True when any slot holds Id. Empty slots hold id 0, so id 0 is "present"
// in every record with fewer than ten abilities.
bool HasAbility(std::int16_t Id, const TAbilityIds& Ids);

// The value of the last (highest) slot holding Id, or 0 when none does.
std::int16_t GetAbilityValue(std::int16_t Id, const TAbilityIds& Ids, const TAbilityValues& Values);

// "none", "mage", "priest", "druid", "bard", "kai" in any ASCII letter case;
// anything else, blanks and the empty text included, is mtOther.
TMagicType MagicTypeFromName(std::string_view Text);

}  // namespace expcalc
