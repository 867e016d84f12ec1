#pragma once
// One race and one class exactly as the data files describe them.

#include <cstdint>
#include <string>

#include "data/game_types.h"

namespace expcalc {

// Value-initialise ({}) to get the cleared record: empty name, every number 0.
struct TRaceData {
    std::string Name;  // UTF-8
    std::int32_t Chart = 0;
    std::int32_t CP = 0;
    std::int32_t HPPerLevel = 0;
    std::int32_t BaseStr = 0;
    std::int32_t MaxStr = 0;
    std::int32_t BaseInt = 0;
    std::int32_t MaxInt = 0;
    std::int32_t BaseWil = 0;
    std::int32_t MaxWil = 0;
    std::int32_t BaseAgl = 0;
    std::int32_t MaxAgl = 0;
    std::int32_t BaseHea = 0;
    std::int32_t MaxHea = 0;
    std::int32_t BaseCha = 0;
    std::int32_t MaxCha = 0;
    TAbilityIds AbilityId{};
    TAbilityValues AbilityValue{};

    bool operator==(const TRaceData&) const = default;
};

struct TClassData {
    std::string Name;  // UTF-8
    std::int32_t Chart = 0;
    std::int32_t MinHP = 0;
    std::int32_t MaxHP = 0;
    std::int32_t TitleText = 0;
    TMagicType MagicType = mtNone;
    std::int32_t MagicLevel = 0;
    TAbilityIds AbilityId{};
    TAbilityValues AbilityValue{};

    bool operator==(const TClassData&) const = default;
};

}  // namespace expcalc
