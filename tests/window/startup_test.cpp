// What the window shows once it has opened on good data.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "rules/character_points.h"
#include "rules/derived_stats.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

TEST(StartUp, FirstRaceAndClassAtLevelOneWithEveryRowAtItsBase) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    EXPECT_TRUE(h.Errors().isEmpty());

    EXPECT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.ComboBox1->currentText(), "Lowlander");
    EXPECT_EQ(form.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(form.Label3->text(), "0 %");
    EXPECT_EQ(form.Label4->text(), "100 %");
    EXPECT_EQ(form.Label18->text(), "100 %");

    EXPECT_EQ(form.ListView1->topLevelItemCount(), 200);
    EXPECT_EQ(h.SelectedLevel(), 1);
    EXPECT_EQ(form.ListView1->currentItem(), form.ListView1->topLevelItem(0));
    EXPECT_EQ(h.Snapshot().Figures.Level, 1);
    EXPECT_EQ(h.Snapshot().Figures.CP.Available, 50);

    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(h.Text(1 + 4 * row), "40") << row;                  // Base
        EXPECT_EQ(h.Text(2 + 4 * row), "100") << row;                 // Max
        EXPECT_EQ(h.Text(AttributeEdits(row).Current), "40") << row;  // Current, moved from 0 to the base
        EXPECT_EQ(form.UpDown[static_cast<std::size_t>(row)]->Position(), 40) << row;
        EXPECT_EQ(h.Text(AttributeEdits(row).Used), "0") << row;  // Used
    }
    EXPECT_EQ(h.Text(25), "240");
    EXPECT_EQ(h.Text(26), "0");
    EXPECT_EQ(h.Text(27), "1");
    EXPECT_EQ(h.Text(28), "50");
    EXPECT_EQ(h.Text(29), "50");

    // Level 1 with every attribute at 40.
    const TClassData fighter = h.Classes()[0];  // a copy: Classes() returns a new vector
    const std::int32_t low = CalcMinHP(1, fighter.MinHP, fighter.MaxHP, 40);
    const std::int32_t high = CalcMaxHP(1, fighter.MinHP, fighter.MaxHP, 40);
    EXPECT_EQ(h.Text(30), QString::number(low));
    EXPECT_EQ(h.Text(31), QString::number(high));
    EXPECT_EQ(h.Text(32), QString::number(CalcHPAverage(low, high)));
    EXPECT_EQ(h.Text(33), "0");  // a fighter has no magic
    EXPECT_EQ(h.Text(34), "0");
    EXPECT_EQ(h.Text(35), QString::number(CalcEncumbrance(40, h.Races()[0]).Total));
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
}

TEST(StartUp, FirstShowMovesEachValueToTheNearestEndOfItsRange) {
    // Oddling: WIL -20..20 and HEA 0..0 hold 0 and do not move. The others
    // move to their nearest end. Every row is costed from its base: nothing
    // where the value is the base (or the base lies above the max), 20
    // points above the base for WIL, 502 for CHA -1500..-998.
    TFormHarness h("awkward");
    TFormControls& form = h.Form();
    EXPECT_TRUE(h.Errors().isEmpty());
    const struct {
        int Row;
        const char* Current;
        std::int16_t Position;
        const char* Used;
    } rows[] = {{0, "50", 50, "0"},      {1, "4,464", 4464, "0"}, {2, "0", 0, "30"},
                {3, "1,200", 1200, "0"}, {4, "0", 0, "0"},        {5, "-998", -998, "12852"}};
    for (const auto& r : rows) {
        EXPECT_EQ(h.Current(r.Row)->text(), QString::fromLatin1(r.Current)) << r.Row;
        EXPECT_EQ(form.UpDown[static_cast<std::size_t>(r.Row)]->Position(), r.Position) << r.Row;
        EXPECT_EQ(h.Text(AttributeEdits(r.Row).Used), QString::fromLatin1(r.Used)) << r.Row;
    }
    // Fields beyond 16 bits are shown in full; the range keeps the low bits.
    EXPECT_EQ(h.Text(5), "70000");
    EXPECT_EQ(h.Text(6), "70100");
    EXPECT_EQ(form.UpDown[1]->Min(), 4464);
    EXPECT_EQ(form.UpDown[1]->Max(), 4564);
    EXPECT_EQ(h.Text(25), QString::number(90 + 70000 - 20 + 1200 + 0 - 1500));
    // Negative race CP; the level required runs past the chart's 200.
    EXPECT_EQ(h.Text(28), "-40");
    EXPECT_EQ(h.Text(26), "12882");
    EXPECT_EQ(h.Text(29), "-12922");
    EXPECT_EQ(h.Text(27), QString::number(LevelForCP(12882, -40)));
    EXPECT_GT(LevelForCP(12882, -40), 200);
    EXPECT_EQ(form.Label3->text(), "-30 %");
    EXPECT_EQ(form.Label18->text(), "-50 %");
}

// No level 0 exists: "Level Required" is reckoned as soon as a race is
// selected, also when no value moves at first show, and it follows the race.
TEST(StartUp, LevelRequiredIsReckonedWhenNoValueMoves) {
    TFormHarness h("zero_ranges");
    ASSERT_TRUE(h.Errors().isEmpty());
    EXPECT_EQ(h.Current(0)->text(), "0");
    EXPECT_EQ(h.Text(kLevelRequiredEdit), "1");
    h.ChooseRace(1);  // CP -5: level 2 earns the missing points
    EXPECT_EQ(h.Text(kLevelRequiredEdit), QString::number(LevelForCP(0, -5)));
    EXPECT_EQ(h.Text(kLevelRequiredEdit), "2");
}

}  // namespace
}  // namespace expcalc::test
