/*
 * Declares the Info page calculations: the two ends of the hit point range and their average, mana
 * or kai, regeneration, and encumbrance with its light, medium and heavy figures.
 */
#pragma once
// Figures of the Info page: hit points, mana or kai, regeneration, encumbrance.

#include <cstdint>

#include "data/records.h"

namespace expcalc {

std::int32_t CalcMinHP(std::int32_t Level, std::int32_t MinHP, std::int32_t MaxHP, std::int32_t Health);
std::int32_t CalcMaxHP(std::int32_t Level, std::int32_t MinHP, std::int32_t MaxHP, std::int32_t Health);
std::int32_t CalcHPAverage(std::int32_t Low, std::int32_t High);

std::int32_t CalcManaKai(std::int32_t Level, const TClassData& cls, const TRaceData& race);
std::int32_t CalcManaRegen(std::int32_t Level, const TClassData& cls, std::int16_t INT, std::int16_t WIL,
                           std::int16_t CHA);

// Total stays 32-bit, like the STR-scaled total. Light, Medium and Heavy are 64-bit because each
// comes from rounding an extended-precision product.
struct TEncumbrance {
    std::int32_t Total = 0;
    std::int64_t Light = 0;
    std::int64_t Medium = 0;
    std::int64_t Heavy = 0;

    bool operator==(const TEncumbrance&) const = default;
};
TEncumbrance CalcEncumbrance(std::int16_t STR, const TRaceData& race);

}  // namespace expcalc
