/*
 * Formats figures for the window: grouping goes through FormatExp with the locale's separator, and
 * the chart's row texts are built from the same functions as the other figures.
 */
#include "text/figure_text.h"

#include <QLocale>

#include "rules/experience.h"

namespace expcalc {

QString FigureText(std::int64_t value) {
    return QString::number(value);
}

std::string GroupSeparator() {
    // Read from a default-constructed QLocale, which follows the application's default locale;
    // callers writing many figures fetch it once and use the two-argument overload.
    return QLocale().groupSeparator().toStdString();
}

QString GroupedText(std::int64_t value, const std::string& separator) {
    return QString::fromStdString(FormatExp(value, separator));
}

QString GroupedText(std::int64_t value) {
    return GroupedText(value, GroupSeparator());
}

QString PercentText(std::int32_t percent) {
    return QString::number(percent) + QStringLiteral(" %");
}

QStringList ChartColumnCaptions() {
    return {QStringLiteral("Level"), QStringLiteral("Experience"), QStringLiteral("Difference")};
}

QStringList ChartRowTexts(const TChartRow& row, const std::string& separator) {
    // Level stays ungrouped, while both experience columns are grouped with the given separator.
    return {FigureText(row.Level), GroupedText(row.Experience, separator), GroupedText(row.Difference, separator)};
}

}  // namespace expcalc
