/*
 * Turns experience figures into display text: bare numbers, numbers grouped by FormatExp with the
 * locale's thousands separator, percentages with a spaced sign, and the three cells of one chart
 * row.
 */
#include "controls/figure_text.h"

#include <QLocale>

#include "rules/experience.h"

namespace expcalc {

QString FigureText(std::int64_t value) {
    return QString::number(value);
}

QString GroupedText(std::int64_t value) {
    return QString::fromStdString(FormatExp(value, QLocale().groupSeparator().toStdString()));
}

QString PercentText(std::int32_t percent) {
    return QString::number(percent) + QStringLiteral(" %");
}

QStringList ChartColumnCaptions() {
    return {QStringLiteral("Level"), QStringLiteral("Experience"), QStringLiteral("Difference")};
}

QStringList ChartRowTexts(const TChartRow& row) {
    return {FigureText(row.Level), GroupedText(row.Experience), GroupedText(row.Difference)};
}

}  // namespace expcalc
