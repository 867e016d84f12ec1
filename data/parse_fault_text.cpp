/*
 * Finds the line of a UTF-8 text that holds a byte offset and turns a fault description plus that
 * line into the message shown to the user. LocateLine fills a TSourceLine, TSourceFault carries
 * one beside its description until the loader needs it, and ParseFaultText joins the two with the
 * line number.
 */
#include "data/parse_fault_text.h"

#include <algorithm>
#include <utility>

#include "data/display_text.h"

namespace expcalc {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

TSourceLine LocateLine(std::string_view utf8Source, std::size_t offset) {
    offset = std::min(offset, utf8Source.size());
    const std::string_view before = utf8Source.substr(0, offset);
    TSourceLine line;
    line.Number = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));

    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t start = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    std::string_view text = utf8Source.substr(start);
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('\r')) text.remove_suffix(1);
    // Only the text's first line can begin with a byte order mark; removing it keeps those three
    // bytes out of the shown start of the line.
    if (start == 0 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    line.Text = DisplayText(text, kShownLineLength);
    return line;
}

std::string ParseFaultText(std::string_view description, const TSourceLine& line) {
    return std::string(description) + "\nLine: " + std::to_string(line.Number) + "\n" + line.Text;
}

TSourceFault::TSourceFault(const std::string& description, TSourceLine line)
    : std::runtime_error(description), line_(std::move(line)) {}

}  // namespace expcalc
