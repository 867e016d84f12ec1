// The comparison of one plan across every race and class: each row the
// figures of the plan with that race and class, and the CSV made of them.
// (The window test checks rows against the calculator itself.)

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/data_folder.h"
#include "rules/character_points.h"
#include "rules/chart_csv.h"
#include "rules/experience.h"
#include "rules/plan_comparison.h"

namespace expcalc {
namespace {

struct TData {
    std::vector<TRaceData> Races;
    std::vector<TClassData> Classes;
};

TData Load(const std::filesystem::path& folder) {
    TDataFolder data = LoadDataFolder(folder);
    EXPECT_TRUE(data.Loaded()) << data.Fault;
    return {std::move(data.Races.records), std::move(data.Classes.records)};
}

TAttributeValues Values(std::initializer_list<std::int32_t> values, std::int16_t position) {
    TAttributeValues result;
    std::size_t row = 0;
    for (const std::int32_t value : values) {
        result[row++] = {value, position};
    }
    return result;
}

// One amount from the chart carried only up to its level must be the
// chart's, for every level and for the edges of the chart's domain.
TEST(ExperienceAtLevelTest, EqualsTheChartAtEveryLevel) {
    for (const std::int32_t adjust : {-100, -170, -1, 0, 10, 150, 999, kMaxChartAdjust, kMaxChartAdjust + 5}) {
        SCOPED_TRACE(adjust);
        const TChartRows chart = ChartRows(adjust);
        for (std::int32_t level = 1; level <= kLastLevel; ++level) {
            ASSERT_EQ(ExperienceAtLevel(adjust, level), chart[static_cast<std::size_t>(level) - 1].Experience)
                << "level " << level;
        }
        EXPECT_EQ(ExperienceAtLevel(adjust, 0), 0);
        EXPECT_EQ(ExperienceAtLevel(adjust, kLastLevel + 1), 0);
    }
}

// Races outer, classes inner; each row what the plan figures say of the
// plan after the race choice, with the experience of the whole chart.
void ExpectRowsArePlanFigures(const TData& data, const TCharacterPlan& plan) {
    const TPlanComparison comparison = ComparePlan(plan, data.Races, data.Classes);
    ASSERT_EQ(comparison.Rows.size(), data.Races.size() * data.Classes.size());
    for (std::size_t index = 0; index < comparison.Rows.size(); ++index) {
        const TComparisonRow& row = comparison.Rows[index];
        const std::size_t race = index / data.Classes.size();
        const std::size_t cls = index % data.Classes.size();
        SCOPED_TRACE(data.Races[race].Name + " / " + data.Classes[cls].Name);
        ASSERT_EQ(row.Race, static_cast<std::int32_t>(race));
        ASSERT_EQ(row.Class, static_cast<std::int32_t>(cls));
        const TAttributeValues values = ValuesAfterRaceChoice(*plan.Race, data.Races[race], plan.Attributes);
        const TCharacterPlan chosen{&data.Races[race], &data.Classes[cls], plan.Level, values};
        const TPlanFigures expected = PlanFigures(chosen);
        EXPECT_EQ(comparison.Figures(index), expected);
        const TChartRows chart = ChartRows(expected.ChartAdjust);
        EXPECT_EQ(row.ExperienceAtLevel, chart[static_cast<std::size_t>(plan.Level) - 1].Experience);
        const std::int32_t required = expected.CP.LevelRequired;
        if (required <= kLastLevel) {
            EXPECT_EQ(row.ExperienceAtLevelRequired, chart[static_cast<std::size_t>(required) - 1].Experience);
        } else {
            EXPECT_FALSE(row.ExperienceAtLevelRequired.has_value());
        }
        const TPlanSelection selection = comparison.Selection(index);
        EXPECT_EQ(selection.Race, row.Race);
        EXPECT_EQ(selection.Class, row.Class);
        EXPECT_EQ(selection.Attributes, values);
    }
}

TEST(PlanComparisonTest, RowsAreThePlanWithEachRaceAndClass) {
    const TData samples = Load(EXPCALC_EXAMPLES_DIR);
    const TData awkward = Load(EXPCALC_RULES_FIXTURES "/compare_awkward");
    const struct {
        const char* Name;
        const TData& Data;
        std::size_t Race, Class;
        std::int32_t Level;
        TAttributeValues Values;
    } cases[] = {
        {"samples, all at the first base", samples, 0, 0, 1, Values({40, 40, 40, 40, 40, 40}, 40)},
        {"samples, strong and quick at 30", samples, 0, 3, 30, Values({95, 40, 40, 35, 70, 40}, 40)},
        {"samples, last race at 200", samples, 7, 11, 200, Values({60, 60, 60, 60, 60, 60}, 60)},
        {"awkward, from a negative base", awkward, 1, 1, 12, Values({-10, 55, 90, 120, 30, -5}, 30)},
        {"awkward, beyond the chart", awkward, 2, 2, 200, Values({2500, 2500, 2500, 2500, 2500, 2500}, 2500)},
        {"awkward, low values", awkward, 0, 2, 5, Values({0, 0, 0, 0, 0, 0}, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRowsArePlanFigures(c.Data, {&c.Data.Races[c.Race], &c.Data.Classes[c.Class], c.Level, c.Values});
    }
}

TEST(PlanComparisonTest, RaceChoiceMovesValuesIntoTheRaceRange) {
    const TData awkward = Load(EXPCALC_RULES_FIXTURES "/compare_awkward");
    // On Plainfolk (40..100 everywhere), STR 95 and AGL 35 as typed.
    const TCharacterPlan plan{&awkward.Races[0], &awkward.Classes[0], 10, Values({95, 40, 40, 35, 40, 40}, 40)};
    const TPlanComparison comparison = ComparePlan(plan, awkward.Races, awkward.Classes);
    const std::size_t classes = awkward.Classes.size();
    // Plainfolk itself: AGL 35 lies below its base and comes up to it.
    EXPECT_EQ(comparison.MovedText(0), "AGL 35>40");
    // Frostling: STR 95 above its max 60, AGL 35 below its base 50; the
    // values left at Plainfolk's base 40 follow to Frostling's bases (WIL
    // 20, HEA 30, CHA -5), except INT, whose range holds no value (55 > 45).
    EXPECT_EQ(comparison.MovedText(classes), "STR 95>60;WIL 40>20;AGL 35>50;HEA 40>30;CHA 40>-5");
    EXPECT_EQ(comparison.Races[1].Values[1], (TAttributeValue{40, 40}));
    EXPECT_TRUE(comparison.HasMoves(classes));
    // Titan: STR 95 up to its base 100; AGL 35 lies inside 10..3000 and
    // stays; the rest follow the base down to 10.
    EXPECT_EQ(comparison.MovedText(2 * classes), "STR 95>100;INT 40>10;WIL 40>10;HEA 40>10;CHA 40>10");
}

TEST(PlanComparisonTest, WithoutARaceThereAreNoRows) {
    const TData samples = Load(EXPCALC_EXAMPLES_DIR);
    EXPECT_TRUE(ComparePlan({}, samples.Races, samples.Classes).Rows.empty());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(ComparisonCsvTest, HeadingFieldsAndEmptyValues) {
    const TData awkward = Load(EXPCALC_RULES_FIXTURES "/compare_awkward");
    const TCharacterPlan plan{&awkward.Races[2], &awkward.Classes[0], 7, Values({2500, 10, 10, 10, 10, 10}, 10)};
    const TPlanComparison comparison = ComparePlan(plan, awkward.Races, awkward.Classes);
    const std::vector<std::string> lines = Lines(ComparisonCsv(comparison, awkward.Races, awkward.Classes));
    ASSERT_EQ(lines.size(), 1 + 9U);
    EXPECT_EQ(lines[0],
              "race,class,total_percent,moved,cp_used,level_required,cp_available,cp_remaining,experience_at_level,"
              "experience_at_level_required,hp_low,hp_high,hp_average,mana_kai,encumbrance");
    // Plainfolk with Fighter: STR 2500 comes down to 100, the rest up to 40.
    const TPlanFigures plain = comparison.Figures(0);
    std::ostringstream expected;
    expected << "Plainfolk,Fighter,100,STR 2500>100;INT 10>40;WIL 10>40;AGL 10>40;HEA 10>40;CHA 10>40,"
             << plain.CP.UsedTotal << ',' << plain.CP.LevelRequired << ',' << plain.CP.Available << ','
             << plain.CP.Remaining << ',' << ExperienceAtLevel(0, 7) << ','
             << ExperienceAtLevel(0, plain.CP.LevelRequired) << ',' << plain.Info.HPLow << ',' << plain.Info.HPHigh
             << ',' << plain.Info.HPAverage << ',' << plain.Info.ManaKai << ',' << plain.Info.Encumbrance.Total;
    EXPECT_EQ(lines[1], expected.str());
    EXPECT_EQ(plain.CP.UsedTotal, CPCost(40, 100));
    // The titan keeps STR 2500: far beyond what level 200 pays for, so the
    // experience at "Level Required" is an empty field, and its name is
    // quoted.
    const TPlanFigures titan = comparison.Figures(6);
    ASSERT_GT(titan.CP.LevelRequired, kLastLevel);
    std::ostringstream titanLine;
    titanLine << "\"Titan, \"\"Old\"\"\",Fighter,170,," << titan.CP.UsedTotal << ',' << titan.CP.LevelRequired << ','
              << titan.CP.Available << ',' << titan.CP.Remaining << ',' << ExperienceAtLevel(70, 7) << ",,";
    EXPECT_EQ(lines[7].substr(0, titanLine.str().size()), titanLine.str());
}

}  // namespace
}  // namespace expcalc
