// The attribute rows of the "CP's" page: typing, pasting and stepping.
// Lowlander: every attribute 40..100, race CP 50, so 50 CP at level 1.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Snapshot of the Strength row: the typed text, its Used, the page total, the level required, the
// CP's remaining and where its up-down sits, so one call checks the whole row after each step.
struct TStrengthRow {
    QString Current, Used, Total, LevelRequired, Remaining;
    int Position;
};

// Reads the row from fixed edit numbers: 4 for Used, 26 for the total, 27 for the level required
// and 29 for the remaining; the const_cast is there only to reach Form() for the up-down's
// position.
TStrengthRow StrengthRow(const TFormHarness& h) {
    return {h.Current(0)->text(), h.Text(4),  h.Text(26),
            h.Text(27),           h.Text(29), const_cast<TFormHarness&>(h).Form().UpDown[0]->Position()};
}

// With 50 CP at level 1 and one row changed, the remaining in these tests is 50 minus used: 55
// costs 20 and leaves 30, 100 costs 210 and leaves -160.
void ExpectRow(const TStrengthRow& row, const char* current, const char* used, const char* levelRequired,
               const char* remaining, int position) {
    EXPECT_EQ(row.Current, QString::fromLatin1(current));
    EXPECT_EQ(row.Used, QString::fromLatin1(used));
    EXPECT_EQ(row.Total, QString::fromLatin1(used));  // the other rows cost nothing
    EXPECT_EQ(row.LevelRequired, QString::fromLatin1(levelRequired));
    EXPECT_EQ(row.Remaining, QString::fromLatin1(remaining));
    EXPECT_EQ(row.Position, position);
}

// Typed values are costed even where the up-down refuses them: 120 costs 360 and asks for level 24
// while the position stays at the base 40; 30 and 40 both cost 0.
TEST(AttributeEditor, TypedValuesAreCostedFromTheBase) {
    const struct {
        const char* Typed;
        const char* Used;
        const char* LevelRequired;
        const char* Remaining;
        int Position;  // starts at 40; only values within 40..100 are taken
    } cases[] = {
        {"55", "20", "1", "30", 55}, {"100", "210", "15", "-160", 100}, {"120", "360", "24", "-310", 40},
        {"30", "0", "1", "50", 40},  {"40", "0", "1", "50", 40},
    };
    // Each case gets a fresh harness, so a value taken by the up-down in one case cannot carry
    // into the next.
    for (const auto& c : cases) {
        TFormHarness h("basic");
        h.TypeInto(0, QString::fromLatin1(c.Typed));
        SCOPED_TRACE(c.Typed);
        ExpectRow(StrengthRow(h), c.Typed, c.Used, c.LevelRequired, c.Remaining, c.Position);
    }
}

TEST(AttributeEditor, StepsGoOnFromTheLastValueInRange) {
    TFormHarness h("basic");
    h.TypeInto(0, "55");
    h.ClickArrow(0, true);
    ExpectRow(StrengthRow(h), "56", "22", "1", "28", 56);

    h.TypeInto(0, "120");  // out of range: costed, while the up-down stays at 56
    ExpectRow(StrengthRow(h), "120", "360", "24", "-310", 56);
    // The arrow steps from the up-down's 56, not from the typed 120, so the row comes back to 57,
    // costing 2 more than at 56 (24 against 22).
    h.ClickArrow(0, true);
    ExpectRow(StrengthRow(h), "57", "24", "1", "26", 57);
}

TEST(AttributeEditor, StepsBeyondEitherEndChangeNothing) {
    TFormHarness h("basic");
    h.ClickArrow(0, false);  // at the base 40
    ExpectRow(StrengthRow(h), "40", "0", "1", "50", 40);
    h.TypeInto(0, "100");
    // At 100 neither the arrow nor the Up key moves anything; the row still shows 100 costing 210.
    h.ClickArrow(0, true);
    h.Current(0)->setFocus();
    QTest::keyClick(h.Current(0), Qt::Key_Up);
    ExpectRow(StrengthRow(h), "100", "210", "15", "-160", 100);
    // The Down key steps from 100 to 99, lowering the cost by 6, from 210 to 204, and raising the
    // remaining to -154.
    QTest::keyClick(h.Current(0), Qt::Key_Down);
    ExpectRow(StrengthRow(h), "99", "204", "15", "-154", 99);
}

// PageUp and PageDown step by ten through the arrows' own handlers: the
// figures are those of ten Up presses; the range's end stops them.
TEST(AttributeEditor, PageKeysStepByTenWithinTheRange) {
    // Two harnesses: one takes a single PageUp, the other ten Up presses, and the paged row must
    // match the stepped one field for field, landing at 50.
    TFormHarness paged("basic");
    TFormHarness stepped("basic");
    paged.Current(0)->setFocus();
    QTest::keyClick(paged.Current(0), Qt::Key_PageUp);
    stepped.Current(0)->setFocus();
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(stepped.Current(0), Qt::Key_Up);
    }
    const TStrengthRow want = StrengthRow(stepped);
    ExpectRow(StrengthRow(paged), want.Current.toLatin1().constData(), want.Used.toLatin1().constData(),
              want.LevelRequired.toLatin1().constData(), want.Remaining.toLatin1().constData(), 50);

    paged.TypeInto(0, "95");
    paged.ClickArrow(0, true);  // 96 on the arrows
    // From 96 a step of ten would pass 100, so PageUp stops at the max rather than refusing the
    // step.
    QTest::keyClick(paged.Current(0), Qt::Key_PageUp);
    EXPECT_EQ(StrengthRow(paged).Current, "100");  // the max
    paged.TypeInto(0, "45");
    paged.ClickArrow(0, false);  // 44
    // Likewise from 44 PageDown stops at the base 40 instead of reaching 34.
    QTest::keyClick(paged.Current(0), Qt::Key_PageDown);
    EXPECT_EQ(StrengthRow(paged).Current, "40");  // the base
    EXPECT_EQ(StrengthRow(paged).Position, 40);
}

TEST(AttributeEditor, OnlyDigitsAndBackspaceAreTyped) {
    TFormHarness h("basic");
    TCurrentEdit* edit = h.Current(0);
    // Letters, blanks, signs and dots are dropped, so only the two 5s arrive.
    h.TypeInto(0, "5a -+.5");
    EXPECT_EQ(edit->text(), "55");
    QTest::keyClicks(edit, "1x2");  // a fourth character never fits
    EXPECT_EQ(edit->text(), "551");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "5");
    QTest::keyClicks(edit, "8");
    EXPECT_EQ(edit->text(), "58");
    // Keys that type nothing keep working.
    QTest::keyClick(edit, Qt::Key_Home);
    // Home then Delete removes the leading 5 of "58", leaving "8".
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "8");
    EXPECT_EQ(h.Text(4), "0");  // 8 lies below the base
}

TEST(AttributeEditor, ClipboardShortcutsAreDiscarded) {
    TFormHarness h("basic");
    TCurrentEdit* edit = h.Current(0);
    h.TypeInto(0, "55");
    // The clipboard holds 77 so that a paste, cut or copy that got through would show in the
    // edit's text or in the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    edit->setFocus();
    const struct {
        Qt::Key Key;
        const char* Name;
    } shortcuts[] = {{Qt::Key_V, "Ctrl+V"},
                     {Qt::Key_X, "Ctrl+X"},
                     {Qt::Key_Z, "Ctrl+Z"},
                     {Qt::Key_A, "Ctrl+A"},
                     {Qt::Key_C, "Ctrl+C"}};
    for (const auto& shortcut : shortcuts) {
        QTest::keyClick(edit, shortcut.Key, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "55") << shortcut.Name;
        EXPECT_FALSE(edit->hasSelectedText()) << shortcut.Name;
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "77");  // Ctrl+C copied nothing
}

TEST(AttributeEditor, PastedTextIsHeldToThreeCharactersAndReadAsAnInteger) {
    const struct {
        const char* Clipboard;
        const char* Shown;  // what the edit holds afterwards
        const char* Used;   // cost of what the text stands for
        int Position;
    } cases[] = {
        {"+55", "55", "20", 55},       // a sign is integer text; the up-down rewrites it
        {"123456", "123", "387", 40},  // cut to three characters, costed as 123
        {" 60", "60", "30", 60},       // a leading blank is allowed
        {"$3C", "60", "30", 60},       // hexadecimal 60
        {"0x5", "0x5", "0", 40},       // 5, below the base
        {"12a", "12a", "0", 40},       // no integer: the up-down's value stands for it
        {"-7", "-7", "0", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clipboard);
        TFormHarness h("basic");
        TCurrentEdit* edit = h.Current(0);
        QApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        edit->setFocus();
        // Select all so the paste replaces the shown "40" instead of being inserted beside it.
        edit->selectAll();
        // Shift+Insert pastes without Ctrl, which the test above shows is discarded, so this path
        // reaches the edit's paste handling.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(h.Text(4), QString::fromLatin1(c.Used));
        EXPECT_EQ(h.Form().UpDown[0]->Position(), c.Position);
    }
}

TEST(AttributeEditor, ContextMenuPasteIsHeldToThreeCharacters) {
    TFormHarness h("basic");
    TCurrentEdit* edit = h.Current(0);
    edit->setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("98765"));
    edit->setFocus();
    // A keyboard context-menu event opens the edit's own menu, which the test then finds as the
    // active popup.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // The Paste entry is matched by the translated "&Paste" prefix, so any text after it does
        // not matter.
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit->text(), "987");
    EXPECT_EQ(h.Text(4), "45315");  // 947 points above the base 40
}

TEST(AttributeEditor, EmptiedEditStaysEmptyAndCostsTheUpDownValue) {
    TFormHarness h("basic");
    h.TypeInto(0, "55");
    // QChar(8) is a backspace; it clears the text, and the empty edit is then costed at the
    // up-down's 55.
    h.TypeInto(0, QString(QChar(8)));
    ExpectRow(StrengthRow(h), "", "20", "1", "30", 55);
}

TEST(AttributeEditor, RemainingGoesNegativeWhenMoreIsSpentThanAvailable) {
    TFormHarness h("basic");
    h.TypeInto(0, "55");
    h.TypeInto(1, "55");
    h.TypeInto(2, "55");
    // Each of the three rows costs 20, so the total is 60 and the remaining 50 - 60 = -10, which
    // needs level 2.
    EXPECT_EQ(h.Text(26), "60");
    EXPECT_EQ(h.Text(29), "-10");
    EXPECT_EQ(h.Text(27), "2");
}

TEST(AttributeEditor, BaseAboveMaxRefusesEveryValueButCostsTypedOnes) {
    TFormHarness h("awkward");  // Oddling STR: base 90, max 50
    TFormControls& form = h.Form();
    // With the base above the max the up-down is held at the max, 50, and neither arrow moves it.
    ASSERT_EQ(form.UpDown[0]->Position(), 50);
    h.ClickArrow(0, true);
    h.ClickArrow(0, false);
    EXPECT_EQ(form.UpDown[0]->Position(), 50);
    EXPECT_EQ(h.Current(0)->text(), "50");
    // 95 lies five above the base 90 and costs 5, though the up-down keeps 50.
    h.TypeInto(0, "95");
    EXPECT_EQ(form.UpDown[0]->Position(), 50);
    EXPECT_EQ(h.Text(4), "5");
    // 70 lies below the base 90, so it costs nothing.
    h.TypeInto(0, "70");
    EXPECT_EQ(form.UpDown[0]->Position(), 50);
    EXPECT_EQ(h.Text(4), "0");
}

TEST(AttributeEditor, ValuesOfFourDigitsAreWrittenInFullWithSeparators) {
    TFormHarness h("awkward");  // Oddling AGL 1200..1300
    TCurrentEdit* agility = h.Current(3);
    // Four-digit values show a thousands separator, so the edit's text runs to five characters.
    ASSERT_EQ(agility->text(), "1,200");
    h.ClickArrow(3, true);
    EXPECT_EQ(agility->text(), "1,201");
    EXPECT_EQ(h.Text(16), "1");
    // Typing cannot lengthen the text, deleting works.
    agility->setFocus();
    QTest::keyClick(agility, Qt::Key_End);
    // Typing at the end is refused because the text already fills its length.
    QTest::keyClicks(agility, "5");
    EXPECT_EQ(agility->text(), "1,201");
    QTest::keyClick(agility, Qt::Key_Backspace);
    // Backspace takes only the last digit and leaves the separator in place.
    EXPECT_EQ(agility->text(), "1,20");
    EXPECT_EQ(h.Text(16), "1");  // no integer: the up-down's 1201 stands for it
}

}  // namespace
}  // namespace expcalc::test
