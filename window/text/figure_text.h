#pragma once
// How the window writes its figures, shared by everything that shows or
// copies them, so a copy always reads like the screen.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "rules/character_plan.h"

namespace expcalc {

// Plain decimal with a leading "-" for negatives, no grouping.
QString FigureText(std::int64_t value);

// Digits grouped in threes with the user's thousands separator, and an
// ASCII "-" for negatives: experience amounts and the attribute values
// written by their arrows.
QString GroupedText(std::int64_t value);
// The same with a separator asked for once (GroupSeparator()), for texts
// made by the hundred such as the chart's.
QString GroupedText(std::int64_t value, const std::string& separator);
// The user's thousands separator, as UTF-8.
std::string GroupSeparator();

// A chart percentage: "110 %".
QString PercentText(std::int32_t percent);

// The experience chart's column captions, and one row's texts under them.
QStringList ChartColumnCaptions();
QStringList ChartRowTexts(const TChartRow& row, const std::string& separator);

}  // namespace expcalc
