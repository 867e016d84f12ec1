#pragma once
// What raising an attribute further would cost: shown as the tooltip of
// each Current edit and its up-down, and kept current with every change.

#include <QString>
#include <cstdint>

namespace expcalc {

class TPlanView;

struct TCostPreview {
    std::int32_t NextPoint = 0;    // CP of one point above the position
    std::int32_t ToMaximum = 0;    // CP from the position up to the maximum; 0 there or beyond
    bool AtMaximum = false;        // the position is at or above the maximum: no step up
    bool CoversNextPoint = false;  // the remaining points pay for the next point
    bool CoversMaximum = false;    // ... and for the way up to the maximum
};

// Costs are reckoned from the up-down's minimum, as the planner reckons the
// Used column; `remaining` is "CP's Remaining" at the selected level.
TCostPreview PreviewCost(std::int16_t min, std::int16_t max, std::int16_t position, std::int32_t remaining);

// The tooltip text of one attribute row.
QString CostPreviewText(const TCostPreview& preview, std::int16_t max, std::int32_t remaining, std::int32_t level);

// Gives each attribute row its preview as a hint and refreshes it whenever
// the plan changes.
void AttachCostPreview(TPlanView& view);

}  // namespace expcalc
