#pragma once
// The message for a data file that cannot be read or parsed: the parser's
// description, the line number and the start of the offending line.

#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace expcalc {

struct SourceLine {
    std::size_t Number = 0;  // 1-based; 0 when there is no source at all
    std::string Text;        // at most kShownLineLength characters, no line break
};

inline constexpr std::size_t kShownLineLength = 40;

// The line of Utf8Source that holds byte Offset (clamped to the end), with
// the first kShownLineLength characters (not bytes) of its text; control
// characters other than tab are shown as U+FFFD.
SourceLine LocateLine(std::string_view Utf8Source, std::size_t Offset);

// "Description\nLine: N\nline text"
std::string ParseFaultText(std::string_view Description, const SourceLine& Line);

// The source decoded from Encoding (as pugixml reported it) into UTF-8
// without a byte order mark; undecodable units become U+FFFD. UTF-8 input
// comes back unchanged but for the mark.
std::string ConvertToUtf8(std::string_view Bytes, pugi::xml_encoding Encoding);

}  // namespace expcalc
