// Faulty or empty data files: the fault is shown once and the window stays
// usable with what was read.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Every handler a user can reach, on a window without a race or a class.
void UseEverything(TFormHarness& h) {
    TFormControls& form = h.Form();
    for (int i = 0; i < form.ComboBox1->count(); ++i) {
        h.ChooseRace(i);
    }
    for (int i = 0; i < form.ComboBox2->count(); ++i) {
        h.ChooseClass(i);
    }
    h.TypeInto(0, "55");
    h.ClickArrow(1, true);
    h.ClickArrow(1, false);
    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_C, Qt::ControlModifier);
    form.Copy1->trigger();
}

TEST(LoadFailure, FaultyRaceKeepsWhatWasReadAndSelectsNothing) {
    TFormHarness h("race_fault");
    TFormControls& form = h.Form();
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().startsWith("Node \"cp\" not found")) << h.Errors().front().toStdString();
    ASSERT_EQ(form.ComboBox1->count(), 2);  // the faulty race's name was read
    EXPECT_EQ(form.ComboBox1->itemText(1), "Broken");
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox2->count(), 0);  // the class file is never read
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(form.Label3->text(), "0 %");
    for (int n = 1; n <= 38; ++n) {
        EXPECT_EQ(h.Text(n), "0") << n;  // the design texts
    }
    EXPECT_FALSE(h.Snapshot().HasPlan);

    UseEverything(h);
    EXPECT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
    h.ChooseRace(0);  // the race's own figures are shown once it is chosen
    EXPECT_EQ(h.Text(1), "40");
    EXPECT_EQ(form.Label3->text(), "0 %");
    EXPECT_EQ(form.UpDown[0]->Min(), 40);
}

TEST(LoadFailure, MissingClassFileLeavesTheRacesUnselected) {
    TFormHarness h("class_missing");
    TFormControls& form = h.Form();
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_FALSE(h.Errors().front().isEmpty());
    EXPECT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox2->count(), 0);
    UseEverything(h);
    EXPECT_EQ(h.Errors().size(), 1);
    // Chosen without a class: no level is current, so "CP's Available"
    // keeps its design 0 and "CP's Remaining" agrees with it, also after a
    // value was spent.
    for (const int race : {0, 1, 2}) {
        h.ChooseRace(race);
        h.TypeInto(0, "99");
        EXPECT_EQ(h.Text(28), "0") << race;
        EXPECT_EQ(h.Text(29), h.Text(28)) << race;
    }
}

TEST(LoadFailure, EmptyRaceListIsReportedAndLeavesTheWindowIdle) {
    TFormHarness h("empty_races");
    TFormControls& form = h.Form();
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(form.ComboBox1->count(), 0);
    EXPECT_EQ(form.ComboBox2->count(), 0);
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
    UseEverything(h);
    EXPECT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(h.Text(28), "0");
    EXPECT_EQ(h.Text(30), "0");
    EXPECT_EQ(form.Label18->text(), "0 %");
}

TEST(ErrorText, DotIsAddedAfterCharactersAboveIt) {
    const struct {
        const char* Raised;
        const char* Shown;
    } cases[] = {{"Node \"cp\" not found", "Node \"cp\" not found."},
                 {"ends with a dot.", "ends with a dot."},
                 {"Line: 12", "Line: 12."},
                 {"bracket)", "bracket)"},
                 {"blank ", "blank "},
                 {"", ""},
                 {"slash/", "slash/."}};
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorMessageText(QString::fromLatin1(c.Raised)), QString::fromLatin1(c.Shown)) << c.Raised;
    }
}

}  // namespace
}  // namespace expcalc::test
