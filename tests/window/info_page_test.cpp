// The Info page follows the level and the attribute values.

#include <gtest/gtest.h>

#include <QTest>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

QStringList InfoPage(const TFormHarness& h) {
    QStringList texts;
    for (int n = 30; n <= 38; ++n) {
        texts << h.Text(n);
    }
    return texts;
}

TEST(InfoPage, ShowsTheFullFiguresOfAMageAtLevelTen) {
    // Spellborn (mana bonus 2) and Magus (mage, magic level 2, HP 5..10,
    // mana bonus 1).
    TFormHarness h("basic");
    h.ChooseRace(2);
    h.ChooseClass(1);
    h.ClickLevel(10);
    h.TypeInto(0, "50");  // STR
    h.TypeInto(1, "60");  // INT
    h.TypeInto(2, "40");  // WIL
    h.TypeInto(4, "65");  // HEA
    h.TypeInto(5, "30");  // CHA
    EXPECT_EQ(InfoPage(h), QStringList({"95", "145", "120", "49", "4", "2400", "400", "800", "1600"}));

    // Agility feeds nothing on the page.
    h.TypeInto(3, "77");
    h.ClickArrow(3, true);
    EXPECT_EQ(InfoPage(h), QStringList({"95", "145", "120", "49", "4", "2400", "400", "800", "1600"}));

    // Another level moves hit points and mana, never the encumbrance.
    h.ClickLevel(60);
    const QStringList atSixty = InfoPage(h);
    EXPECT_NE(atSixty[0], "95");
    EXPECT_NE(atSixty[3], "49");
    EXPECT_EQ(atSixty.mid(5), QStringList({"2400", "400", "800", "1600"}));
}

TEST(InfoPage, StepShowsTheNewValueOnceTheStepIsDone) {
    TFormHarness h("basic");
    h.ChooseRace(2);
    h.ChooseClass(1);
    h.ClickLevel(10);
    h.TypeInto(0, "49");
    h.TypeInto(1, "60");
    h.TypeInto(2, "40");
    h.TypeInto(4, "65");
    h.TypeInto(5, "30");
    h.ClickArrow(0, true);  // STR 49 -> 50
    EXPECT_EQ(h.Text(35), "2400");
    h.Current(4)->setFocus();
    QTest::keyClick(h.Current(4), Qt::Key_Down);  // HEA 65 -> 64
    QTest::keyClick(h.Current(4), Qt::Key_Up);    // and back
    EXPECT_EQ(h.Text(30), "95");
    EXPECT_EQ(h.Text(31), "145");
}

}  // namespace
}  // namespace expcalc::test
