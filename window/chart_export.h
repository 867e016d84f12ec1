#pragma once
// The whole experience chart as text for a spreadsheet: three
// tab-separated columns under their headings.

#include <QString>

class QAction;
class QTreeWidget;

namespace expcalc {

class TTExpCalcForm;

// "Level", "Experience" and "Difference", then one line per row, each cell
// as the list shows it (thousands separators included), tab-separated, every
// line ending in "\n". Only the heading line when the list has no rows.
QString WholeChartText(const QTreeWidget& chart);

// Adds "Copy whole chart" to the chart's popup menu, right after "Copy";
// it is enabled whenever the menu opens on a chart with rows. Returns the
// new item.
QAction* AttachChartExport(TTExpCalcForm& form);

}  // namespace expcalc
