/*
 * Checks LocateLine, which takes a source text and a byte offset into it and returns the number of
 * the line holding that offset, counted from 1, with that line's text made fit for a one-line
 * message. The one parameterized test runs each row of the case table below. In those rows, the
 * break that ends a line belongs to that line, and an offset past the end falls on the last line.
 * A BOM and a carriage return at the line's end are dropped, control characters become visible
 * marks and invalid UTF-8 becomes U+FFFD. A line longer than 40 characters is cut, with an
 * ellipsis.
 */
#include "data/parse_fault_text.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace expcalc {
namespace {

struct LineCase {
    const char* what;
    std::string source;
    std::size_t offset;
    std::size_t number;
    std::string text;
};

class LocateLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LocateLineTest, FindsLineAndItsStart) {
    const TSourceLine line = LocateLine(GetParam().source, GetParam().offset);
    EXPECT_EQ(line.Number, GetParam().number);
    EXPECT_EQ(line.Text, GetParam().text);
}

const std::string k41 = "0123456789012345678901234567890123456789X";
const std::string k45TwoByte = [] {
    std::string s;
    for (int i = 0; i < 45; ++i)
        s += "\xC3\x98";
    return s;
}();
// Eighty bytes are forty two-byte letters, so the limit counts characters rather than bytes, and
// the 45-letter line is cut after its fortieth letter.
const std::string k40TwoByte = k45TwoByte.substr(0, 80);
const std::string kFourByte = "\xF0\x90\x8D\x88";
const std::string kEllipsis = "\u2026";

INSTANTIATE_TEST_SUITE_P(
    Lines, LocateLineTest,
    testing::Values(LineCase{"empty", "", 0, 1, ""}, LineCase{"firstLine", "abc\ndef", 1, 1, "abc"},
                    LineCase{"atLineStart", "a\nbc\nd", 2, 2, "bc"}, LineCase{"onTheBreak", "a\nbc\nd", 4, 2, "bc"},
                    LineCase{"afterLastBreak", "a\nbc\n", 5, 3, ""}, LineCase{"pastTheEnd", "ab\ncd", 99, 2, "cd"},
                    LineCase{"crlf", "x\r\nyz\r\nw", 5, 2, "yz"},
                    // Control characters as visible marks (a NUL would end the message).
                    LineCase{"controlCharacters", std::string("a\0b\x1F\tc\r", 7), 0, 1, "a\u2400b\u241F\u2409c"},
                    LineCase{"bomOnFirstLine", "\xEF\xBB\xBF<a>", 4, 1, "<a>"},
                    LineCase{"ascii40", k41.substr(0, 40), 40, 1, k41.substr(0, 40)},
                    LineCase{"ascii41", k41, 40, 1, k41.substr(0, 40) + kEllipsis},
                    LineCase{"twoByteLetters", k45TwoByte, 3, 1, k40TwoByte + kEllipsis},
                    LineCase{"fourByteLetters", "\n" + std::string(39, 'a') + kFourByte + kFourByte, 1, 2,
                             std::string(39, 'a') + kFourByte + kEllipsis},
                    LineCase{"invalidUtf8", "a\xFF\xC3", 0, 1, "a\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace expcalc
