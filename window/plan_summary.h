#pragma once
// A short plain-text plan of the character, read from the window as it
// shows it, for pasting into a mail or a forum post.

#include <QString>

class QAction;

namespace expcalc {

class TTExpCalcForm;

// Race, class and percentages; the selected level and its experience; the
// attribute table; the CP figures; the Info page. Empty when no race or no
// class is selected (nothing was loaded).
QString PlanSummaryText(const TTExpCalcForm& form);

// Adds "Copy summary" (Ctrl+Shift+C anywhere in the window, and the context
// menu of both pages), which puts PlanSummaryText on the clipboard; with no
// race or class it leaves the clipboard alone. Returns the command.
QAction* AttachPlanSummary(TTExpCalcForm& form);

}  // namespace expcalc
