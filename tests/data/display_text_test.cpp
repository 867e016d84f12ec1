/*
 * Checks how names and messages are made fit to show on one line. DisplayName runs through a table
 * of cases: line breaks and C0 controls become control pictures, other invisible or
 * direction-changing code points become <U+XXXX> marks, invalid UTF-8 becomes replacement
 * characters, and text past kNameLengthLimit ends in an ellipsis. DisplayText, QuotedText and
 * CharacterCount are then tested directly.
 */
#include "data/display_text.h"

#include <string>

#include <gtest/gtest.h>

namespace expcalc {
namespace {

// One case: its test-name suffix, the input, and the exact text expected on screen.
struct ShownCase {
    const char* what;
    std::string text;
    std::string shown;
};

class DisplayNameTest : public testing::TestWithParam<ShownCase> {};

TEST_P(DisplayNameTest, ShowsTheNameOnOneLine) {
    EXPECT_EQ(DisplayName(GetParam().text), GetParam().shown);
}

// Both limit cases take the first kNameLengthLimit letters of these 300.
const std::string k300(300, 'a');

// The last argument names each test after its case's what field, e.g.
// Names/DisplayNameTest.ShowsTheNameOnOneLine/lineBreaks.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameTest,
    testing::Values(ShownCase{"plain",
                              "Caf\u00E9 \u20AC"
                              "5 \u05E9\u05DC\u05D5\u05DD e\u0301",
                              "Caf\u00E9 \u20AC"
                              "5 \u05E9\u05DC\u05D5\u05DD e\u0301"},
                    ShownCase{"lineBreaks", "a\nb\r\nc", "a\u240Ab\u240D\u240Ac"},
                    ShownCase{"c0Controls", std::string("\0\t\x1B\x7F", 4), "\u2400\u2409\u241B\u2421"},
                    ShownCase{"c1Control", "a\u0085b", "a<U+0085>b"},
                    ShownCase{"separators", "a\u2028b\u2029c", "a<U+2028>b<U+2029>c"},
                    ShownCase{"bidiControls", "Evil\u202Eexe.live\u2066\u200F", "Evil<U+202E>exe.live<U+2066><U+200F>"},
                    ShownCase{"zeroWidth", "\u200BElf\u200D\uFEFF", "<U+200B>Elf<U+200D><U+FEFF>"},
                    ShownCase{"otherInvisible", "\u3164\uFE0F\U000E0041", "<U+3164><U+FE0F><U+E0041>"},
                    ShownCase{"invalidUtf8", "a\xFF\xC3", "a\uFFFD\uFFFD"},
                    ShownCase{"atTheLimit", k300.substr(0, kNameLengthLimit), k300.substr(0, kNameLengthLimit)},
                    ShownCase{"overTheLimit", k300, k300.substr(0, kNameLengthLimit) + "\u2026"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.what); });

// The limit counts code points, not bytes: two two-byte letters fit a limit of 2, a limit of 0
// leaves only the ellipsis, and empty input gets none.
TEST(DisplayText, CutsAfterCharactersNotBytes) {
    EXPECT_EQ(DisplayText("\u00D8\u00D8\u00D8", 2), "\u00D8\u00D8\u2026");
    EXPECT_EQ(DisplayText("\n\n", 1), "\u240A\u2026");
    EXPECT_EQ(DisplayText("abc", 0), "\u2026");
    EXPECT_EQ(DisplayText("", 0), "");
}

TEST(DisplayText, LooksAtNoMoreThanItShows) {
    const std::string huge(64u << 20, 'x');
    EXPECT_EQ(DisplayText(huge, 3), "xxx\u2026");
}

// Only right-to-left letters need an isolate; everything else is quoted as
// it is (bounded, with controls as marks), so ordinary messages stay byte for
// byte what they say.
TEST(QuotedText, IsolatesOnlyRightToLeftText) {
    const struct {
        std::string In, Quoted;
    } cases[] = {
        {"", ""},
        {"12 ", "12 "},
        {"1o0", "1o0"},
        {"\u00D8rnfolk", "\u00D8rnfolk"},
        {"Evil\u202Eexe.live", "Evil<U+202E>exe.live"},  // the override is a mark, not a control
        {"a\nb", "a\u240Ab"},
        {"\u05E9 1", "\u2068\u05E9 1\u2069"},  // Hebrew
        {"x\u0627", "\u2068x\u0627\u2069"},    // Arabic
        {std::string(1 << 20, 'q'), std::string(kQuotedLength, 'q') + "\u2026"},
    };
    // The message shows at most the first 20 bytes of the input, which keeps the 1 MiB case
    // readable.
    for (const auto& c : cases) {
        EXPECT_EQ(QuotedText(c.In), c.Quoted) << c.In.substr(0, 20);
    }
}

TEST(CharacterCount, CountsCodePoints) {
    EXPECT_EQ(CharacterCount(""), 0u);
    // Letters of one, two, three and four UTF-8 bytes count one each, giving 4.
    EXPECT_EQ(CharacterCount("a\u00D8\u6771\U00010348"), 4u);
}

}  // namespace
}  // namespace expcalc
