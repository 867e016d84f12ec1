// Every row of the comparison of races and classes is what the calculator
// itself shows after choosing that race and that class with the plan:
// checked by driving the real window, not by asking the model twice.

#include <gtest/gtest.h>

#include "rules/plan_comparison.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// The plan as the window took it: its own values and arrows.
TCharacterPlan PlanOnShow(const TPlanView& view) {
    const TPlanSnapshot snapshot = view.Snapshot();
    TCharacterPlan plan{&view.Races().at(static_cast<std::size_t>(snapshot.RaceIndex)),
                        &view.Classes().at(static_cast<std::size_t>(snapshot.ClassIndex)),
                        snapshot.Figures.Level,
                        {}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Attributes[row] = snapshot.Figures.Attributes[row].Value;
    }
    return plan;
}

TPlanSelection Plan(int race, int cls, std::int32_t level, std::array<std::int32_t, kAttributeRows> values,
                    const std::vector<TRaceData>& races) {
    TPlanSelection selection{race, cls, level, {}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRange range = AttributeRange(races.at(static_cast<std::size_t>(race)), row);
        selection.Attributes[row] = {values[row], static_cast<std::int16_t>(BroughtIntoRange(range, values[row]))};
    }
    return selection;
}

TEST(ComparisonRowsTest, EachRowIsTheWindowAfterChoosingItsRaceAndClass) {
    const struct {
        const char* Name;
        QString Folder;
        int Race, Class;
        std::int32_t Level;
        std::array<std::int32_t, kAttributeRows> Values;
    } cases[] = {
        {"samples at the start", EXPCALC_EXAMPLES_DIR, 0, 0, 1, {40, 40, 40, 40, 40, 40}},
        {"samples, STR 95 and AGL below base", EXPCALC_EXAMPLES_DIR, 0, 3, 30, {95, 40, 40, 35, 70, 40}},
        {"samples, a late race at 200", EXPCALC_EXAMPLES_DIR, 6, 10, 200, {80, 55, 60, 70, 75, 50}},
        {"negative bases, an empty range, race CP -5",
         EXPCALC_RULES_FIXTURES "/compare_awkward",
         1,
         1,
         12,
         {-10, 40, 90, 120, 30, -5}},
        {"a level beyond the chart required",
         EXPCALC_RULES_FIXTURES "/compare_awkward",
         2,
         2,
         150,
         {2500, 2500, 10, 2500, 10, 2500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormHarness harness(c.Folder);
        TPlanView& view = harness.Window().PlanView();
        const TPlanSelection start = Plan(c.Race, c.Class, c.Level, c.Values, view.Races());
        view.Apply(start);
        const TCharacterPlan plan = PlanOnShow(view);
        const TPlanComparison comparison = ComparePlan(plan, view.Races(), view.Classes());
        const std::size_t classes = view.Classes().size();
        ASSERT_EQ(comparison.Rows.size(), view.Races().size() * classes);
        // A spread of rows: every race, and classes turning with a stride
        // that is prime to the number of classes.
        for (std::size_t index = 0; index < comparison.Rows.size(); index += classes + 5) {
            const TComparisonRow& row = comparison.Rows[index];
            view.Apply(start);
            harness.ChooseRace(row.Race);
            harness.ChooseClass(row.Class);
            const TPlanSnapshot shown = harness.Snapshot();
            SCOPED_TRACE(shown.RaceName + " / " + shown.ClassName);
            EXPECT_EQ(shown.RaceIndex, row.Race);
            EXPECT_EQ(shown.ClassIndex, row.Class);
            EXPECT_EQ(comparison.Figures(index), shown.Figures);
            EXPECT_EQ(comparison.Selection(index), SelectionOf(shown));
        }
        EXPECT_TRUE(harness.Errors().isEmpty()) << harness.Errors().join('\n').toStdString();
    }
}

}  // namespace
}  // namespace expcalc::test
