// Goals: the solver's answer for a table of goals against a brute force
// that tries every value of the rows a goal touches, level by level, on the
// sample data and on data made to be awkward.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "data/data_folder.h"
#include "rules/character_points.h"
#include "rules/derived_stats.h"
#include "rules/goal_solver.h"
#include "tests/support/records.h"

namespace expcalc {
namespace {

// Row indices of the six attributes in the kAttributeRows arrays, in the order the CSV header
// lists them. Shown relies on each attribute figure having the same number as its row.
constexpr std::size_t kStr = 0, kInt = 1, kWil = 2, kAgl = 3, kHea = 4, kCha = 5;

struct TData {
    std::vector<TRaceData> Races;
    std::vector<TClassData> Classes;
};

// A failed load is reported as a test failure with its fault text, and whatever records were read
// are still returned.
TData Load(const std::filesystem::path& folder) {
    TDataFolder data = LoadDataFolder(folder);
    EXPECT_TRUE(data.Loaded()) << data.Fault;
    return {std::move(data.Races.records), std::move(data.Classes.records)};
}

// A parse error fails the test, and the goal is returned either way.
TGoal Goal(const std::string& text) {
    const TGoalRead read = ReadGoal(text);
    EXPECT_EQ(read.Error, "") << text;
    return read.Goal;
}

// --- The brute force ----------------------------------------------------------------

using TValues = std::array<std::int32_t, kAttributeRows>;

// Each plan entry gets the value as int32 and again narrowed to int16.
TAttributeValues AsPlan(const TValues& values) {
    TAttributeValues plan{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan[row] = {values[row], static_cast<std::int16_t>(values[row])};
    }
    return plan;
}

// A figure from the rule that makes it, as the Info page asks it.
std::int64_t Shown(TGoalFigure figure, const TRaceData& race, const TClassData& cls, std::int32_t level,
                   const TValues& values) {
    // The rule functions take attributes as int16, so values are narrowed here.
    const auto value = [&values](std::size_t row) { return static_cast<std::int16_t>(values[row]); };
    switch (figure) {
        case TGoalFigure::HPLow: return CalcMinHP(level, cls.MinHP, cls.MaxHP, value(kHea));
        case TGoalFigure::HPHigh: return CalcMaxHP(level, cls.MinHP, cls.MaxHP, value(kHea));
        case TGoalFigure::HPAverage:
            return CalcHPAverage(CalcMinHP(level, cls.MinHP, cls.MaxHP, value(kHea)),
                                 CalcMaxHP(level, cls.MinHP, cls.MaxHP, value(kHea)));
        case TGoalFigure::ManaKai: return CalcManaKai(level, cls, race);
        case TGoalFigure::Regeneration: return CalcManaRegen(level, cls, value(kInt), value(kWil), value(kCha));
        case TGoalFigure::Encumbrance: return CalcEncumbrance(value(kStr), race).Total;
        case TGoalFigure::Light: return CalcEncumbrance(value(kStr), race).Light;
        case TGoalFigure::Medium: return CalcEncumbrance(value(kStr), race).Medium;
        case TGoalFigure::Heavy: return CalcEncumbrance(value(kStr), race).Heavy;
        // Attribute figures are their own row numbers, so STR reads values[kStr], and so on.
        default: return values[static_cast<std::size_t>(figure)];
    }
}

// The rows a figure moves with: a group of one row, a druid's INT and WIL,
// or none.
std::vector<std::size_t> RowsOf(TGoalFigure figure, const TClassData& cls) {
    // mana_kai gives no rows, so the brute force judges it only at the start values. Regeneration
    // follows the class's magic type, and classes without a listed type give no rows.
    switch (figure) {
        case TGoalFigure::HPLow:
        case TGoalFigure::HPHigh:
        case TGoalFigure::HPAverage: return {kHea};
        case TGoalFigure::Encumbrance:
        case TGoalFigure::Light:
        case TGoalFigure::Medium:
        case TGoalFigure::Heavy: return {kStr};
        case TGoalFigure::ManaKai: return {};
        case TGoalFigure::Regeneration:
            switch (cls.MagicType) {
                case mtMage: return {kInt};
                case mtPriest: return {kWil};
                case mtBard: return {kCha};
                case mtDruid: return {kInt, kWil};
                default: return {};
            }
        default: return {static_cast<std::size_t>(figure)};
    }
}

// The brute force's outcome: the level and values reached, or a miss code. The code is the name of
// the first minimum that fails at the last level tried, or "cp" when some level met every minimum
// but never within the available CP.
struct TBrute {
    bool Reached = false;
    std::int32_t Level = 0;
    TValues Values{};
    std::string Code;
};

// Holds references to the goal, race and class, so they must outlive it; ExpectSolverIsBruteForce
// builds and solves it in one expression.
class TBruteForce {
public:
    TBruteForce(const TGoal& goal, const TRaceData& race, const TClassData& cls) : goal_(goal), race_(race), cls_(cls) {
        const TAttributeValues start = StartingValues(race);
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            start_[row] = start[row].Value;
        }
        // Groups: a druid's INT and WIL are one when regeneration is asked.
        bool pair = false;
        for (const TGoalMinimum& m : goal.Minimums) {
            pair = pair || RowsOf(m.Figure, cls).size() == 2;
        }
        for (const TGoalMinimum& m : goal.Minimums) {
            std::vector<std::size_t> rows = RowsOf(m.Figure, cls);
            if (pair && rows.size() == 1 && (rows[0] == kInt || rows[0] == kWil)) rows = {kInt, kWil};
            rowsOf_.push_back(rows);
            // Each group is kept once, in first-seen order; minima with no rows are not searched.
            if (!rows.empty() && std::find(groups_.begin(), groups_.end(), rows) == groups_.end()) {
                groups_.push_back(rows);
            }
        }
    }

    // Every value of the group's rows from the start to the max; the least
    // CP, then the lowest values in row order.
    std::optional<TValues> GroupAt(const std::vector<std::size_t>& group, std::int32_t level) const {
        std::optional<TValues> best;
        std::int32_t bestCost = 0;
        TValues values = start_;
        // The walk fixes the group's rows one at a time, trying each value from the race's start
        // up to its range max. At a leaf it checks only the minima whose rows are exactly this
        // group and prices the whole plan, with the other rows at their start. The strict < keeps
        // the first of equal costs, which the ascending loops make the lowest values in row order.
        std::function<void(std::size_t)> walk = [&](std::size_t at) {
            if (at == group.size()) {
                for (std::size_t index = 0; index < goal_.Minimums.size(); ++index) {
                    if (rowsOf_[index] == group &&
                        Shown(goal_.Minimums[index].Figure, race_, cls_, level, values) < goal_.Minimums[index].Value) {
                        return;
                    }
                }
                const std::int32_t cost = CPFigures(race_, level, AsPlan(values)).UsedTotal;
                if (!best || cost < bestCost) {
                    best = values;
                    bestCost = cost;
                }
                return;
            }
            const std::size_t row = group[at];
            const TAttributeRange range = AttributeRange(race_, row);
            // A row with an empty range has no value to try, so the whole group has no answer.
            if (range.IsEmpty()) return;
            for (std::int32_t v = start_[row]; v <= range.Max; ++v) {
                values[row] = v;
                walk(at + 1);
            }
            // Restores the start so that later leaves and other branches see this row unchanged.
            values[row] = start_[row];
        };
        walk(0);
        return best;
    }

    // With level= only that level is tried; otherwise levels 1 to kLastLevel are tried in turn.
    // The answer is the first level where every group has an answer, every minimum without rows
    // holds, and the used CP fits the available CP.
    TBrute Solve() const {
        const std::int32_t first = goal_.Level > 0 ? goal_.Level : 1;
        const std::int32_t last = goal_.Level > 0 ? goal_.Level : kLastLevel;
        bool possible = false;
        std::string lastCode;
        for (std::int32_t level = first; level <= last; ++level) {
            TValues values = start_;
            std::vector<bool> impossibleGroup;
            // Each group is solved on its own and its best rows are merged into the start values.
            // An unsolvable group leaves its rows at the start.
            for (const auto& group : groups_) {
                const std::optional<TValues> found = GroupAt(group, level);
                impossibleGroup.push_back(!found);
                if (found) {
                    for (const std::size_t row : group)
                        values[row] = (*found)[row];
                }
            }
            std::string code;
            // The code names the first failing minimum in goal order. Minima without rows are
            // judged directly at the merged values, and the others by their group's result.
            for (std::size_t index = 0; index < goal_.Minimums.size() && code.empty(); ++index) {
                const auto& rows = rowsOf_[index];
                const bool impossible =
                    rows.empty()
                        ? Shown(goal_.Minimums[index].Figure, race_, cls_, level, values) < goal_.Minimums[index].Value
                        : impossibleGroup[static_cast<std::size_t>(std::find(groups_.begin(), groups_.end(), rows) -
                                                                   groups_.begin())];
                if (impossible) code = std::string(GoalFigureName(goal_.Minimums[index].Figure));
            }
            // If no level works and no level met every minimum, the code is the one from the last
            // level tried.
            lastCode = code;
            if (!code.empty()) continue;
            // This level met every minimum, so a final miss can only be "cp".
            possible = true;
            const TCPFigures cp = CPFigures(race_, level, AsPlan(values));
            if (cp.UsedTotal <= cp.Available) {
                TBrute brute{true, level, values, ""};
                // With max=, the allocation found is then raised as far as the CP and minima
                // allow.
                if (goal_.Raise) brute.Values = Raised(level, values);
                return brute;
            }
        }
        return {false, 0, {}, possible ? "cp" : lastCode};
    }

    // Every combination of the raised figure's rows from the allocation up.
    TValues Raised(std::int32_t level, const TValues& allocation) const {
        // The walk starts from the allocation itself, which is its first leaf. Each combination
        // that fits the CP and keeps every minimum competes: a larger figure wins, and at an equal
        // figure a smaller CP cost wins. A figure with no rows leaves the allocation unchanged.
        const std::vector<std::size_t> rows = RowsOf(*goal_.Raise, cls_);
        TValues best = allocation;
        std::int64_t bestFigure = Shown(*goal_.Raise, race_, cls_, level, allocation);
        std::int32_t bestCost = CPFigures(race_, level, AsPlan(allocation)).UsedTotal;
        TValues values = allocation;
        std::function<void(std::size_t)> walk = [&](std::size_t at) {
            if (at == rows.size()) {
                const TCPFigures cp = CPFigures(race_, level, AsPlan(values));
                if (cp.UsedTotal > cp.Available) return;
                for (const TGoalMinimum& m : goal_.Minimums) {
                    if (Shown(m.Figure, race_, cls_, level, values) < m.Value) return;
                }
                const std::int64_t figure = Shown(*goal_.Raise, race_, cls_, level, values);
                if (figure > bestFigure || (figure == bestFigure && cp.UsedTotal < bestCost)) {
                    best = values;
                    bestFigure = figure;
                    bestCost = cp.UsedTotal;
                }
                return;
            }
            const std::size_t row = rows[at];
            for (std::int32_t v = allocation[row]; v <= AttributeRange(race_, row).Max; ++v) {
                values[row] = v;
                walk(at + 1);
            }
            values[row] = allocation[row];
        };
        walk(0);
        return best;
    }

private:
    const TGoal& goal_;
    const TRaceData& race_;
    const TClassData& cls_;
    TValues start_{};
    std::vector<std::vector<std::size_t>> rowsOf_;
    std::vector<std::vector<std::size_t>> groups_;
};

// Compares SolveGoal and one row of SolveGoalTable with the brute force for every race and class.
// They must agree on reaching the goal and on the miss code through GoalMissCode, and give a
// non-empty reason when it is not reached. When it is reached, the level, the values and the
// calculator's own figures for that plan must all match.
void ExpectSolverIsBruteForce(const TGoal& goal, const TData& data) {
    const std::vector<TGoalRow> table = SolveGoalTable(goal, data.Races, data.Classes);
    ASSERT_EQ(table.size(), data.Races.size() * data.Classes.size());
    for (std::size_t r = 0; r < data.Races.size(); ++r) {
        for (std::size_t c = 0; c < data.Classes.size(); ++c) {
            const TRaceData& race = data.Races[r];
            const TClassData& cls = data.Classes[c];
            SCOPED_TRACE(GoalText(goal) + " / " + race.Name + " / " + cls.Name);
            const TBrute brute = TBruteForce(goal, race, cls).Solve();
            const TGoalAnswer answer = SolveGoal(goal, race, cls);
            ASSERT_EQ(answer.Reached(), brute.Reached) << answer.Reason;
            EXPECT_EQ(GoalMissCode(goal, answer.Miss, answer.Minimum), brute.Code) << answer.Reason;
            // Table rows run by race first: race r with class c sits at r × class count + c.
            const TGoalRow& row = table[r * data.Classes.size() + c];
            EXPECT_EQ(GoalMissCode(goal, row.Miss, row.Minimum), brute.Code);
            if (!brute.Reached) {
                EXPECT_NE(answer.Reason, "");
                continue;
            }
            EXPECT_EQ(answer.Level, brute.Level);
            EXPECT_EQ(row.Level, brute.Level);
            for (std::size_t a = 0; a < kAttributeRows; ++a) {
                EXPECT_EQ(answer.Values[a].Value, brute.Values[a]) << kAttributeRowInfo[a].Key;
                EXPECT_EQ(row.Values[a], brute.Values[a]) << kAttributeRowInfo[a].Key;
            }
            // The figures are the calculator's for that plan, and every
            // minimum holds with CP to spare.
            const TPlanFigures shown = PlanFigures({&race, &cls, brute.Level, AsPlan(brute.Values)});
            EXPECT_EQ(answer.Figures, shown);
            EXPECT_EQ(row.Info, shown.Info);
            EXPECT_EQ(row.Experience, shown.Experience);
            EXPECT_EQ(row.CPUsed, shown.CP.UsedTotal);
            EXPECT_EQ(row.CPAvailable, shown.CP.Available);
            EXPECT_GE(shown.CP.Remaining, 0);
            for (const TGoalMinimum& m : goal.Minimums) {
                EXPECT_GE(GoalFigureOf(m.Figure, shown), m.Value) << GoalFigureName(m.Figure);
            }
        }
    }
}

// --- Awkward data -------------------------------------------------------------------

void SetAbility(TAbilityIds& ids, TAbilityValues& values, std::int16_t id, std::int16_t value) {
    ids[0] = id;
    values[0] = value;
}

TData AwkwardData() {
    TData data;
    data.Races.push_back(test::RaceWithRanges("Plain", 40, 52));
    // A negative base: the arrows start at 0, which already costs CP.
    data.Races.push_back(test::RaceWithRanges("Below", -6, 6, -5));
    // HEA's base above its max: no value in range.
    TRaceData inverted = test::RaceWithRanges("Inverted", 40, 50, 10);
    inverted.BaseHea = 60;
    data.Races.push_back(inverted);
    // Encumbrance falls as STR rises.
    TRaceData shrinking = test::RaceWithRanges("Shrinking", 38, 50, 3);
    SetAbility(shrinking.AbilityId, shrinking.AbilityValue, abEncumbrancePct, -150);
    data.Races.push_back(shrinking);
    TRaceData strong = test::RaceWithRanges("Strong", 44, 55, 20);
    SetAbility(strong.AbilityId, strong.AbilityValue, abEncumbrancePct, 30);
    data.Races.push_back(strong);

    // Returns a pointer into the vector, which is valid only until the next push_back may move it.
    // The Kai pointer is used before the next add.
    const auto add = [&data](std::string name, std::int32_t minHP, std::int32_t maxHP, TMagicType type,
                             std::int32_t magicLevel) {
        TClassData cls{};
        cls.Name = std::move(name);
        cls.MinHP = minHP;
        cls.MaxHP = maxHP;
        cls.MagicType = type;
        cls.MagicLevel = magicLevel;
        data.Classes.push_back(cls);
        return &data.Classes.back();
    };
    add("Fighter", 5, 10, mtNone, 0);
    add("Backwards", 12, 4, mtNone, 0);  // MinHP above MaxHP: the average is 0
    add("Druid", 3, 6, mtDruid, 3);
    add("Mage", 2, 4, mtMage, 2);
    add("Bard", 4, 7, mtBard, 1);
    add("Priest", 4, 8, mtPriest, 0);
    TClassData* kai = add("Kai", 6, 9, mtKai, 0);
    SetAbility(kai->AbilityId, kai->AbilityValue, abManaBonus, 3);
    add("Shade", -3, -1, mtNone, 0);  // hit points that fall with the level
    // Figures large enough to wrap around 32 bits, and a regeneration that
    // falls as its attribute rises: no shortcut may assume they rise.
    add("Colossus", 3'000'000, 3'000'005, mtMage, 400'000);
    add("Withered", 2, 5, mtDruid, -5);
    return data;
}

// Each goal is checked for every awkward race and class, across level searches, fixed levels and
// max= goals.
TEST(GoalSolverTest, EqualsBruteForceOnAwkwardData) {
    const TData data = AwkwardData();
    for (const char* text : {
             "hp_average>=300",
             "hp_low>=200,STR>=45",
             "hp_high>=25",
             "regeneration>=4",
             "regeneration>=-10,level=200",
             "regeneration>=-10,INT>=45,level=60",
             "regeneration>=6,INT>=48",
             "regeneration>=5,WIL>=50,INT>=41",
             "mana_kai>=20",
             "encumbrance>=2100,light>=350",
             "encumbrance>=-1000,STR>=45",
             "heavy>=-900,medium>=-500",
             "hp_average>=1",
             "hp_average>=0,HEA>=51",
             "STR>=52,INT>=52,WIL>=52,AGL>=52,HEA>=52,CHA>=52,level=1",
             "STR>=60",
             "AGL>=3,CHA>=-2",
             "hp_high>=400,level=20,max=regeneration",
             "regeneration>=3,level=30,max=hp_average",
             "STR>=41,level=10,max=STR",
             "HEA>=0,level=5,max=encumbrance",
             "mana_kai>=4,level=7,max=mana_kai",
         }) {
        ExpectSolverIsBruteForce(Goal(text), data);
    }
}

// The sample data is read from its folder, and a load fault fails the test through Load.
TEST(GoalSolverTest, EqualsBruteForceOnTheSampleData) {
    const TData data = Load(EXPCALC_EXAMPLES_DIR);
    for (const char* text : {
             // A druid's INT and WIL tried in pairs over whole ranges: one
             // level here; the level search is the awkward data's.
             "hp_average>=1500,regeneration>=8,level=150",
             "hp_average>=1500,WIL>=60",
             "encumbrance>=4000,hp_low>=900",
             "regeneration>=12,level=100,max=hp_average",
             "hp_average>=3000",
         }) {
        ExpectSolverIsBruteForce(Goal(text), data);
    }
}

TEST(GoalSolverTest, SaysWhyInWords) {
    const TData data = AwkwardData();
    // Race and Class are indices into AwkwardData: races 0 Plain, 2 Inverted and 3 Shrinking;
    // classes 0 Fighter, 1 Backwards and 6 Kai.
    const struct {
        const char* Goal;
        std::size_t Race;
        std::size_t Class;
        const char* Reason;
    } cases[] = {
        {"hp_average>=3000", 0, 0, "hp_average 3,000 needs HEA 160 at level 200; Plain's max is 52"},
        {"STR>=52,INT>=52,WIL>=52,AGL>=52,HEA>=52,CHA>=52,level=1", 0, 0, "84 CP short at level 1"},
        {"HEA>=45", 2, 0, "HEA 45 needs HEA; Inverted's HEA has no value (base 60 above max 50)"},
        {"encumbrance>=-1000,STR>=45", 3, 0,
         "encumbrance -1,000 cannot be met together with the other minimums on STR at level 200"},
        {"mana_kai>=500", 0, 6, "mana_kai 500 cannot be met at level 200: it is 202 whatever the attributes"},
        {"hp_average>=1", 0, 1, "hp_average 1 cannot be met with any HEA at level 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Goal);
        const TGoalAnswer answer = SolveGoal(Goal(c.Goal), data.Races[c.Race], data.Classes[c.Class]);
        EXPECT_FALSE(answer.Reached());
        EXPECT_EQ(answer.Reason, c.Reason);
    }
}

TEST(GoalSolverTest, ReadsGoalsAndNamesTheFaultyTerm) {
    // Spaces around terms and around >= are skipped and a leading + is read. GoalText then writes
    // a goal that reads back the same.
    const TGoalRead read = ReadGoal(" hp_average>=3000, regeneration >= +10,STR>=70,level=50,max=light ");
    ASSERT_EQ(read.Error, "");
    const TGoal expected{{{TGoalFigure::HPAverage, 3000}, {TGoalFigure::Regeneration, 10}, {TGoalFigure::Str, 70}},
                         50,
                         TGoalFigure::Light};
    EXPECT_EQ(read.Goal, expected);
    EXPECT_EQ(ReadGoal(GoalText(expected)).Goal, expected);

    // A null Error requires only that some error is given, not its wording. Every fault must leave
    // the minimums empty.
    const struct {
        const char* Text;
        const char* Error;
    } faults[] = {
        {"hp>=30",
         "unknown name \"hp\" in \"hp>=30\"; names are STR, INT, WIL, AGL, HEA, CHA, hp_low, hp_high, "
         "hp_average, mana_kai, regeneration, encumbrance, light, medium, heavy"},
        {"str>=3", nullptr},
        {"STR>=x", "no whole number after \">=\" in \"STR>=x\""},
        {"STR>=99999999999999999999", "no whole number after \">=\" in \"STR>=99999999999999999999\""},
        {"STR>=1,,HEA>=2", "an empty term in \"STR>=1,,HEA>=2\""},
        {"", "an empty term in \"\""},
        {"level=201,STR>=1", "the level must be 1 to 200 in \"level=201\""},
        {"level=0,STR>=1", "the level must be 1 to 200 in \"level=0\""},
        {"STR>=1,level=3,level=4", "a second level in \"level=4\""},
        {"STR>=1,max=hp", nullptr},
        {"STR>=1,max=STR", "max= needs a level, such as level=50"},
        {"level=3", "the goal names no minimum, such as hp_average>=3000"},
        {"STR=5", "cannot read \"STR=5\"; write NAME>=NUMBER, level=N or max=NAME"},
        {"STR<=5", "cannot read \"STR<=5\"; write NAME>=NUMBER, level=N or max=NAME"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.Text);
        const TGoalRead bad = ReadGoal(fault.Text);
        EXPECT_NE(bad.Error, "");
        EXPECT_TRUE(bad.Goal.Minimums.empty());
        if (fault.Error != nullptr) {
            EXPECT_EQ(bad.Error, fault.Error);
        }
    }
}

TEST(GoalSolverTest, CsvHasOneLinePerRaceAndClass) {
    // Three races and two classes (Fighter, Backwards) give six lines. The first race's name holds
    // a comma and quotes, so its field is quoted with the quotes doubled. Lines end in CRLF, and
    // an unreached pair leaves every figure blank with the miss code in the last column.
    TData data = AwkwardData();
    data.Races.resize(3);
    data.Races[0].Name = "Plain, \"old\"";
    data.Races[0].Chart = 100;
    data.Classes.resize(2);
    const TGoal goal = Goal("hp_average>=60,HEA>=45");
    const std::string csv = GoalCsv(goal, SolveGoalTable(goal, data.Races, data.Classes), data.Races, data.Classes);
    // The hp_average of 63 is the mean of the level-4 ends, 53 and 73.
    const std::string expected =
        "race,class,level,experience,STR,INT,WIL,AGL,HEA,CHA,cp_used,cp_available,hp_low,hp_high,hp_average,"
        "mana_kai,regeneration,encumbrance,unreachable\r\n"
        // HEA 45 costs 5 CP; at level 4 the ends are 53 and 73.
        "\"Plain, \"\"old\"\"\",Fighter,4," +
        std::to_string(ExperienceAtLevel(0, 4)) +
        ",40,40,40,40,45,40,5,30,53,73,63,0,0,1920,\r\n"
        "\"Plain, \"\"old\"\"\",Backwards,,,,,,,,,,,,,,,,,hp_average\r\n"
        "Below,Fighter,,,,,,,,,,,,,,,,,hp_average\r\n"
        "Below,Backwards,,,,,,,,,,,,,,,,,hp_average\r\n"
        "Inverted,Fighter,,,,,,,,,,,,,,,,,hp_average\r\n"
        "Inverted,Backwards,,,,,,,,,,,,,,,,,hp_average\r\n";
    EXPECT_EQ(csv, expected);
}

}  // namespace
}  // namespace expcalc
