#include "data/game_types.h"

#include <algorithm>
#include <string>

namespace expcalc {

bool HasAbility(std::int16_t Id, const TAbilityIds& Ids) {
    return std::ranges::find(Ids, Id) != Ids.end();
}

std::int16_t GetAbilityValue(std::int16_t Id, const TAbilityIds& Ids, const TAbilityValues& Values) {
    // Every slot is visited so that a later duplicate overrides an earlier one.
    std::int16_t result = 0;
    for (std::size_t k = 0; k < kAbilitySlots; ++k) {
        if (Ids[k] == Id) result = Values[k];
    }
    return result;
}

TMagicType MagicTypeFromName(std::string_view Text) {
    // Only A..Z are folded: non-ASCII letters and blanks must not match.
    std::string lower(Text);
    for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    static constexpr std::array<std::string_view, 6> kNames{"none", "mage", "priest", "druid", "bard", "kai"};
    for (std::size_t code = 0; code < kNames.size(); ++code) {
        if (lower == kNames[code]) return static_cast<TMagicType>(code);
    }
    return mtOther;
}

}  // namespace expcalc
