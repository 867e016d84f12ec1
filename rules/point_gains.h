#pragma once
// What raising one attribute buys: the CP it costs and how every figure of
// the plan changes, for the next point, the next 5, the next 10 and the way
// up to the maximum.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/character_plan.h"

namespace expcalc {

// The figures an attribute can move, in the order they are shown.
enum class TGainFigure : std::uint8_t { HPLow, HPHigh, HPAverage, Regeneration, Encumbrance, Light, Medium, Heavy };
inline constexpr std::size_t kGainFigures = 8;
std::string_view GainFigureCaption(TGainFigure figure);

// Whether a row moves a figure at all for the class (AGL moves none; INT,
// WIL and CHA move regeneration by the class's magic type).
bool RowMoves(std::size_t row, const TClassData& cls, TGainFigure figure);

struct TPointGain {
    bool Possible = false;  // false at or above the maximum
    std::int32_t From = 0;  // the position the figures go on from
    std::int32_t To = 0;
    std::int32_t CP = 0;             // CP the step adds to "Used"
    std::int32_t LevelRequired = 0;  // after the step
    std::int32_t Remaining = 0;      // CP's Remaining after the step
    std::array<std::int64_t, kGainFigures> Changes{};
};

// The step sizes offered: 1, 5 and 10 points; 0 stands for "to the maximum".
inline constexpr std::array<std::int32_t, 4> kGainSteps{1, 5, 10, 0};

// Raising `row` of the plan from its position by `points` (0: up to the
// maximum), never beyond the maximum; every figure from PlanFigures.
TPointGain PointGain(const TCharacterPlan& plan, std::size_t row, std::int32_t points);

}  // namespace expcalc
