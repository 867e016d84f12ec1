// Levelling routes: the figures and words of each stage, the rule that
// keeps stages in order, and filling a route toward target values. Fills
// are checked against a plain reading of the rule written here, which
// costs every candidate plan whole with CPFigures instead of adding up
// single points.
#include "rules/route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/data_folder.h"
#include "support/records.h"

namespace expcalc {
namespace {

// Value and arrow position are set alike; every value used in these tests fits 16 bits, so the
// cast keeps it whole.
TAttributeValues Values(std::array<std::int32_t, kAttributeRows> values) {
    TAttributeValues result{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        result[row] = {values[row], static_cast<std::int16_t>(values[row])};
    }
    return result;
}

// Drops the arrow positions so that stages can be compared by their values alone.
std::array<std::int32_t, kAttributeRows> Plain(const TAttributeValues& values) {
    std::array<std::int32_t, kAttributeRows> plain{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plain[row] = values[row].Value;
    }
    return plain;
}

// --- The rule, read plainly ----------------------------------------------------------

struct TReadStage {
    // The level at which this stage's values are bought.
    std::int32_t Level = 0;
    std::array<std::int32_t, kAttributeRows> Values{};
    bool operator==(const TReadStage&) const = default;
};

struct TReading {
    std::vector<TReadStage> Stages;
    // Indexes of the rows left below target, in row order.
    std::vector<std::size_t> Unreached;
};

// Costs only by Value, leaving every Position at its default; the reading uses just UsedTotal and
// Remaining.
TCPFigures Costed(const TRaceData& race, std::int32_t level, const std::array<std::int32_t, kAttributeRows>& values) {
    TAttributeValues plan{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan[row].Value = values[row];
    }
    return CPFigures(race, level, plan);
}

// `sequence` empty: cheapest first; otherwise the rows in that order.
TReading ReadRule(const TRaceData& race, const std::array<std::int32_t, kAttributeRows>& targets,
                  const std::vector<std::size_t>& sequence) {
    // Starts from the race's starting values and buys single points level by level. Each round
    // takes, among the rows still short of target (in sequence mode only the first short row of
    // the order), the row whose next point raises UsedTotal least. A round ends the level when no
    // row can take a point or when that point would make Remaining negative.
    std::array<std::int32_t, kAttributeRows> values = Plain(StartingValues(race));
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // A target at or below the start is set at once, because points are only ever bought
        // upward.
        if (targets[row] <= values[row]) {
            values[row] = targets[row];
        }
    }
    TReading reading;
    const auto done = [&] { return values == targets; };
    // Values carry over from level to level, so each level can only add to what the levels before
    // it bought.
    for (std::int32_t level = 1; level <= kLastLevel; ++level) {
        const auto before = values;
        for (;;) {
            std::optional<std::size_t> pick;
            std::int64_t pickCost = 0;
            // A point's cost is the rise in the whole plan's UsedTotal, so a price that depends on
            // the step within a row is caught without any table.
            const std::int32_t usedNow = Costed(race, level, values).UsedTotal;
            for (std::size_t row = 0; row < kAttributeRows; ++row) {
                if (values[row] >= targets[row]) {
                    continue;
                }
                if (!sequence.empty()) {
                    // Only the first row of the order that still lacks points.
                    bool earlierLacking = false;
                    // Scans the order up to this row, and any earlier row still short bars it; the
                    // caller appends every unnamed row, so each row is found in the scan.
                    for (std::size_t other : sequence) {
                        if (other == row) {
                            break;
                        }
                        earlierLacking = earlierLacking || values[other] < targets[other];
                    }
                    if (earlierLacking) {
                        continue;
                    }
                }
                auto next = values;
                ++next[row];
                const std::int64_t cost = std::int64_t{Costed(race, level, next).UsedTotal} - usedNow;
                // A strict `<` means a tie keeps the lower row index, the earlier row.
                if (!pick || cost < pickCost) {
                    pick = row;
                    pickCost = cost;
                }
            }
            // No row is allowed a point, so this level is finished.
            if (!pick) {
                break;
            }
            auto next = values;
            ++next[*pick];
            // In sequence mode the picked row is the only candidate, so an unaffordable point
            // holds back every later row until a higher level pays for it.
            if (Costed(race, level, next).Remaining < 0) {
                break;
            }
            values = next;
        }
        // A stage is recorded at level 1 always, at any level where values rose, and at the last
        // level when targets are still short.
        if (level == 1 || values != before || (level == kLastLevel && !done())) {
            reading.Stages.push_back({level, values});
        }
        // Once every target is met no further levels are read, so no stage follows the one that
        // completed the plan.
        if (done()) {
            break;
        }
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (values[row] < targets[row]) {
            reading.Unreached.push_back(row);
        }
    }
    return reading;
}

// Reduces a route to levels and plain values in the form of the reading, so the two can be
// compared with ==.
std::vector<TReadStage> StagesOf(const TRoute& route) {
    std::vector<TReadStage> stages;
    for (const TRouteStage& stage : route) {
        stages.push_back({stage.Level, Plain(stage.Attributes)});
    }
    return stages;
}

std::vector<TRaceData> SampleRaces() {
    // The fill test needs at least three races from this folder and asserts that it got them.
    TDataFolder data = LoadDataFolder(std::filesystem::path(EXPCALC_EXAMPLES_DIR));
    EXPECT_TRUE(data.Loaded()) << data.Fault;
    return std::move(data.Races.records);
}

// --- Filling ---------------------------------------------------------------------------

TEST(FillRouteTest, StagesAreWhatThePlainReadingOfTheRuleGives) {
    const std::vector<TRaceData> samples = SampleRaces();
    ASSERT_GE(samples.size(), 3U);
    // Intellect's range -20..-2 lies wholly below zero.
    TRaceData negative = test::RaceWithRanges("Mireling", -5, 30, 10);
    negative.BaseInt = -20;
    negative.MaxInt = -2;
    TRaceData inverted = test::RaceWithRanges("Oddling", 20, 60, 40);
    inverted.BaseWil = 50;  // base above max: the range holds no value
    inverted.MaxWil = 35;
    // A race that grants -5 CP, so the fill starts from a negative grant.
    const TRaceData poor = test::RaceWithRanges("Ashborn", 10, 80, -5);
    // Range 0..255 with no race CP: targets of 255 in every row cannot all be bought by level 200.
    const TRaceData wide = test::RaceWithRanges("Giant", 0, 255, 0);

    const std::vector<std::size_t> cheapest;
    const struct {
        const char* Name;
        TRaceData Race;
        std::array<std::int32_t, kAttributeRows> Targets;
        std::vector<std::size_t> Order;
    } cases[] = {
        {"sample race, cheapest", samples[0], {70, 55, 40, 60, 80, 45}, cheapest},
        {"sample race, in order", samples[0], {70, 55, 40, 60, 80, 45}, {4, 0, 1}},
        {"second sample, targets at maximum", samples[1], {120, 85, 110, 80, 120, 70}, cheapest},
        {"second sample, maximum, in order", samples[1], {120, 85, 110, 80, 120, 70}, {5, 4, 3, 2, 1, 0}},
        {"third sample, below start and at start", samples[2], {0, 0, 60, 60, 0, 60}, {3}},
        {"negative base", negative, {30, -2, 10, 25, 0, 5}, cheapest},
        {"negative base, in order", negative, {30, -2, 10, 25, 0, 5}, {1, 0}},
        {"base above max", inverted, {60, 40, 45, 60, 20, 30}, cheapest},
        {"base above max, in order", inverted, {60, 40, 45, 60, 20, 30}, {2, 0}},
        {"race CP -5", poor, {80, 50, 30, 10, 20, 80}, cheapest},
        {"race CP -5, in order", poor, {80, 50, 30, 10, 20, 80}, {5, 0}},
        {"not reachable by 200", wide, {255, 255, 255, 255, 255, 255}, cheapest},
        {"not reachable by 200, in order", wide, {255, 255, 255, 255, 255, 255}, {1, 3}},
        {"nothing to buy", samples[0], {40, 40, 40, 40, 40, 40}, cheapest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fill gets only the rows the case names; an empty list chooses cheapest first.
        const TFillOrder order = c.Order.empty() ? TFillOrder::Cheapest : TFillOrder::InOrder;
        const TRouteFill fill = FillRoute(c.Race, Values(c.Targets), order, c.Order);
        // The order as the reading takes it: named rows, then the rest.
        std::vector<std::size_t> sequence = c.Order;
        // Appends the unnamed rows in row order, so {4, 0, 1} becomes {4, 0, 1, 2, 3, 5}. The loop
        // does not run when the list is empty, and the reading then takes cheapest first.
        for (std::size_t row = 0; row < kAttributeRows && !sequence.empty(); ++row) {
            if (std::find(sequence.begin(), sequence.end(), row) == sequence.end()) {
                sequence.push_back(row);
            }
        }
        const TReading reading = ReadRule(c.Race, c.Targets, sequence);
        EXPECT_EQ(StagesOf(fill.Stages), reading.Stages);
        ASSERT_EQ(fill.Unreached.size(), reading.Unreached.size());
        for (std::size_t index = 0; index < reading.Unreached.size(); ++index) {
            // Each unreached message begins with the row's three-letter key and a space, for
            // example "STR ".
            EXPECT_EQ(fill.Unreached[index].substr(0, 4),
                      std::string(kAttributeRowInfo[reading.Unreached[index]].Key) + " ");
        }
        // Every fill must come out in a valid stage order and begin at level 1, even when nothing
        // is bought.
        EXPECT_EQ(RouteOrderFault(fill.Stages), "");
        ASSERT_FALSE(fill.Stages.empty());
        EXPECT_EQ(fill.Stages.front().Level, 1);
    }
}

TEST(FillRouteTest, TheCheapestPointGoesFirstAndTiesGoToTheEarlierRow) {
    // Human: base 40, 50 CP at level 1. A point costs 1 for the first ten
    // above the base, 2 for the next ten. 50 CP buy ten points in each of
    // STR, INT and WIL (30 CP), then the 2-CP points: ten go to STR and
    // none further fit within 50.
    const TRaceData human = test::RaceWithRanges("Human", 40, 100, 50);
    const TRouteFill fill = FillRoute(human, Values({70, 50, 50, 40, 40, 40}), TFillOrder::Cheapest);
    ASSERT_GE(fill.Stages.size(), 2U);
    EXPECT_EQ(fill.Stages[0].Level, 1);
    EXPECT_EQ(Plain(fill.Stages[0].Attributes), (std::array<std::int32_t, kAttributeRows>{60, 50, 50, 40, 40, 40}));
    EXPECT_TRUE(fill.Unreached.empty());
    // The last ten Strength points cost 2 CP each, so they wait for a later level's CP.
    EXPECT_EQ(fill.Stages.back().Attributes[0].Value, 70);
}

TEST(FillRouteTest, InOrderRaisesNoLaterRowBeforeTheEarlierIsDone) {
    const TRaceData human = test::RaceWithRanges("Human", 40, 100, 50);
    const TRouteFill fill =
        FillRoute(human, Values({60, 60, 40, 40, 70, 40}), TFillOrder::InOrder, {4, 0});  // HEA, then STR, then INT
    for (const TRouteStage& stage : fill.Stages) {
        SCOPED_TRACE(stage.Level);
        // Strength may rise above its base only after Health is at 70, and Intellect only after
        // Strength is at 60.
        if (stage.Attributes[0].Value > 40) {
            EXPECT_EQ(stage.Attributes[4].Value, 70);
        }
        if (stage.Attributes[1].Value > 40) {
            EXPECT_EQ(stage.Attributes[0].Value, 60);
        }
    }
    EXPECT_EQ(Plain(fill.Stages.back().Attributes), (std::array<std::int32_t, kAttributeRows>{60, 60, 40, 40, 70, 40}));
}

TEST(FillRouteTest, TargetsOutOfReachLeaveALastStageAt200AndSayWhatIsShort) {
    const TRaceData giant = test::RaceWithRanges("Giant", 0, 255, 0);
    // Rows not named follow INT, WIL and AGL in row order, so STR comes fourth; HEA and CHA have
    // targets of 0, the base.
    const TRouteFill fill = FillRoute(giant, Values({255, 255, 255, 255, 0, 0}), TFillOrder::InOrder, {1, 2, 3});
    ASSERT_FALSE(fill.Stages.empty());
    const TRouteStage& last = fill.Stages.back();
    EXPECT_EQ(last.Level, kLastLevel);
    // INT, WIL and AGL first: they reach 255 (3380 CP each of 11490), and
    // STR stops short of it.
    EXPECT_EQ(last.Attributes[3].Value, 255);
    const std::int32_t value = last.Attributes[0].Value;
    ASSERT_LT(value, 255);
    // Short: the rest of the row's cost beyond what level 200 leaves.
    const std::int64_t used =
        std::int64_t{AttributeCPUsed(giant, 0, value)} + 3 * std::int64_t{AttributeCPUsed(giant, 1, 255)};
    // The shortfall is what Strength still needs to reach 255, less the CP left unspent at level
    // 200.
    const std::int64_t short_ = std::int64_t{AttributeCPUsed(giant, 0, 255)} - AttributeCPUsed(giant, 0, value) -
                                (CPAvailableAt(giant, kLastLevel) - used);
    ASSERT_EQ(fill.Unreached.size(), 1U);
    EXPECT_EQ(fill.Unreached[0], "STR 255 not reached by level 200: " + std::to_string(short_) + " CP short");
    // The words reach the last stage's problems.
    const TClassData cls{};
    // When the unreached words are passed in, they end the last stage's problems.
    const auto figures = RouteFigures(giant, cls, fill.Stages, fill.Unreached);
    EXPECT_EQ(figures.back().Problems.back(), fill.Unreached[0]);
}

TEST(FillRouteTest, StagesKeepThePlansArrowsAtATargetAndBringOthersIntoRange) {
    const TRaceData human = test::RaceWithRanges("Human", 40, 100, 50);
    TAttributeValues targets = Values({120, 40, 40, 40, 40, 40});
    targets[0].Position = 100;  // typed above the maximum
    const TRouteFill fill = FillRoute(human, targets, TFillOrder::Cheapest);
    for (const TRouteStage& stage : fill.Stages) {
        const TAttributeValue& strength = stage.Attributes[0];
        // A stage's arrows sit at its value capped at the maximum 100, so for a value of 120 they
        // step from 100.
        EXPECT_EQ(strength.Position, std::min<std::int32_t>(strength.Value, 100)) << stage.Level;
    }
    // The last stage is the target as typed, arrow position included.
    EXPECT_EQ(fill.Stages.back().Attributes[0], targets[0]);
}

// --- Each stage's figures and words ------------------------------------------------------

TEST(RouteFiguresTest, EachStageIsThePlanOfItsLevelAndValuesWithItsProblems) {
    const std::vector<TRaceData> samples = SampleRaces();
    const TRaceData human = test::RaceWithRanges("Human", 40, 100, 50);
    TClassData cls{};
    cls.MinHP = 5;
    cls.MaxHP = 9;
    const TRoute route{
        {1, Values({50, 40, 40, 40, 40, 40})},
        {3, Values({90, 45, 40, 40, 40, 40})},    // 155 CP, 70 at level 3
        {40, Values({80, 45, 40, 40, 120, 40})},  // STR lowered, HEA above max
    };
    const auto stages = RouteFigures(human, cls, route);
    ASSERT_EQ(stages.size(), 3U);
    for (std::size_t index = 0; index < route.size(); ++index) {
        // Each stage is costed as a plan of its own level and values, not carried over from the
        // stage before.
        EXPECT_EQ(stages[index].Figures, PlanFigures({&human, &cls, route[index].Level, route[index].Attributes}));
    }
    EXPECT_EQ(stages[0].Problems, std::vector<std::string>{});
    // Changed marks the rows that differ from the previous stage: STR 50 to 90 and INT 40 to 45.
    EXPECT_EQ(stages[1].Changed, (std::array<bool, kAttributeRows>{true, true, false, false, false, false}));
    const std::int32_t remaining = stages[1].Figures.CP.Remaining;
    ASSERT_LT(remaining, 0);
    // The shortfall word gives -Remaining as a positive count of CP.
    EXPECT_EQ(stages[1].Problems, std::vector<std::string>{std::to_string(-remaining) + " CP short at level 3"});
    // Stage 3 always has two words, HEA outside its range and STR lowered from stage 2, and a
    // shortfall word only when its CP run out.
    EXPECT_EQ(stages[2].Problems.size(), stages[2].Figures.CP.Remaining < 0 ? 3U : 2U);
    EXPECT_EQ(stages[2].Problems.back(), "STR 80 is lower than 90 at level 3");
    // ProblemsLine joins the words into one line, so a search finds the range word within it.
    EXPECT_NE(ProblemsLine(stages[2].Problems).find("HEA 120 lies outside"), std::string::npos);
}

TEST(FiguresAlongRouteTest, EachLevelHasTheValuesOfTheStageInForce) {
    const TRaceData human = test::RaceWithRanges("Human", 40, 100, 50);
    TClassData cls{};
    cls.MinHP = 4;
    cls.MaxHP = 10;
    cls.Chart = 20;
    const TRoute route{{5, Values({45, 40, 40, 40, 50, 40})}, {30, Values({60, 40, 40, 40, 70, 40})}};
    // One entry for each level from 1 to 200.
    const auto levels = FiguresAlongRoute(human, cls, route);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLastLevel));
    const TChartRows chart = ChartRows(ChartAdjust(human, cls));
    // Levels before 5 also take the first stage, although the route starts at 5; level 29 is still
    // the first stage and level 30 the second.
    for (const std::int32_t level : {1, 4, 5, 29, 30, 200}) {
        SCOPED_TRACE(level);
        const TLevelAlongRoute& along = levels[static_cast<std::size_t>(level) - 1];
        const TRouteStage& stage = level < 30 ? route[0] : route[1];
        EXPECT_EQ(along.Level, level);
        EXPECT_EQ(along.Experience, chart[static_cast<std::size_t>(level) - 1].Experience);
        EXPECT_EQ(along.Info, PlanFigures({&human, &cls, level, stage.Attributes}).Info);
    }
    // An empty route gives no levels at all.
    EXPECT_TRUE(FiguresAlongRoute(human, cls, {}).empty());
}

TEST(StageOrderFaultTest, NamesTheFirstStageThatBreaksARule) {
    const struct {
        std::vector<std::int32_t> Levels;
        const char* Fault;
    } cases[] = {
        {{1, 10, 200}, ""},
        {{}, ""},
        {{5, 40, 25}, "stage 3: level 25 is not above stage 2's level 40"},
        {{5, 5}, "stage 2: level 5 is not above stage 1's level 5"},
        {{0, 5}, "stage 1: level 0 lies outside 1 to 200"},
        {{5, 201}, "stage 2: level 201 lies outside 1 to 200"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageOrderFault(c.Levels), c.Fault);
    }
    // Levels 1 to 201 rise in steps of one, so the count of stages is the only rule they break.
    std::vector<std::int32_t> tooMany(kMaxRouteStages + 1);
    for (std::size_t index = 0; index < tooMany.size(); ++index) {
        tooMany[index] = static_cast<std::int32_t>(index) + 1;
    }
    EXPECT_EQ(StageOrderFault(tooMany), "the plan has 201 stages, more than the 200 a route may hold");
}

TEST(PlaceStageTest, AStageMovesToItsPlaceAndTakesTheOneOfItsLevel) {
    const TAttributeValues a = Values({41, 40, 40, 40, 40, 40});
    const TAttributeValues b = Values({42, 40, 40, 40, 40, 40});
    TRoute route{{1, a}, {10, a}, {20, a}, {30, a}};
    // Stage index 1 moves to level 25, is taken out from between 1 and 20, and lands after 20 at
    // index 2.
    EXPECT_EQ(PlaceStage(route, 1, {25, b}), 2U);  // 10 moved past 20
    EXPECT_EQ(StagesOf(route), StagesOf(TRoute{{1, a}, {20, a}, {25, b}, {30, a}}));
    // Level 30 already has a stage, so the moved stage replaces it and the route shrinks by one.
    EXPECT_EQ(PlaceStage(route, 2, {30, b}), 2U);  // takes level 30's place
    EXPECT_EQ(StagesOf(route), StagesOf(TRoute{{1, a}, {20, a}, {30, b}}));
    // An index equal to the size adds a new stage; it returns the index where level 5 lands, after
    // level 1.
    EXPECT_EQ(PlaceStage(route, route.size(), {5, b}), 1U);  // added
    EXPECT_EQ(route.size(), 4U);
    EXPECT_EQ(RouteOrderFault(route), "");
}

TEST(AttributeRowOfKeyTest, ShortNamesInAnyCase) {
    // A key matches only in full, three letters in any case; a partial or an empty key gives -1.
    EXPECT_EQ(AttributeRowOfKey("STR"), 0);
    EXPECT_EQ(AttributeRowOfKey("hea"), 4);
    EXPECT_EQ(AttributeRowOfKey("Cha"), 5);
    EXPECT_EQ(AttributeRowOfKey("ST"), -1);
    EXPECT_EQ(AttributeRowOfKey(""), -1);
}

}  // namespace
}  // namespace expcalc
