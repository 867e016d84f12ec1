#include "rules/chart_csv.h"

#include "rules/character_plan.h"

namespace expcalc {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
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
