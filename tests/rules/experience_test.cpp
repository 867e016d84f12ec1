/*
 * Checks the experience chart rules, where an amount is a pair of words, Billions and Units,
 * standing for Billions × 1,000,000,000 + Units. A chart carried level by level (StartExp for
 * level 1, then NextLevelExp for each later level) must equal both CalcLevelExp computed from
 * scratch and the one-call CalcExpChart, and must reproduce known chart rows. Further tests pin
 * the numbers of single steps, the clamping of adjusts below and above the domain, the wrap of the
 * Billions word past level 200, and FormatExp's digit grouping.
 */
#include "rules/experience.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace expcalc {
namespace {

// Amounts of levels 1..200 (index 0 unused), carried level to level.
std::vector<TExpValue> CarriedChart(std::int32_t ChartAdjust, std::int32_t lastLevel = 200) {
    // Sized lastLevel + 1 so that each level indexes its own slot; slot 0 keeps a default-built
    // value and no test reads it.
    std::vector<TExpValue> chart(static_cast<std::size_t>(lastLevel) + 1);
    TExpValue value = StartExp(ChartAdjust);
    chart[1] = value;
    for (std::int32_t level = 2; level <= lastLevel; ++level) {
        // Level n is reached with step number n − 2, so level 2 uses step 0, which multiplies by
        // 1/1. At adjust 0, levels 1 and 2 are therefore both 1,000, as the chart rows show.
        value = NextLevelExp(value, level - 2);
        chart[static_cast<std::size_t>(level)] = value;
    }
    return chart;
}

// One known chart entry: the adjust, which is 0, 50 or 100 for the 100 %, 150 % and 200 % charts
// since the start is 10 × (adjust + 100); the level; its word pair; and its amount grouped with
// commas.
struct ChartRow {
    std::int32_t ChartAdjust;
    std::int32_t Level;
    TExpValue Expected;
    const char* Shown;
};

// Every row the game's own charts give at 100 %, 150 % and 200 %.
const ChartRow kChartRows[] = {
    {0, 2, {0, 1000}, "1,000"},
    {0, 3, {0, 2000}, "2,000"},
    {0, 4, {0, 3666}, "3,666"},
    {0, 10, {0, 81123}, "81,123"},
    {0, 18, {0, 1583305}, "1,583,305"},
    {0, 19, {0, 1979131}, "1,979,131"},
    {0, 26, {0, 9437226}, "9,437,226"},
    {0, 27, {0, 10852809}, "10,852,809"},
    {0, 28, {0, 12480730}, "12,480,730"},
    {0, 37, {0, 43905600}, "43,905,600"},
    {0, 55, {0, 543348700}, "543,348,700"},
    {0, 56, {0, 592250000}, "592,250,000"},
    {0, 58, {0, 703652200}, "703,652,200"},
    {0, 59, {0, 759944300}, "759,944,300"},
    {0, 63, {1, 33895600}, "1,033,895,600"},
    {0, 64, {1, 144607248}, "1,144,607,248"},
    {0, 100, {41, 907129400}, "41,907,129,400"},
    {0, 101, {46, 407699700}, "46,407,699,700"},
    {0, 150, {7042, 179585600}, "7,042,179,585,600"},
    {0, 200, {1187646, 760199800}, "1,187,646,760,199,800"},
    {100, 2, {0, 2000}, "2,000"},
    {100, 10, {0, 162269}, "162,269"},
    {100, 37, {0, 87823800}, "87,823,800"},
    {100, 55, {1, 86855800}, "1,086,855,800"},
    {100, 100, {98, 797685500}, "98,797,685,500"},
    {100, 200, {2806213, 187511500}, "2,806,213,187,511,500"},
    {50, 2, {0, 1500}, "1,500"},
    {50, 10, {0, 121711}, "121,711"},
    {50, 58, {1, 55712300}, "1,055,712,300"},
    {50, 200, {2015274, 529100}, "2,015,274,000,529,100"},
};

// Each known row is checked three ways. CalcLevelExp takes a zero-based level index, hence Level −
// 1. The carried chart is indexed by the level itself. FormatExp of the whole amount must give the
// shown text.
TEST(CalcLevelExpTest, ReproducesTheChartsFromScratchAndCarried) {
    for (const std::int32_t adjust : {0, 50, 100}) {
        const std::vector<TExpValue> carried = CarriedChart(adjust);
        for (const ChartRow& row : kChartRows) {
            if (row.ChartAdjust != adjust) continue;
            SCOPED_TRACE(testing::Message() << "adjust " << adjust << " level " << row.Level);
            EXPECT_EQ(CalcLevelExp(row.Level - 1, adjust), row.Expected);
            EXPECT_EQ(carried[static_cast<std::size_t>(row.Level)], row.Expected);
            EXPECT_EQ(FormatExp(ExpAmount(row.Expected), ","), row.Shown);
        }
    }
}

// Every level 1..200 is compared for adjusts from −100, which gives a zero chart, through odd
// values up to kMaxChartAdjust. CalcExpChart is zero-based, so level n sits at index n − 1.
TEST(CalcLevelExpTest, CarriedChartAndOneCallChartMatchFromScratchAtEveryLevel) {
    for (const std::int32_t adjust : {-100, -37, 0, 1, 73, 100, 900, 12345, kMaxChartAdjust}) {
        const std::vector<TExpValue> carried = CarriedChart(adjust);
        const TExpChart chart = CalcExpChart(adjust);
        for (std::int32_t level = 1; level <= 200; ++level) {
            const TExpValue expected = CalcLevelExp(level - 1, adjust);
            ASSERT_EQ(carried[static_cast<std::size_t>(level)], expected) << "adjust " << adjust << " level " << level;
            ASSERT_EQ(chart[static_cast<std::size_t>(level) - 1], expected)
                << "adjust " << adjust << " level " << level;
        }
    }
}

TEST(NextLevelExpTest, WorkedSteps) {
    struct Step {
        TExpValue From;
        std::int32_t StepNumber;
        TExpValue Expected;
    };
    // Worked numbers: 2,000 × 44/24 = 3,666.7, kept as 3,666. 38,178,831 × 1.15 ≈ 43,905,656, kept
    // in whole hundreds as 43,905,600. 957,310,800 × 1.08 ≈ 1,033,895,664, kept as 1,033,895,600,
    // whose billion moves to the Billions word. Then 33,895,600 × 1.08 = 36,607,248, plus 1
    // billion × 1.108 = 1,108,000,000, gives 1,144,607,248.
    const Step steps[] = {
        {{0, 1000}, 0, {0, 1000}},            // 1/1 changes nothing
        {{0, 1000}, 1, {0, 2000}},            // 40/20
        {{0, 2000}, 2, {0, 3666}},            // 44/24, rounded down
        {{0, 38178831}, 35, {0, 43905600}},   // precision switch: whole hundreds
        {{0, 957310800}, 61, {1, 33895600}},  // the remainder carries into billions
        {{1, 33895600}, 62, {1, 144607248}},  // billions grow by 1.108, not 1.08
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step.StepNumber);
        EXPECT_EQ(NextLevelExp(step.From, step.StepNumber), step.Expected);
    }
}

// A negative step number returns the value untouched, down to the most negative int32.
TEST(NextLevelExpTest, NegativeStepLeavesTheValue) {
    const TExpValue value{3, 456};
    EXPECT_EQ(NextLevelExp(value, -1), value);
    EXPECT_EQ(NextLevelExp(value, std::numeric_limits<std::int32_t>::min()), value);
}

TEST(NextLevelExpTest, RemainderAboveItsRangeDoesNotOverflow) {
    // Not produced by the chart, but the words are public: 4,294,967,295 * 115
    // would overflow 32 bits even after dropping two digits.
    const TExpValue value{0, std::numeric_limits<std::uint32_t>::max()};
    // With two digits dropped, 4,294,967,295 becomes 42,949,672 hundreds. Times 1.15 that is
    // 49,392,122 whole hundreds, or 4,939,212,200, and the 4 billions go to the Billions word.
    EXPECT_EQ(NextLevelExp(value, 30), (TExpValue{4, 939212200}));
}

// The start is 10 × (adjust + 100): 1,000 at adjust 0, 1,500 at 50, and 0 at −100. CalcLevelExp
// returns it for index 0, for index 1 (step 0 leaves it unchanged) and for any negative index.
TEST(CalcLevelExpTest, StartValueAndFirstStep) {
    for (const std::int32_t adjust : {-100, -1, 0, 50, 100, 1000}) {
        const TExpValue start{0, static_cast<std::uint32_t>(10 * (adjust + 100))};
        EXPECT_EQ(StartExp(adjust), start) << adjust;
        EXPECT_EQ(CalcLevelExp(0, adjust), start) << adjust;
        EXPECT_EQ(CalcLevelExp(1, adjust), start) << adjust;
        EXPECT_EQ(CalcLevelExp(-5, adjust), start) << adjust;
    }
}

// This agrees with the chart rows. At adjust 0, level 62 is 957,310,800 and level 63 is
// 1,033,895,600. At adjust 100, level 55 is the first amount past a billion.
TEST(CalcLevelExpTest, BillionsWordFirstSetAt63For100AndAt55For200) {
    for (const auto& [adjust, firstLevel] : {std::pair{0, 63}, std::pair{100, 55}}) {
        const std::vector<TExpValue> chart = CarriedChart(adjust);
        EXPECT_EQ(chart[static_cast<std::size_t>(firstLevel) - 1].Billions, 0u) << adjust;
        EXPECT_EQ(chart[static_cast<std::size_t>(firstLevel)].Billions, 1u) << adjust;
    }
}

// Every adjust from −100 to 900 (0 % to 1000 %) must keep Units under one billion, keep Billions
// under 600 million, and make each level at least as large as the one before. Starting at level 2
// also compares level 1.
TEST(CalcLevelExpTest, AmountsNeverDecreaseAndStayBelowTheLimitForPercents0To1000) {
    for (std::int32_t adjust = -100; adjust <= 900; ++adjust) {
        const std::vector<TExpValue> chart = CarriedChart(adjust);
        for (std::size_t level = 2; level <= 200; ++level) {
            ASSERT_LT(chart[level].Units, 1'000'000'000u) << adjust << " " << level;
            ASSERT_LT(chart[level].Billions, 600'000'000u) << adjust << " " << level;
            ASSERT_GE(ExpAmount(chart[level]), ExpAmount(chart[level - 1])) << adjust << " " << level;
        }
    }
}

// Any adjust at or below −100 gives all-zero words at every level, even the most negative int32.
TEST(CalcLevelExpTest, ZeroPercentAndNegativePercentsGiveZeroEverywhere) {
    for (const std::int32_t adjust : {-100, -101, -1000, std::numeric_limits<std::int32_t>::min()}) {
        const std::vector<TExpValue> chart = CarriedChart(adjust);
        for (std::size_t level = 1; level <= 200; ++level) {
            ASSERT_EQ(chart[level], TExpValue{}) << adjust << " " << level;
        }
        EXPECT_EQ(CalcLevelExp(199, adjust), TExpValue{}) << adjust;
    }
}

TEST(CalcLevelExpTest, PercentsAboveTheDomainGiveTheTopChart) {
    // The top of the domain reaches 438,526,519 billions at level 200.
    const TExpValue top200{438526519, 920056500};
    // Adjusts above kMaxChartAdjust clamp to it, so StartExp and the level-200 amount equal the
    // top chart's, even at the largest int32.
    EXPECT_EQ(StartExp(kMaxChartAdjust), (TExpValue{0, 21474830}));
    EXPECT_EQ(CalcLevelExp(199, kMaxChartAdjust), top200);
    for (const std::int32_t adjust : {kMaxChartAdjust + 1, 3'000'000, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(StartExp(adjust), StartExp(kMaxChartAdjust)) << adjust;
        EXPECT_EQ(CalcLevelExp(199, adjust), top200) << adjust;
    }
}

TEST(CalcLevelExpTest, BillionsWordWrapsBeyondLevel200AtTheTopPercent) {
    // At the top percent the billions word passes 2^32 on the way to level
    // 223; it wraps as an unsigned word does (silently under UBSan).
    const std::vector<TExpValue> chart = CarriedChart(kMaxChartAdjust, 260);
    // Level 222 holds more than 3 billion in its Billions word and level 223 holds less, which
    // shows the wrap. CalcLevelExp still agrees with the carried chart at level 260, so both wrap
    // alike.
    EXPECT_GT(chart[222].Billions, 3'000'000'000u);
    EXPECT_LT(chart[223].Billions, chart[222].Billions);
    EXPECT_EQ(chart[260], (TExpValue{585043864, 817526800}));
    EXPECT_EQ(CalcLevelExp(259, kMaxChartAdjust), chart[260]);
}

// ExpAmount is Billions × 1,000,000,000 + Units as a signed 64-bit value. The largest Billions
// word with 999,999,999 units gives 4,294,967,295,999,999,999, which is under the int64 limit of
// about 9.22 × 10^18.
TEST(ExpAmountTest, FormsTheWholeAmount) {
    EXPECT_EQ(ExpAmount({0, 0}), 0);
    EXPECT_EQ(ExpAmount({1, 144607248}), 1'144'607'248);
    EXPECT_EQ(ExpAmount({599'999'999, 999'999'999}), 599'999'999'999'999'999);
    // The largest pair of words still fits a signed 64-bit integer.
    EXPECT_EQ(ExpAmount({std::numeric_limits<std::uint32_t>::max(), 999'999'999}), 4'294'967'295'999'999'999);
}

// The separator goes between groups of three digits counted from the right, whatever its length in
// bytes. An empty separator leaves plain digits, and negative amounts keep a leading minus, even
// the most negative int64.
TEST(FormatExpTest, GroupsDigitsInThrees) {
    struct Case {
        std::int64_t Amount;
        std::string_view Separator;
        std::string Expected;
    };
    const Case cases[] = {
        {0, ",", "0"},
        {7, ",", "7"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {123456, ",", "123,456"},
        {1234567, ",", "1,234,567"},
        {999'999'999'999'999'999, ",", "999,999,999,999,999,999"},
        {std::numeric_limits<std::int64_t>::max(), ",", "9,223,372,036,854,775,807"},
        // Multi-byte separators stay whole: U+202F narrow no-break space, U+00A0.
        {1'144'607'248, "\u202f", "1\u202f144\u202f607\u202f248"},
        {1000, "\u00a0", "1\u00a0000"},
        {1234567, ". ", "1. 234. 567"},
        {1234567, "", "1234567"},
        // Never produced by the chart; shown with a sign rather than wrongly.
        {-1, ",", "-1"},
        {-1000, ",", "-1,000"},
        {-123456, "\u202f", "-123\u202f456"},
        {std::numeric_limits<std::int64_t>::min(), ",", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatExp(c.Amount, c.Separator), c.Expected) << c.Amount;
    }
}

}  // namespace
}  // namespace expcalc
