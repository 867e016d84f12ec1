/*
 * Writes the experience chart as CSV: the header's names pass through CsvField, which guards
 * formula-like text and quotes fields holding commas, quotes or line breaks, while the chart's
 * numbers go out bare.
 */
#include "rules/chart_csv.h"

#include "rules/character_plan.h"

namespace expcalc {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

namespace {

// An optional leading sign followed by one or more digits, so "-5" counts as a number and gets no
// guard, while a lone "-" does not count as one.
bool IsNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool StartsLikeAFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
           !IsNumber(text);
}

}  // namespace

std::string CsvField(std::string_view text) {
    const std::string guard = StartsLikeAFormula(text) ? "'" : "";
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return guard + std::string(text);
    }
    // The guard goes inside the quotes, so =A,B comes out as "'=A,B", with every inner quote
    // doubled.
    std::string quoted = "\"" + guard;
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string ChartCsv(std::int32_t chartAdjust) {
    std::string csv = CsvField("Level") + ',' + CsvField("Experience") + ',' + CsvField("Difference");
    csv += kLineEnd;
    for (const TChartRow& row : ChartRows(chartAdjust)) {
        csv += std::to_string(row.Level) + ',' + std::to_string(row.Experience) + ',' + std::to_string(row.Difference);
        csv += kLineEnd;
    }
    return csv;
}

}  // namespace expcalc
