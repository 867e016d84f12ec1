// Choosing a race or a class, with another level than 1 selected.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "character_points.h"
#include "form_harness.h"

namespace expcalc::test {
namespace {

bool RowInView(const QTreeWidget* list, const QTreeWidgetItem* row) {
    return list->viewport()->rect().intersects(list->visualItemRect(row));
}

TEST(RaceAndClassChoice, KeepTheLevelAndTheUsedColumnOfThePreviousRace) {
    TFormHarness h("basic");
    TTExpCalcForm& form = h.Form();
    h.ClickLevel(37);
    h.TypeInto(0, "55");  // 20 CP against the Lowlander base 40
    ASSERT_EQ(h.Text(4), "20");
    ASSERT_EQ(h.Text(28), QString::number(50 + CPForLevel(37)));

    h.ChooseRace(1);  // Highlander: chart 110, CP 80, ranges that hold every value
    EXPECT_EQ(h.SelectedLevel(), 37);
    EXPECT_EQ(form.ListView1->currentItem(), h.SelectedRow());
    EXPECT_TRUE(RowInView(form.ListView1, h.SelectedRow()));
    EXPECT_EQ(form.CurrentLevel, 37);
    EXPECT_EQ(h.Text(28), QString::number(80 + CPForLevel(37)));
    EXPECT_EQ(h.Text(29), QString::number(80 + CPForLevel(37) - 20));
    EXPECT_EQ(form.Label3->text(), "110 %");
    EXPECT_EQ(form.Label18->text(), "210 %");
    // The new race's limits...
    EXPECT_EQ(h.Text(1), "30");
    EXPECT_EQ(h.Text(2), "120");
    EXPECT_EQ(h.Text(25), QString::number(30 + 35 + 25 + 38 + 20 + 10));
    EXPECT_EQ(form.UpDown[0]->Min(), 30);
    // ...while the values, their costs and the level required stay as reckoned.
    EXPECT_EQ(h.Current(0)->text(), "55");
    EXPECT_EQ(h.Current(1)->text(), "40");
    EXPECT_EQ(h.Text(4), "20");
    EXPECT_EQ(h.Text(8), "0");
    EXPECT_EQ(h.Text(26), "20");
    EXPECT_EQ(h.Text(27), "1");

    // A row costs from the new base once it changes again.
    h.TypeInto(0, "55");
    EXPECT_EQ(h.Text(4), "45");
    EXPECT_EQ(h.Text(26), "45");

    // The class changes the labels and the chart, nothing on the "CP's" page.
    QStringList cpPage;
    for (int n = 1; n <= 29; ++n) {
        cpPage << h.Text(n);
    }
    h.ChooseClass(1);
    EXPECT_EQ(form.Label4->text(), "95 %");
    EXPECT_EQ(form.Label18->text(), "205 %");
    EXPECT_EQ(h.SelectedLevel(), 37);
    EXPECT_TRUE(RowInView(form.ListView1, h.SelectedRow()));
    for (int n = 1; n <= 29; ++n) {
        EXPECT_EQ(h.Text(n), cpPage[n - 1]) << "Edit" << n;
    }
}

TEST(RaceAndClassChoice, ValueOutsideTheNewRangeIsKept) {
    TFormHarness h("basic");
    TTExpCalcForm& form = h.Form();
    h.TypeInto(0, "95");  // Lowlander allows up to 100
    h.ChooseRace(2);      // Spellborn: STR 20..80
    EXPECT_EQ(form.UpDown[0]->Position(), 95);
    EXPECT_EQ(h.Current(0)->text(), "95");
    h.ClickArrow(0, true);  // 96 lies outside 20..80: refused
    EXPECT_EQ(form.UpDown[0]->Position(), 95);
    h.ClickArrow(0, false);  // and so does 94
    EXPECT_EQ(form.UpDown[0]->Position(), 95);
    EXPECT_EQ(h.Text(4), QString::number(CPCost(40, 95)));  // still the Lowlander cost
}

TEST(RaceAndClassChoice, RebuildRunsTheRowSelectionBeforeTheRestOfTheChart) {
    TFormHarness h("basic");
    TTExpCalcForm& form = h.Form();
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
