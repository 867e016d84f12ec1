#pragma once
// What raising an attribute buys, in the calculator's words: signed changes
// of the figures the attribute moves.

#include <QString>
#include <cstddef>

#include "rules/point_gains.h"

namespace expcalc {

// "+12", "-3", "0": a change as the calculator writes a figure, signed.
QString SignedText(std::int64_t change);

// "HP Low +1, HP High +2, HP Average +1"; the figures the row moves for the
// class, or "no figure of the Info page" when it moves none.
QString GainChangesText(const TPointGain& gain, std::size_t row, const TClassData& cls);

// The lines the attribute's tooltip adds under its costs: the next point
// and the way up to the maximum. Empty at or above the maximum.
QString PointGainHint(const TCharacterPlan& plan, std::size_t row);

}  // namespace expcalc
