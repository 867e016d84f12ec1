#pragma once
// A short plain-text plan of the character for pasting into a mail or a
// forum post, written as the window shows its figures.

#include <QString>

#include "rules/character_plan.h"

class QAction;

namespace expcalc {

class TPlanView;

// Race, class and percentages; the selected level and its experience; the
// attribute table; the CP figures; the Info page. Empty without a plan.
QString PlanSummaryText(const TPlanSnapshot& snapshot);

// Adds "Copy summary" (Ctrl+Shift+C anywhere in the window, and the context
// menu of both pages), which puts the summary on the clipboard; without a
// plan it leaves the clipboard alone. Returns the command.
QAction* AttachPlanSummary(TPlanView& view);

}  // namespace expcalc
