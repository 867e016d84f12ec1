/*
 * Tests the character-point rules: CPForLevel, the CP a level makes available; CPCost, the price
 * of raising a value; and LevelForCP, the lowest level whose CP, added to the race's, covers a
 * spending. Small cases are pinned by tables. Each function is also compared with a literal
 * step-by-step sum in unsigned 32-bit arithmetic, so results for huge inputs must wrap exactly as
 * that sum does. LevelForCP is checked against a linear search over CPForLevel, which ties the
 * three together.
 */
#include "rules/character_points.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace expcalc {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The game's rule followed literally, with a 32-bit running sum: the
// reference for inputs where the closed forms take over.
std::int32_t RunningCPForLevel(std::int32_t level) {
    // Summing in uint32_t makes overflow wrap modulo 2^32, and casting back gives the
    // two's-complement value the closed forms must equal.
    std::uint32_t sum = 0;
    for (std::int32_t i = 2; i <= level; ++i)
        sum += static_cast<std::uint32_t>(10 + 5 * ((i - 1) / 10));
    return static_cast<std::int32_t>(sum);
}

TEST(CPForLevelTest, TableOfLevels) {
    struct Row {
        std::int32_t Level;
        std::int32_t Expected;
    };
    // Levels 1 and below, down to the most negative int, total 0. The rows straddle each multiple
    // of ten, where the step rises by 5; for example, level 21 is 240 + 20 = 260.
    const Row rows[] = {
        {kMin, 0}, {-1, 0},    {0, 0},      {1, 0},      {2, 10},     {3, 20},      {4, 30},      {5, 40},
        {6, 50},   {7, 60},    {8, 70},     {9, 80},     {10, 90},    {11, 105},    {12, 120},    {13, 135},
        {14, 150}, {15, 165},  {16, 180},   {17, 195},   {18, 210},   {19, 225},    {20, 240},    {21, 260},
        {22, 280}, {23, 300},  {24, 320},   {25, 340},   {30, 440},   {31, 465},    {40, 690},    {41, 720},
        {50, 990}, {51, 1025}, {100, 3240}, {101, 3300}, {150, 6740}, {191, 10545}, {200, 11490},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CPForLevel(row.Level), row.Expected) << "level " << row.Level;
}

TEST(CPForLevelTest, AgreesWithTheRunningSumAtEveryLevelAndWrapsLikeIt) {
    std::uint32_t sum = 0;
    for (std::int32_t level = 2; level <= 1000; ++level) {
        sum += static_cast<std::uint32_t>(10 + 5 * ((level - 1) / 10));
        ASSERT_EQ(CPForLevel(level), static_cast<std::int32_t>(sum)) << level;
    }
    // Past about level 131,000 the total no longer fits 32 bits.
    for (const std::int32_t level : {131'058, 500'000, 3'000'000}) {
        EXPECT_EQ(CPForLevel(level), RunningCPForLevel(level)) << level;
    }
    EXPECT_EQ(CPForLevel(3'000'000), -540'363'114);
    EXPECT_EQ(CPForLevel(kMax), 2'147'483'636);
}

TEST(CPCostTest, CostDependsOnlyOnThePointsGained) {
    struct Row {
        std::int32_t Gained;
        std::int32_t Expected;
    };
    const Row rows[] = {
        {0, 0},   {1, 1},   {2, 2},    {3, 3},    {4, 4},    {5, 5},     {6, 6},      {7, 7},      {8, 8},   {9, 9},
        {10, 10}, {11, 12}, {12, 14},  {13, 16},  {14, 18},  {15, 20},   {16, 22},    {17, 24},    {18, 26}, {19, 28},
        {20, 30}, {21, 33}, {22, 36},  {23, 39},  {24, 42},  {25, 45},   {26, 48},    {27, 51},    {28, 54}, {29, 57},
        {30, 60}, {31, 64}, {40, 100}, {41, 105}, {50, 150}, {100, 550}, {200, 2100}, {255, 3380},
    };
    // Each gained point k costs (k - 1) / 10 + 1, so 11 points cost 10 * 1 + 2 = 12. Repeating the
    // table from negative, zero and high starts shows that only end minus start matters.
    for (const std::int32_t start : {-300, -5, 0, 1, 40, 255}) {
        for (const Row& row : rows) {
            EXPECT_EQ(CPCost(start, start + row.Gained), row.Expected) << "from " << start << " gained " << row.Gained;
        }
    }
}

TEST(CPCostTest, EdgeCases) {
    EXPECT_EQ(CPCost(55, 55), 0);
    EXPECT_EQ(CPCost(55, 40), 0);
    // A target below the start costs 0, even when the difference, as here, lies beyond 32 bits.
    EXPECT_EQ(CPCost(kMax, kMin), 0);
    EXPECT_EQ(CPCost(40, 55), 20);
    // From -5 to 5 is 10 points at 1 each, so crossing zero adds nothing.
    EXPECT_EQ(CPCost(-5, 5), 10);
}

TEST(CPCostTest, HugeGainsWrapLikeARunningSum) {
    // 4,000,000 points cost about 8e11 CP: wrapped to 32 bits.
    std::uint32_t sum = 0;
    // The per-point price summed in uint32_t is the reference, and CPCost must wrap to the same 32
    // bits.
    for (std::uint32_t k = 1; k <= 4'000'000; ++k)
        sum += (k - 1) / 10 + 1;
    EXPECT_EQ(CPCost(-2'000'000, 2'000'000), static_cast<std::int32_t>(sum));
    EXPECT_EQ(CPCost(-2'000'000, 2'000'000), 1'138'082'944);
    // The whole 32-bit range, 2^32 - 1 points.
    EXPECT_EQ(CPCost(kMin, kMax), 858'993'460);
}

TEST(LevelForCPTest, TableOfSpendings) {
    struct Row {
        std::int32_t Spent;
        std::int32_t RaceCP;
        std::int32_t Expected;
    };
    // The result is the lowest level L, at least 1, with raceCP + CPForLevel(L) >= spent. Spending
    // 11 with no race CP needs level 3, because level 2 covers only 10. With 50 race CP, spending
    // 61 needs level 3, since level 2 covers 60. Race CP of -5 makes spending 0 need level 2.
    const Row rows[] = {
        {0, 0, 1},    {1, 0, 2},       {10, 0, 2},      {11, 0, 3},        {90, 0, 10},       {91, 0, 11}, {240, 0, 20},
        {241, 0, 21}, {50, 50, 1},     {51, 50, 2},     {61, 50, 3},       {141, 50, 11},     {0, -5, 2},  {-10, 0, 1},
        {kMin, 0, 1}, {11490, 0, 200}, {11491, 0, 201}, {11590, 100, 200}, {11591, 100, 201},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LevelForCP(row.Spent, row.RaceCP), row.Expected) << row.Spent << " " << row.RaceCP;
    }
}

TEST(LevelForCPTest, AgreesWithTheLevelByLevelSearch) {
    for (const std::int32_t raceCP : {-500, -5, 0, 7, 50, 300}) {
        std::int32_t level = 1;
        for (std::int32_t spent = -50; spent <= 12'000; ++spent) {
            // Spent only rises, so level only moves up, giving one linear search per raceCP; it
            // starts at 1, so negative spendings give 1.
            while (raceCP + CPForLevel(level) < spent)
                ++level;
            ASSERT_EQ(LevelForCP(spent, raceCP), level) << spent << " " << raceCP;
        }
    }
}

TEST(LevelForCPTest, ExtremeInputsReturnTheTrueLowestLevelPromptly) {
    // Needing 2^32 - 1 CP, the most any 32-bit pair can ask: level 131,058,
    // whose exact total 4,295,032,770 is the first to cover it.
    EXPECT_EQ(LevelForCP(kMax, kMin), 131'058);
    EXPECT_EQ(LevelForCP(0, kMin), 92'667);
    EXPECT_EQ(LevelForCP(kMin, kMax), 1);
    EXPECT_EQ(LevelForCP(kMax, kMax), 1);
    // Only spent minus raceCP counts, and both pairs ask for 2^31 - 1 CP.
    EXPECT_EQ(LevelForCP(kMax, 0), LevelForCP(0, -kMax));
}

}  // namespace
}  // namespace expcalc
