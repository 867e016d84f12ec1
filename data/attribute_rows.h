#pragma once
// The six attribute rows of the "CP's" page and the race fields behind them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/records.h"

namespace expcalc {

struct TAttributeRowInfo {
    const char* Caption;
    const char* Key;  // the short name, as in plan files
    std::int32_t TRaceData::*Base;
    std::int32_t TRaceData::*Max;
};

inline constexpr std::size_t kAttributeRows = 6;

// The rows in page order; the value is the row's index.
enum class TAttribute : std::size_t { Str, Int, Wil, Agl, Hea, Cha };

inline constexpr std::array<TAttributeRowInfo, kAttributeRows> kAttributeRowInfo{{
    {"Strength (STR)", "STR", &TRaceData::BaseStr, &TRaceData::MaxStr},
    {"Intellect (INT)", "INT", &TRaceData::BaseInt, &TRaceData::MaxInt},
    {"Willpower (WIL)", "WIL", &TRaceData::BaseWil, &TRaceData::MaxWil},
    {"Agility (AGL)", "AGL", &TRaceData::BaseAgl, &TRaceData::MaxAgl},
    {"Health (HEA)", "HEA", &TRaceData::BaseHea, &TRaceData::MaxHea},
    {"Charm (CHA)", "CHA", &TRaceData::BaseCha, &TRaceData::MaxCha},
}};

}  // namespace expcalc
