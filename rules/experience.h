#pragma once
// Experience needed per level, and how an amount of experience is shown.

#include <cstdint>
#include <string>
#include <string_view>

namespace expcalc {

// An amount of experience: Billions * 1,000,000,000 + Units.
struct TExpValue {
    std::uint32_t Billions = 0;
    std::uint32_t Units = 0;  // 0..999,999,999

    bool operator==(const TExpValue&) const = default;
};

// Experience needed for level Steps + 1 at a total chart percent of
// ChartAdjust + 100. Steps <= 0 gives the start value.
TExpValue CalcLevelExp(std::int32_t Steps, std::int32_t ChartAdjust);

// Applies step number `step` (0-based) to `value`: the amount of level
// step + 1 becomes the amount of level step + 2. Carrying the words level to
// level gives the same digits as CalcLevelExp from scratch.
TExpValue NextLevelExp(TExpValue value, std::int32_t step);

// The start value (the amount of level 1 and 2) for a chart adjust.
TExpValue StartExp(std::int32_t ChartAdjust);

// The amount as one 64-bit integer.
std::int64_t ExpAmount(TExpValue value);

// Decimal digits grouped in threes from the right with `separator`
// (the caller passes the locale's, UTF-8), no sign, at least one digit.
std::string FormatExp(std::int64_t amount, std::string_view separator);

}  // namespace expcalc
