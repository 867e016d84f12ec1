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

// "Level,Experience,Difference", then one line per level 1..200; every
// line ends in CR LF.
std::string ChartCsv(std::int32_t chartAdjust);

}  // namespace expcalc
