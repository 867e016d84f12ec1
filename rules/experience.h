#pragma once
// Experience needed per level, and how an amount of experience is shown.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/game_types.h"

namespace expcalc {

// An amount of experience: Billions * 1,000,000,000 + Units.
struct TExpValue {
    std::uint32_t Billions = 0;
    std::uint32_t Units = 0;  // 0..999,999,999

    bool operator==(const TExpValue&) const = default;
};

// The rate of one step: the remainder word is scaled by Multiplier / Divisor.
// Pairs are never reduced: the multiplier alone decides the precision switch
// and the growth of the billions word.
struct TExpRate {
    std::int32_t Multiplier = 1;
    std::int32_t Divisor = 1;

    bool operator==(const TExpRate&) const = default;
};

// Rates of steps 0..25; step i takes level i + 1 to level i + 2.
inline constexpr std::array<TExpRate, 26> ExpRateTable{{
    {1, 1},   {40, 20}, {44, 24}, {44, 24}, {48, 28}, {48, 28}, {52, 32}, {52, 32}, {56, 36},
    {56, 36}, {60, 40}, {60, 40}, {65, 45}, {65, 45}, {70, 50}, {70, 50}, {75, 55}, {50, 40},
    {50, 40}, {50, 40}, {50, 40}, {50, 40}, {50, 40}, {50, 40}, {50, 40}, {23, 20},
}};

// The rate of any step: ExpRateTable up to step 25, fixed rates after it.
// A negative step number has no rate and is answered with 1/1.
TExpRate ExpStepRate(std::int32_t step);

// Lowest and highest chart adjust of the chart's domain: a total percent of
// 0 up to the last one whose start value fits a signed 32-bit integer.
inline constexpr std::int32_t kMinChartAdjust = -100;
inline constexpr std::int32_t kMaxChartAdjust = 2'147'383;

// Experience needed for level Steps + 1 at a total chart percent of
// ChartAdjust + 100. Steps <= 0 gives the start value.
TExpValue CalcLevelExp(std::int32_t Steps, std::int32_t ChartAdjust);

// Applies step number `step` (0-based) to `value`: the amount of level
// step + 1 becomes the amount of level step + 2. Carrying the words level to
// level gives the same digits as CalcLevelExp from scratch.
// A negative step number leaves the value as it is.
TExpValue NextLevelExp(TExpValue value, std::int32_t step);

// The start value (the amount of level 1 and 2) for a chart adjust. Outside
// the domain the chart adjust is first clamped to it: a negative total
// percent gives the all-zero chart of 0 %, one beyond the top the chart of
// the highest percent whose start value the game can hold.
TExpValue StartExp(std::int32_t ChartAdjust);

// The amounts of levels 1..200 of one chart (index level - 1), carried from
// level to level in one pass: the same digits as CalcLevelExp for each level.
using TExpChart = std::array<TExpValue, kLastLevel>;
TExpChart CalcExpChart(std::int32_t ChartAdjust);

// The amount as one 64-bit integer.
std::int64_t ExpAmount(TExpValue value);

// Decimal digits grouped in threes from the right with `separator`
// (the caller passes the locale's, UTF-8, any number of bytes), at least one
// digit. Amounts are never negative; should a negative value come in anyway
// it is shown with a leading "-" rather than as a wrong positive number.
std::string FormatExp(std::int64_t amount, std::string_view separator);

}  // namespace expcalc
