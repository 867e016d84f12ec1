#pragma once
// The whole experience chart as text for a spreadsheet: three
// tab-separated columns under their headings.

#include <QString>

#include "rules/character_plan.h"

class QAction;

namespace expcalc {

class TPlanView;

// "Level", "Experience" and "Difference", then one line per level, each
// cell as the chart shows it (thousands separators included),
// tab-separated, every line ending in "\n". Only the heading line when no
// plan is on show.
QString WholeChartText(const TPlanSnapshot& snapshot);

// Adds "Copy whole chart" to the chart's context menu, enabled whenever a
// plan is on show. Returns the new item.
QAction* AttachChartExport(TPlanView& view);

}  // namespace expcalc
