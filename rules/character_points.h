#pragma once
// Character points: earned per level, cost of raising an attribute, and the
// level that affords a spending.

#include <cstdint>

namespace expcalc {

// CP earned from level 1 up to and including the step to Level (0 below 2).
std::int32_t CPForLevel(std::int32_t Level);

// CP needed to raise an attribute from `from` to `to` (0 when to <= from).
std::int32_t CPCost(std::int32_t from, std::int32_t to);

// The lowest level L >= 1 with RaceCP + CPForLevel(L) >= Spent.
std::int32_t LevelForCP(std::int32_t spent, std::int32_t raceCP);

}  // namespace expcalc
