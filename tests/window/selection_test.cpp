// Choosing a race or a class, with another level than 1 selected.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "rules/character_plan.h"
#include "rules/character_points.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

bool RowInView(const QTreeWidget* list, const QTreeWidgetItem* row) {
    return list->viewport()->rect().intersects(list->visualItemRect(row));
}

TEST(RaceAndClassChoice, KeepTheLevelAndCostEveryRowFromTheNewBase) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    h.ClickLevel(37);
    h.TypeInto(0, "55");  // 20 CP against the Lowlander base 40
    ASSERT_EQ(h.Text(4), "20");
    ASSERT_EQ(h.Text(28), QString::number(50 + CPForLevel(37)));

    h.ChooseRace(1);  // Highlander: chart 110, CP 80, ranges that hold every value
    EXPECT_EQ(h.SelectedLevel(), 37);
    EXPECT_EQ(form.ListView1->currentItem(), h.SelectedRow());
    EXPECT_TRUE(RowInView(form.ListView1, h.SelectedRow()));
    EXPECT_EQ(h.Snapshot().Figures.Level, 37);
    EXPECT_EQ(form.Label3->text(), "110 %");
    EXPECT_EQ(form.Label18->text(), "210 %");
    // The new race's limits...
    EXPECT_EQ(h.Text(1), "30");
    EXPECT_EQ(h.Text(2), "120");
    EXPECT_EQ(h.Text(25), QString::number(30 + 35 + 25 + 38 + 20 + 10));
    EXPECT_EQ(form.UpDown[0]->Min(), 30);
    // ...keep the value the user moved, take the untouched ones along with
    // the base, and every row costs from the new base at once.
    EXPECT_EQ(h.Current(0)->text(), "55");
    EXPECT_EQ(h.Current(1)->text(), "35");
    const std::int32_t used[] = {CPCost(30, 55), 0, 0, 0, 0, 0};
    std::int32_t total = 0;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        EXPECT_EQ(h.Text(AttributeEdits(row).Used), QString::number(used[row])) << row;
        total += used[row];
    }
    EXPECT_EQ(used[0], 45);
    EXPECT_EQ(h.Text(26), QString::number(total));
    EXPECT_EQ(h.Text(27), QString::number(LevelForCP(total, 80)));
    EXPECT_EQ(h.Text(28), QString::number(80 + CPForLevel(37)));
    EXPECT_EQ(h.Text(29), QString::number(80 + CPForLevel(37) - total));

    // The class changes the labels and the chart, nothing on the "CP's" page.
    QStringList cpPage;
    for (int n = 1; n <= kCPRemainingEdit; ++n) {
        cpPage << h.Text(n);
    }
    h.ChooseClass(1);
    EXPECT_EQ(form.Label4->text(), "95 %");
    EXPECT_EQ(form.Label18->text(), "205 %");
    EXPECT_EQ(h.SelectedLevel(), 37);
    EXPECT_TRUE(RowInView(form.ListView1, h.SelectedRow()));
    for (int n = 1; n <= kCPRemainingEdit; ++n) {
        EXPECT_EQ(h.Text(n), cpPage[n - 1]) << "Edit" << n;
    }
}

TEST(RaceAndClassChoice, SampleRaceChangeCostsFromTheNewBase) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_EQ(h.Form().ComboBox1->itemText(0), "Human");
    ASSERT_EQ(h.Form().ComboBox1->itemText(5), QString::fromUtf8("\xC3\x98rnfolk"));
    h.TypeInto(0, "55");
    ASSERT_EQ(h.Text(4), "20");
    h.ChooseRace(5);  // STR base 30, every other base at 40 or above
    EXPECT_EQ(h.Text(4), "45");
    EXPECT_EQ(h.Text(26), "45");
    EXPECT_EQ(h.Text(27), QString::number(LevelForCP(45, 40)));
    EXPECT_EQ(h.Text(28), "40");
    EXPECT_EQ(h.Text(29), "-5");
    // AGL 40 lay at the old base: it goes to the new base 50, costing nothing.
    EXPECT_EQ(h.Current(3)->text(), "50");
    EXPECT_EQ(h.Text(16), "0");
}

// A fresh plan stays fresh across race choices: every value still at the
// base follows it, up or down, so nothing is spent before the user sets a
// value; a value the user moved stays where the new range allows.
TEST(RaceAndClassChoice, UntouchedValuesFollowTheBase) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_EQ(h.Form().ComboBox1->itemText(1), "Stonekin");
    h.ChooseRace(1);  // bases 50, 30, 45, 25, 50, 20 against Human's 40s; CP 30
    const char* bases[] = {"50", "30", "45", "25", "50", "20"};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        EXPECT_EQ(h.Current(static_cast<int>(row))->text(), bases[row]) << row;
        EXPECT_EQ(h.Text(AttributeEdits(row).Used), "0") << row;
    }
    EXPECT_EQ(h.Text(26), "0");
    EXPECT_EQ(h.Text(27), "1");
    EXPECT_EQ(h.Text(28), "30");
    EXPECT_EQ(h.Text(29), "30");

    h.TypeInto(1, "45");  // INT moved away from the base 30
    h.ChooseRace(0);      // Human: 40..100 everywhere
    EXPECT_EQ(h.Current(1)->text(), "45");
    EXPECT_EQ(h.Text(8), QString::number(CPCost(40, 45)));
    for (const int row : {0, 2, 3, 4, 5}) {
        EXPECT_EQ(h.Current(row)->text(), "40") << row;
    }
    EXPECT_EQ(h.Text(26), QString::number(CPCost(40, 45)));
}

// A value the new race cannot have goes to the nearest end of its range,
// from where both arrows step again.
TEST(RaceAndClassChoice, ValueOutsideTheNewRangeGoesToItsNearestEnd) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    h.TypeInto(0, "95");  // Lowlander allows up to 100
    h.ChooseRace(2);      // Spellborn: STR 20..80
    EXPECT_EQ(form.UpDown[0]->Position(), 80);
    EXPECT_EQ(h.Current(0)->text(), "80");
    EXPECT_EQ(h.Text(4), QString::number(CPCost(20, 80)));
    h.ClickArrow(0, true);  // 81 lies outside 20..80: refused
    EXPECT_EQ(form.UpDown[0]->Position(), 80);
    h.ClickArrow(0, false);
    EXPECT_EQ(form.UpDown[0]->Position(), 79);
    EXPECT_EQ(h.Text(4), QString::number(CPCost(20, 79)));
    h.ClickArrow(0, true);
    EXPECT_EQ(form.UpDown[0]->Position(), 80);
}

// A value typed above the old maximum: the arrows held the maximum while the
// typed value was costed. A race whose range takes the typed value moves the
// arrows to it; one whose maximum is the arrows' value shows that value.
TEST(RaceAndClassChoice, TypedValueAboveTheMaximumFollowsTheNewRange) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    h.TypeInto(0, "110");  // Lowlander STR 40..100: arrows stay at the last value in range
    ASSERT_EQ(form.UpDown[0]->Position(), 40);
    h.ChooseRace(1);  // Highlander STR 30..120
    EXPECT_EQ(form.UpDown[0]->Position(), 110);
    EXPECT_EQ(h.Current(0)->text(), "110");
    EXPECT_EQ(h.Text(4), QString::number(CPCost(30, 110)));
    EXPECT_EQ(h.Snapshot().Figures.Attributes[0].Value, (TAttributeValue{110, 110}));
}

TEST(RaceAndClassChoice, RebuildRunsTheRowSelectionBeforeTheRestOfTheChart) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    h.ClickLevel(50);
    int rowsWhenSelected = -1;
    QObject::connect(form.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&](const QItemSelection& selected, const QItemSelection&) {
                         if (!selected.isEmpty()) {
                             rowsWhenSelected = form.ListView1->topLevelItemCount();
                         }
                     });
    h.ChooseClass(1);
    EXPECT_EQ(rowsWhenSelected, 50);
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 200);
    EXPECT_EQ(h.SelectedLevel(), 50);
}

}  // namespace
}  // namespace expcalc::test
