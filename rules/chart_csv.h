#pragma once
// The experience chart as comma-separated values (RFC 4180) for
// spreadsheets and scripts: plain integer amounts, no separators.

#include <cstdint>
#include <string>
#include <string_view>

namespace expcalc {

// One field of text, quoted when it holds a comma, a quote or a line break.
// A text a spreadsheet would take for a formula (one that starts with "=",
// "+", "-", "@", a tab or a carriage return, and is not a number), such as
// a race named "=HYPERLINK(...)", gets a leading "'", which spreadsheets
// show as text.
std::string CsvField(std::string_view text);

// What a CSV file for a spreadsheet starts with when asked: the UTF-8 byte
// order mark, by which spreadsheets take the file as UTF-8 rather than the
// system's legacy code page (accented names). Off by default: scripts and
// the command line read the plain bytes.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The export dialogs' choice of it, beside the plain CSV.
inline constexpr const char* kCsvFilters =
    "CSV files (*.csv);;CSV for spreadsheets, marked as UTF-8 (*.csv);;All files (*)";
inline constexpr const char* kMarkedCsvFilter = "CSV for spreadsheets, marked as UTF-8 (*.csv)";

// "Level,Experience,Difference", then one line per level 1..200; every
// line ends in CR LF.
std::string ChartCsv(std::int32_t chartAdjust);

}  // namespace expcalc
