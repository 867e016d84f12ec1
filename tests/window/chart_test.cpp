// The experience chart: its rows, the selected level, and copying a row.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "rules/character_points.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Sends a mouse-reason context menu event straight to the viewport at (10, 10), so the chart's
// menu handler runs without a real right click.
void OpenChartMenu(TFormControls& form) {
    QWidget* viewport = form.ListView1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &event);
}

// Each of the 200 rows keeps its level in column 0's UserRole. Level 1 needs no experience, so
// level 2's difference equals its whole amount.
TEST(Chart, RowsCarryTheirLevelAndLevelTwoDiffersByItsWholeAmount) {
    TFormHarness h("basic");
    const QTreeWidget* list = h.Form().ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 200);
    for (int row = 0; row < 200; ++row) {
        EXPECT_EQ(list->topLevelItem(row)->data(0, Qt::UserRole).toInt(), row + 1);
        EXPECT_EQ(list->topLevelItem(row)->text(0), QString::number(row + 1));
    }
    EXPECT_EQ(list->topLevelItem(0)->text(1), "0");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "0");
    EXPECT_EQ(list->topLevelItem(1)->text(2), list->topLevelItem(1)->text(1));
    EXPECT_EQ(list->topLevelItem(9)->text(1), "81,123");  // 100 %
    EXPECT_EQ(list->topLevelItem(9)->text(2), "28,972");
}

TEST(Chart, CopyPutsTheSelectedRowOnTheClipboardAsShown) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    QClipboard* clipboard = QApplication::clipboard();

    // The clipboard is seeded first, so a copy that writes nothing fails the check. The first copy
    // comes before any click, so level 1's row must already be selected when the window starts.
    clipboard->setText(QStringLiteral("before"));
    form.Copy1->trigger();
    EXPECT_EQ(clipboard->text(), "Lv: 1 Exp: 0 Diff: 0");

    h.ClickLevel(10);
    clipboard->setText(QStringLiteral("before"));
    form.ListView1->setFocus();
    // Ctrl+C on the focused list must produce the same text as the menu action.
    QTest::keyClick(form.ListView1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "Lv: 10 Exp: 81,123 Diff: 28,972");
}

TEST(Chart, CopyIsDisabledAndDoesNothingWithoutASelectedRow) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    // Clicking selects row 11 (level 12), so Copy is enabled when the menu opens.
    h.ClickLevel(12);
    OpenChartMenu(form);
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    EXPECT_TRUE(form.Copy1->isEnabled());
    form.PopupMenu1->close();

    // Ctrl+click clears the selection; the level and figures stay.
    QTreeWidgetItem* row = form.ListView1->topLevelItem(11);
    // A Ctrl+click toggles the row's selection off.
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      form.ListView1->visualItemRect(row).center());
    ASSERT_EQ(h.SelectedRow(), nullptr);
    EXPECT_EQ(h.Snapshot().Figures.Level, 12);
    // Edit 28 shows 50 plus the CP for the level, so level 12 still holds after the selection is
    // gone.
    EXPECT_EQ(h.Text(28), QString::number(50 + CPForLevel(12)));

    OpenChartMenu(form);
    EXPECT_FALSE(form.Copy1->isEnabled());
    form.PopupMenu1->close();
    // With no selection, neither the disabled action nor Ctrl+C may overwrite "kept".
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    form.Copy1->trigger();
    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST(Chart, MenuOpensFromTheKeyboard) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    form.ListView1->setFocus();
    // Shift+F10 and the Menu key must each open the chart menu.
    QTest::keyClick(form.ListView1, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    form.PopupMenu1->close();
    QTest::keyClick(form.ListView1, Qt::Key_Menu);
    EXPECT_TRUE(form.PopupMenu1->isVisible());
    form.PopupMenu1->close();
}

TEST(Chart, KeyboardAndClicksMakeTheLevelCurrent) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    form.ListView1->setFocus();
    // Starting from level 1, two Down keys reach level 3. End reaches row 200, whose CP is 11490.
    QTest::keyClick(form.ListView1, Qt::Key_Down);
    QTest::keyClick(form.ListView1, Qt::Key_Down);
    EXPECT_EQ(h.Snapshot().Figures.Level, 3);
    EXPECT_EQ(h.Text(28), QString::number(50 + CPForLevel(3)));
    QTest::keyClick(form.ListView1, Qt::Key_End);
    EXPECT_EQ(h.Snapshot().Figures.Level, 200);
    EXPECT_EQ(h.Text(28), QString::number(50 + 11490));
}

TEST(Chart, RemainingTurnsNegativeAtALowerLevel) {
    TFormHarness h("basic");
    // At level 20 the CP available is 290. Typing 100 into STR uses 210 CP, leaving 80. At level 1
    // only 50 is available, and 50 - 210 = -160.
    h.ClickLevel(20);      // 50 + 240 CP
    h.TypeInto(0, "100");  // 210 CP
    EXPECT_EQ(h.Text(29), "80");
    h.ClickLevel(1);
    EXPECT_EQ(h.Text(28), "50");
    EXPECT_EQ(h.Text(29), "-160");
}

TEST(Chart, TypedDigitsFindTheLevelWhicheverCellWasClicked) {
    // Each column gets a fresh window. The click lands at the centre of row 89's cell in that
    // column, so typing "150" must find the level whichever column took the click.
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        TFormHarness h("basic");
        QTreeWidget* list = h.Form().ListView1;
        QTreeWidgetItem* row = list->topLevelItem(89);
        list->scrollToItem(row);
        QRect cell = list->visualItemRect(row);
        cell.setLeft(list->header()->sectionViewportPosition(column));
        cell.setWidth(list->columnWidth(column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        ASSERT_EQ(h.SelectedLevel(), 90);
        QTest::keyClicks(list, QStringLiteral("150"));
        EXPECT_EQ(h.SelectedLevel(), 150);
        EXPECT_EQ(h.Snapshot().Figures.Level, 150);
    }
}

TEST(Chart, TheRowWithTheKeyboardFocusIsFramedWhileTheListHasTheFocus) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    QTreeWidget* list = form.ListView1;
    h.ClickLevel(5);
    const QRect row = list->visualItemRect(list->topLevelItem(4));
    const auto rowImage = [&] { return list->viewport()->grab(row).toImage(); };

    // The selected row: a frame on the selection colour.
    form.Button1->setFocus();
    // Focus first goes to Button1, so the grab shows the row unfocused. Gaining focus must change
    // its pixels.
    const QImage unfocused = rowImage();
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_NE(rowImage(), unfocused);

    // The row again without the selection (Ctrl+click clears it).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    ASSERT_EQ(h.SelectedRow(), nullptr);
    ASSERT_EQ(list->currentItem(), list->topLevelItem(4));
    list->setFocus();
    const QImage framed = rowImage();
    form.Button1->setFocus();
    EXPECT_NE(rowImage(), framed);
}

}  // namespace
}  // namespace expcalc::test
