/*
 * Checks the words PlanProblems gives for one plan: a message for each attribute row whose value
 * lies outside the race's range or whose range holds no value, and messages for negative CP's
 * Remaining and for a Level Required past the last level. Each test starts every row at the race's
 * base with AtBase, changes only the rows under test, and passes the plan through Snapshot, which
 * pairs it with a default class. An empty snapshot must give empty problems.
 */
#include "rules/plan_problems.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace expcalc {
namespace {

// Strength 40..100 (Intellect 30..90 and the rest as Strength), 50 CP.
TRaceData Race() {
    TRaceData race = test::RaceWithRanges("Highborn Elf", 40, 100, 50);
    // Intellect gets its own base so that a message can show a base (30) other than Strength's 40.
    race.BaseInt = 30;
    race.MaxInt = 90;
    return race;
}

TPlanSnapshot Snapshot(const TRaceData& race, std::int32_t level, const TAttributeValues& values) {
    // Static, so the address handed to PlanSnapshot stays valid however long the snapshot keeps
    // it; the class stays default because these problems come from race, level and values.
    static const TClassData cls{};
    return PlanSnapshot({&race, &cls, level, values});
}

TAttributeValues AtBase(const TRaceData& race) {
    TAttributeValues values{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // Value and arrow position both start at the range's Min, the race's base, so a row draws
        // no problem unless a test changes it.
        const std::int16_t base = AttributeRange(race, row).Min;
        values[row] = {base, base};
    }
    return values;
}

TEST(PlanProblemsTest, ValuesOutsideTheRangeSayWhereTheArrowsGoOn) {
    const TRaceData race = Race();
    TAttributeValues values = AtBase(race);
    values[0] = {120, 100};  // typed above the maximum after stepping to it
    values[1] = {25, 55};    // typed below the base; the arrows held 55
    values[2] = {100, 100};  // at the ends: nothing wrong
    values[3] = {40, 40};
    const TPlanProblems problems = PlanProblems(Snapshot(race, 200, values));
    EXPECT_EQ(problems.Attributes[0], "Above Highborn Elf's maximum 100: costed as typed, the arrows step from 100");
    EXPECT_EQ(problems.Attributes[1], "Below Highborn Elf's base 30: costs nothing, the arrows step from 55");
    for (std::size_t row = 2; row < kAttributeRows; ++row) {
        EXPECT_EQ(problems.Attributes[row], "") << row;
    }
    EXPECT_EQ(problems.Remaining, "");
    EXPECT_EQ(problems.LevelRequired, "");
}

TEST(PlanProblemsTest, ARangeThatHoldsNoValueIsNamed) {
    TRaceData race = Race();
    race.BaseCha = 70000;  // 4464 in the arrows' 16 bits
    race.MaxCha = 65535;   // -1
    TAttributeValues values = AtBase(race);
    values[5] = {40, 40};
    // The message shows the 16-bit values the arrows hold, so base 4464 above maximum -1 leaves no
    // value between them.
    EXPECT_EQ(PlanProblems(Snapshot(race, 1, values)).Attributes[5],
              "Highborn Elf's base 4464 lies above its maximum -1: the arrows take no value");
}

TEST(PlanProblemsTest, OverspentPointsNameTheLevelThatAffordsThem) {
    const TRaceData race = Race();
    struct Case {
        std::int32_t level;
        std::int32_t strength;
        const char* remaining;
        const char* levelRequired;
    };
    // Strength 100 costs 210 CP, affordable from level 15 (50 + 165); 520
    // costs 11,760, more than the 11,540 of level 200.
    const Case cases[] = {
        {1, 55, "", ""},
        {1, 100, "CP's Remaining is negative: the plan needs level 15", ""},
        {14, 100, "CP's Remaining is negative: the plan needs level 15", ""},
        {15, 100, "", ""},
        {200, 520, "CP's Remaining is negative: the plan needs level 202",
         "Level Required 202 lies beyond the last level 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TAttributeValues values = AtBase(race);
        // Only Strength changes, and its arrows sit at the maximum 100, so the cost of the typed
        // value alone decides the two messages.
        values[0] = {c.strength, 100};
        const TPlanProblems problems = PlanProblems(Snapshot(race, c.level, values));
        EXPECT_EQ(problems.Remaining, c.remaining);
        EXPECT_EQ(problems.LevelRequired, c.levelRequired);
    }
}

TEST(PlanProblemsTest, NothingWithoutAPlan) {
    EXPECT_EQ(PlanProblems(TPlanSnapshot{}), TPlanProblems{});
}

}  // namespace
}  // namespace expcalc
