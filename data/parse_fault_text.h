#pragma once
// The message for a data file that cannot be decoded or parsed: the
// description of the fault, the line number and the start of the offending
// line.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace expcalc {

struct TSourceLine {
    std::size_t Number = 0;  // 1-based; 0 when there is no source at all
    std::string Text;        // the line's start on one line, see LocateLine
};

inline constexpr std::size_t kShownLineLength = 40;

// The line of Utf8Source that holds byte Offset (clamped to the end), with
// the first kShownLineLength characters (not bytes) of its text as
// DisplayText shows them ("…" after them when the line goes on).
TSourceLine LocateLine(std::string_view utf8Source, std::size_t offset);

// "Description\nLine: N\nline text"
std::string ParseFaultText(std::string_view description, const TSourceLine& line);

// A fault in the text of a file, found while decoding or checking it; the
// loader adds which file.
class TSourceFault : public std::runtime_error {
public:
    TSourceFault(const std::string& description, TSourceLine line);
    const TSourceLine& Line() const noexcept { return line_; }

private:
    TSourceLine line_;
};

}  // namespace expcalc
