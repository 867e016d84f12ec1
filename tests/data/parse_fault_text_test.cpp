#include "parse_fault_text.h"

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

TEST_P(LocateLineTest, FindsLineAndItsStart)
{
    const SourceLine line = LocateLine(GetParam().source, GetParam().offset);
    EXPECT_EQ(line.Number, GetParam().number);
    EXPECT_EQ(line.Text, GetParam().text);
}

const std::string k41 = "0123456789012345678901234567890123456789X";
const std::string k45TwoByte = [] { std::string s; for (int i = 0; i < 45; ++i) s += "\xC3\x98"; return s; }();
const std::string k40TwoByte = k45TwoByte.substr(0, 80);
const std::string kFourByte = "\xF0\x90\x8D\x88";

INSTANTIATE_TEST_SUITE_P(Lines, LocateLineTest, testing::Values(
    LineCase{"empty", "", 0, 1, ""},
    LineCase{"firstLine", "abc\ndef", 1, 1, "abc"},
    LineCase{"atLineStart", "a\nbc\nd", 2, 2, "bc"},
    LineCase{"onTheBreak", "a\nbc\nd", 4, 2, "bc"},
    LineCase{"afterLastBreak", "a\nbc\n", 5, 3, ""},
    LineCase{"pastTheEnd", "ab\ncd", 99, 2, "cd"},
    LineCase{"crlf", "x\r\nyz\r\nw", 5, 2, "yz"},
    LineCase{"controlCharacters", std::string("a\0b\x1F\tc\r", 7), 0, 1, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\tc"},
    LineCase{"bomOnFirstLine", "\xEF\xBB\xBF<a>", 4, 1, "<a>"},
    LineCase{"ascii41", k41, 40, 1, k41.substr(0, 40)},
    LineCase{"twoByteLetters", k45TwoByte, 3, 1, k40TwoByte},
    LineCase{"fourByteLetters", "\n" + std::string(39, 'a') + kFourByte + kFourByte, 1, 2, std::string(39, 'a') + kFourByte}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

struct ConversionCase {
    const char* what;
    std::string bytes;
    pugi::xml_encoding encoding;
    std::string utf8;
};

class ConvertToUtf8Test : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertToUtf8Test, Decodes)
{
    EXPECT_EQ(ConvertToUtf8(GetParam().bytes, GetParam().encoding), GetParam().utf8);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(Encodings, ConvertToUtf8Test, testing::Values(
    ConversionCase{"utf8Bom", "\xEF\xBB\xBF<a/>", pugi::encoding_utf8, "<a/>"},
    ConversionCase{"utf16le", "\xFF\xFE<\0\xD8\0\x00\xD8\x48\xDF\n\0"s, pugi::encoding_utf16_le, "<\xC3\x98\xF0\x90\x8D\x88\n"},
    ConversionCase{"utf16be", "\xFE\xFF\0<\0\xD8\xD8\x00\xDF\x48"s, pugi::encoding_utf16_be, "<\xC3\x98\xF0\x90\x8D\x88"},
    ConversionCase{"loneSurrogates", "\x00\xD8<\0\x48\xDF"s, pugi::encoding_utf16_le, "\xEF\xBF\xBD<\xEF\xBF\xBD"},
    ConversionCase{"oddTrailingByte", "<\0>"s, pugi::encoding_utf16_le, "<"},
    ConversionCase{"utf32le", "\xFF\xFE\0\0<\0\0\0\x48\x03\x01\0\0\0\x11\0"s, pugi::encoding_utf32_le,
                   "<\xF0\x90\x8D\x88\xEF\xBF\xBD"},
    ConversionCase{"utf32be", "\0\0\0<\0\0\0\xD8"s, pugi::encoding_utf32_be, "<\xC3\x98"},
    ConversionCase{"latin1", "<\xD8\xFF>", pugi::encoding_latin1, "<\xC3\x98\xC3\xBF>"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace expcalc
