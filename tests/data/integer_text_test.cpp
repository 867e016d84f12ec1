/*
 * Checks two integer readers against one table of texts and expected results. ParseIntegerText
 * reads a string_view, and ParseTerminatedIntegerText reads a NUL-terminated copy; each returns an
 * int32, or nullopt to refuse. Every IntegerCase runs through the single parameterized test,
 * grouped into decimal, hex, signed-hex and refused suites. Together the cases fix the accepted
 * syntax: leading plain spaces only, at most one sign, then either decimal digits or a $, 0x or x
 * hex prefix in either case, and nothing after the digits.
 */
#include "data/integer_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace expcalc {
namespace {

// One row: the text to read and the int32 it must give, or nullopt when both readers must refuse
// it.
struct IntegerCase {
    std::string_view text;
    std::optional<std::int32_t> expected;
};

// Makes gtest name a failing case by its quoted text instead of a raw byte dump of the struct.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class IntegerTextTest : public testing::TestWithParam<IntegerCase> {};

// The reader of NUL-terminated text (a parsed document's values, which never
// hold a NUL) answers the same, its quick path for short decimals included.
TEST_P(IntegerTextTest, ConvertsOrRefuses) {
    const std::string_view text = GetParam().text;
    EXPECT_EQ(ParseIntegerText(text), GetParam().expected);
    // The terminated reader is skipped for texts holding a NUL, because c_str would end them at
    // the NUL and test another text. For example, "12\0" would read as "12" and give 12 instead of
    // a refusal.
    if (text.find('\0') == std::string_view::npos) {
        EXPECT_EQ(ParseTerminatedIntegerText(std::string(text).c_str()), GetParam().expected);
    }
}

// Names nullopt so that refused rows read as refusals in the tables below.
constexpr std::optional<std::int32_t> kRefused = std::nullopt;

// Leading zeros don't count toward overflow, so "00000000000000002147483647" still gives
// INT32_MAX. The range is checked on the value: 2147483648 and -2147483649 are the first values
// just outside it and are refused.
INSTANTIATE_TEST_SUITE_P(Decimal, IntegerTextTest,
                         testing::Values(IntegerCase{"0", 0}, IntegerCase{"12", 12}, IntegerCase{" 12", 12},
                                         IntegerCase{"   12", 12}, IntegerCase{"+12", 12}, IntegerCase{"-12", -12},
                                         IntegerCase{" -12", -12}, IntegerCase{"-0", 0}, IntegerCase{"007", 7},
                                         IntegerCase{"999999999", 999999999}, IntegerCase{"-999999999", -999999999},
                                         IntegerCase{"1000000000", 1000000000}, IntegerCase{"-0000000001", -1},
                                         IntegerCase{"00000000000000002147483647", 2147483647},
                                         IntegerCase{"2147483647", 2147483647}, IntegerCase{"+2147483647", 2147483647},
                                         IntegerCase{"-2147483648", INT32_MIN}, IntegerCase{"2147483648", kRefused},
                                         IntegerCase{"-2147483649", kRefused}, IntegerCase{"4294967295", kRefused},
                                         IntegerCase{"4294967296", kRefused}, IntegerCase{"21474836470", kRefused},
                                         IntegerCase{"99999999999999999999999999", kRefused}));

// Hex is read as an unsigned 32-bit pattern and taken as int32, so $80000000 gives INT32_MIN and
// $FFFFFFFF gives -1. Leading zeros are allowed, but a ninth significant digit, as in $100000000,
// is refused.
INSTANTIATE_TEST_SUITE_P(Hex, IntegerTextTest,
                         testing::Values(IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31}, IntegerCase{"0x1f", 31},
                                         IntegerCase{"0X1F", 31}, IntegerCase{"x1F", 31}, IntegerCase{"X1f", 31},
                                         IntegerCase{"  $aB", 171}, IntegerCase{"$0", 0},
                                         IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$80000000", INT32_MIN},
                                         IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"0xffff", 65535},
                                         IntegerCase{"$00000000FFFFFFFF", -1}, IntegerCase{"$100000000", kRefused},
                                         IntegerCase{"0x1FFFFFFFF", kRefused}));

// A sign before hex negates the 32-bit pattern with wrap-around.
INSTANTIATE_TEST_SUITE_P(SignedHex, IntegerTextTest,
                         testing::Values(IntegerCase{"-$10", -16}, IntegerCase{"+$10", 16}, IntegerCase{" -0x10", -16},
                                         IntegerCase{"-$FFFFFFFF", 1}, IntegerCase{"-$80000000", INT32_MIN},
                                         IntegerCase{"-$0", 0}));

// Every row here must be refused: an empty text, a bare sign or prefix, any trailing character (a
// space included), whitespace other than a plain space before the number, a second sign, a sign
// after the prefix, other number syntaxes, and a NUL at either end.
INSTANTIATE_TEST_SUITE_P(
    Refused, IntegerTextTest,
    testing::Values(IntegerCase{"", kRefused}, IntegerCase{" ", kRefused}, IntegerCase{"+", kRefused},
                    IntegerCase{"-", kRefused}, IntegerCase{" -", kRefused}, IntegerCase{"$", kRefused},
                    IntegerCase{"x", kRefused}, IntegerCase{"0x", kRefused}, IntegerCase{"-$", kRefused},
                    IntegerCase{"12 ", kRefused}, IntegerCase{"12abc", kRefused}, IntegerCase{"1 2", kRefused},
                    IntegerCase{"\t12", kRefused}, IntegerCase{"\n12", kRefused}, IntegerCase{"\r12", kRefused},
                    IntegerCase{"\xC2\xA0"
                                "12",
                                kRefused},
                    IntegerCase{"- 12", kRefused}, IntegerCase{"+-12", kRefused}, IntegerCase{"--12", kRefused},
                    IntegerCase{"$ 1F", kRefused}, IntegerCase{"$-1", kRefused}, IntegerCase{"0x-1", kRefused},
                    IntegerCase{"$G", kRefused}, IntegerCase{"$1F ", kRefused}, IntegerCase{"0x0x1", kRefused},
                    IntegerCase{"00x1", kRefused}, IntegerCase{"1e3", kRefused}, IntegerCase{"1.0", kRefused},
                    IntegerCase{"1,000", kRefused}, IntegerCase{"0b101", kRefused}, IntegerCase{"#1F", kRefused},
                    IntegerCase{"\xEF\xBC\x91\xEF\xBC\x92", kRefused},
                    IntegerCase{std::string_view("12\0", 3), kRefused},
                    IntegerCase{std::string_view("\0"
                                                 "12",
                                                 3),
                                kRefused}));

}  // namespace
}  // namespace expcalc
