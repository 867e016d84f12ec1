// The plan model: every figure the calculator shows, from a race, a class,
// a level and six values.

#include <gtest/gtest.h>

#include "rules/character_plan.h"
#include "rules/character_points.h"
#include "rules/chart_csv.h"
#include "rules/experience.h"
#include "support/records.h"

namespace expcalc {
namespace {

TRaceData Race(std::int32_t base, std::int32_t max, std::int32_t cp) {
    TRaceData race = test::RaceWithRanges("Test", base, max, cp);
    race.Chart = 10;
    race.HPPerLevel = 3;
    return race;
}

TAttributeValues AllAt(std::int32_t value) {
    TAttributeValues values;
    values.fill({value, static_cast<std::int16_t>(value)});
    return values;
}

// Each row costs from the race's base (cut to 16 bits, as the arrows hold
// it); the total wraps at 32 bits; remaining may go below zero.
TEST(CPFiguresTest, TableOfPlans) {
    const struct {
        const char* Name;
        TRaceData Race;
        std::int32_t Level;
        TAttributeValues Values;
        std::int32_t UsedTotal, LevelRequired, Available, Remaining;
    } cases[] = {
        {"all at base", Race(40, 100, 50), 1, AllAt(40), 0, 1, 50, 50},
        {"one row up 15", Race(40, 100, 50), 1,
         [] {
             auto v = AllAt(40);
             v[0] = {55, 55};
             return v;
         }(),
         20, 1, 50, 30},
        {"below base costs nothing", Race(40, 100, 0), 1, AllAt(30), 0, 1, 0, 0},
        {"deficit at level 1", Race(40, 100, 0), 1, AllAt(50), 60, LevelForCP(60, 0), 0, -60},
        {"negative race CP", Race(0, 50, -5), 1, AllAt(0), 0, 2, -5, -5},
        {"level 200", Race(40, 100, 50), 200, AllAt(100), 6 * CPCost(40, 100), LevelForCP(6 * CPCost(40, 100), 50),
         50 + CPForLevel(200), 50 + CPForLevel(200) - 6 * CPCost(40, 100)},
        {"base beyond 16 bits", Race(70000, 70100, 0), 1, AllAt(4470), 6 * CPCost(4464, 4470),
         LevelForCP(6 * CPCost(4464, 4470), 0), 0, -6 * CPCost(4464, 4470)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCPFigures figures = CPFigures(c.Race, c.Level, c.Values);
        EXPECT_EQ(figures.UsedTotal, c.UsedTotal);
        EXPECT_EQ(figures.LevelRequired, c.LevelRequired);
        EXPECT_EQ(figures.Available, c.Available);
        EXPECT_EQ(figures.Remaining, c.Remaining);
    }
}

TEST(CPFiguresTest, EnteredValuesAreCostedAndPositionsAreNot) {
    TAttributeValues values = AllAt(40);
    values[0] = {120, 100};  // typed above the maximum; the arrows held 100
    const TCPFigures figures = CPFigures(Race(40, 100, 50), 1, values);
    EXPECT_EQ(figures.Used[0], CPCost(40, 120));
    EXPECT_EQ(figures.UsedTotal, CPCost(40, 120));
}

TEST(AttributeRangeTest, BringingIntoRangeAndStanding) {
    const TAttributeRange range{40, 100};
    EXPECT_EQ(BroughtIntoRange(range, 30), 40);
    EXPECT_EQ(BroughtIntoRange(range, 120), 100);
    EXPECT_EQ(BroughtIntoRange(range, 55), 55);
    const TAttributeRange empty{90, 10};  // a base above its max
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(BroughtIntoRange(empty, 5), 5);
    EXPECT_EQ(RangeStanding(range, 39), TRangeStanding::BelowBase);
    EXPECT_EQ(RangeStanding(range, 101), TRangeStanding::AboveMax);
    EXPECT_EQ(RangeStanding(range, 100), TRangeStanding::Inside);
    EXPECT_EQ(AttributeRange(Race(70000, -1, 0), 0), (TAttributeRange{4464, -1}));
}

// A race choice: untouched values follow the base, moved ones keep the
// range rule.
TEST(AttributeRangeTest, ValueAtRaceChoice) {
    struct TCase {
        TAttributeRange previous, next;
        std::int32_t value, expected;
    };
    const TCase cases[] = {
        {{40, 100}, {25, 80}, 40, 25},  // at the old base: to the new, lower base
        {{25, 80}, {40, 100}, 25, 40},  // and to a higher one
        {{40, 100}, {25, 80}, 55, 55},  // moved away and still in range: kept
        {{40, 100}, {25, 80}, 95, 80},  // moved beyond the new max: to it
        {{40, 100}, {50, 90}, 45, 50},  // below the new base: to it
        {{40, 100}, {25, 80}, 30, 30},  // typed below the old base, inside the new range
        {{40, 100}, {90, 10}, 40, 40},  // an empty new range takes nothing
        {{90, 10}, {25, 80}, 90, 25},   // at an empty range's base: follows too
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ValueAtRaceChoice(c.previous, c.next, c.value), c.expected);
    }
}

// The Info page reads the arrows' positions.
TEST(PlanFiguresTest, InfoUsesPositionsAndTheChartGivesTheLevelsAmount) {
    const TRaceData race = Race(40, 100, 50);
    const TClassData cls{.Name = "C", .Chart = 95, .MinHP = 5, .MaxHP = 10, .MagicType = mtMage, .MagicLevel = 2};
    TCharacterPlan plan{&race, &cls, 10, AllAt(60)};
    plan.Attributes[static_cast<std::size_t>(TAttribute::Hea)] = {130, 100};
    const TPlanFigures figures = PlanFigures(plan);
    EXPECT_EQ(figures.TotalPercent, 105);
    EXPECT_EQ(figures.ChartAdjust, 5);
    EXPECT_EQ(figures.Info.HPLow, CalcMinHP(10, 5, 10, 100));
    EXPECT_EQ(figures.Info.Encumbrance, CalcEncumbrance(60, race));
    EXPECT_EQ(figures.Experience, ExpAmount(CalcLevelExp(9, 5)));
    EXPECT_EQ(figures.Attributes[4].Standing, TRangeStanding::AboveMax);
    EXPECT_EQ(figures.BaseTotal, 240);
}

TEST(ChartRowsTest, LevelOneIsZeroAndDifferencesAddUp) {
    const TChartRows rows = ChartRows(0);
    EXPECT_EQ(rows[0].Experience, 0);
    EXPECT_EQ(rows[9].Experience, 81123);
    EXPECT_EQ(rows[9].Difference, 28972);
    std::int64_t sum = 0;
    for (const TChartRow& row : rows) {
        sum += row.Difference;
        ASSERT_EQ(sum, row.Experience) << row.Level;
    }
    EXPECT_EQ(rows[199].Experience, ExpAmount(CalcLevelExp(199, 0)));
}

TEST(ChartCsvTest, PlainIntegersAndQuotedFields) {
    const std::string csv = ChartCsv(0);
    EXPECT_EQ(csv.substr(0, 36), "Level,Experience,Difference\r\n1,0,0\r\n");
    EXPECT_NE(csv.find("\r\n10,81123,28972\r\n"), std::string::npos);
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    // A name a spreadsheet would run as a formula is written as text; a
    // number stays a number.
    EXPECT_EQ(CsvField("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\"");
    EXPECT_EQ(CsvField("+Orc"), "'+Orc");
    EXPECT_EQ(CsvField("-Elf"), "'-Elf");
    EXPECT_EQ(CsvField("@Dwarf"), "'@Dwarf");
    EXPECT_EQ(CsvField("-12"), "-12");
    EXPECT_EQ(CsvField("Half-Orc"), "Half-Orc");
}

}  // namespace
}  // namespace expcalc
