// What the window looks like and how it answers the keyboard and resizing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

TEST(WindowLayout, ControlsSitAtTheirDesignPlaces) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    EXPECT_EQ(form.Window->windowTitle(), "Experience Calculator");
    EXPECT_EQ(form.Window->size(), QSize(592, 392));
    EXPECT_EQ(form.Window->minimumSize(), QSize(550, 392));
    const Qt::WindowFlags flags = form.Window->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));

    const struct {
        const char* Name;
        QRect Geometry;  // relative to the control's parent
    } places[] = {
        {"GroupBox2", {4, 4, 289, 93}},    {"ComboBox1", {52, 16, 145, 21}}, {"ComboBox2", {52, 40, 145, 21}},
        {"Label3", {236, 20, 41, 13}},     {"Label18", {236, 68, 41, 13}},   {"PageControl1", {4, 104, 289, 285}},
        {"ListView1", {300, 8, 287, 348}}, {"Button1", {512, 363, 75, 25}},  {"Edit1", {100, 28, 33, 21}},
        {"Edit3", {180, 28, 33, 21}},      {"UpDown1", {213, 28, 15, 21}},   {"Edit24", {236, 148, 33, 21}},
        {"Edit25", {100, 172, 33, 21}},    {"Edit26", {236, 172, 33, 21}},   {"Edit27", {100, 196, 33, 21}},
        {"Edit28", {100, 220, 33, 21}},    {"Edit29", {236, 220, 33, 21}},   {"Edit30", {100, 4, 33, 21}},
        {"Edit31", {152, 4, 33, 21}},      {"Edit32", {240, 4, 33, 21}},     {"Edit34", {100, 52, 33, 21}},
        {"GroupBox1", {4, 80, 273, 73}},   {"Edit35", {96, 16, 33, 21}},     {"Edit38", {232, 40, 33, 21}},
    };
    for (const auto& place : places) {
        const auto* control = form.Window->findChild<QWidget*>(QString::fromLatin1(place.Name));
        ASSERT_NE(control, nullptr) << place.Name;
        EXPECT_EQ(control->geometry(), place.Geometry) << place.Name;
    }
    for (const char* name : {"TabSheet1", "TabSheet2", "PopupMenu1", "Copy1", "Label4", "Bevel1"}) {
        EXPECT_NE(form.Window->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.PageControl1->tabText(0), "CP's");
    EXPECT_EQ(form.PageControl1->tabText(1), "Info");
    EXPECT_EQ(form.Button1->text(), "&OK");
    EXPECT_EQ(form.Copy1->text(), "&Copy");
    EXPECT_EQ(form.ComboBox1->maxVisibleItems(), 14);
    EXPECT_EQ(form.ComboBox2->maxVisibleItems(), 16);
    // The header has at least three columns, and the third is headed "Difference".
    EXPECT_EQ(form.ListView1->headerItem()->text(2), "Difference");
    // The columns fill the list's width; figure_fit_test shows what they hold.
    EXPECT_EQ(form.ListView1->columnWidth(0) + form.ListView1->columnWidth(1) + form.ListView1->columnWidth(2),
              form.ListView1->viewport()->width());
}

// The design size is 592x392. At 692x466 the window is 100 wider and 74 taller, and both the
// list's size (287x348 to 387x422) and OK's position (512,363 to 612,437) move by exactly that.
// The pages stay fixed in every case.
TEST(WindowLayout, OnlyTheChartGrowsAndOkKeepsToTheCorner) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    const QRect pages = form.PageControl1->geometry();
    const struct {
        QSize Size;
        QRect List;
        QPoint Button;
    } cases[] = {
        {{692, 466}, {300, 8, 387, 422}, {612, 437}},
        {{550, 392}, {300, 8, 245, 348}, {470, 363}},
        {{592, 392}, {300, 8, 287, 348}, {512, 363}},
    };
    // The last case brings the window back to the design size, so each resize is checked from a
    // different starting size.
    for (const auto& c : cases) {
        form.Window->resize(c.Size);
        EXPECT_EQ(form.ListView1->geometry(), c.List) << c.Size.width();
        EXPECT_EQ(form.Button1->pos(), c.Button) << c.Size.width();
        // OK only moves and never stretches.
        EXPECT_EQ(form.Button1->size(), QSize(75, 25));
        EXPECT_EQ(form.PageControl1->geometry(), pages);
    }
    // 400x300 is below the 550x392 minimum, so Qt clamps the resize to that minimum.
    form.Window->resize(400, 300);  // held at the minimum
    EXPECT_EQ(form.Window->size(), QSize(550, 392));
}

// Only edits 1 to 24 with n % 4 == 3 take input: 3, 7, 11, 15, 19 and 23, the six Current edits.
// Each other edit up to 38 must be read-only, take no Tab focus and paint its Base colour with the
// Window colour.
TEST(WindowLayout, ReadOnlyEditsAreSkippedByTabAndShowTheButtonFace) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    for (int n = 1; n <= 38; ++n) {
        const QLineEdit* edit = form.Edit[static_cast<std::size_t>(n)];
        const bool current = n <= 24 && n % 4 == 3;
        EXPECT_EQ(edit->isReadOnly(), !current) << n;
        EXPECT_EQ((edit->focusPolicy() & Qt::TabFocus) != 0, current) << n;
        if (!current) {
            // Only the read-only edits are checked for the Window colour; the Current edits keep
            // their own Base.
            EXPECT_EQ(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Window)) << n;
        }
    }

    // Tab runs through the lists, the pages, the six Current edits, the chart and OK.
    form.ComboBox1->setFocus();
    // The start plus ten Tab presses gives the eleven names expected below.
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        // A focused QTabBar is recorded as "tabs" instead of by its object name.
        order << (qobject_cast<const QTabBar*>(focused) != nullptr ? QStringLiteral("tabs") : focused->objectName());
    }
    EXPECT_EQ(order, QStringList({"ComboBox1", "ComboBox2", "tabs", "Edit3", "Edit7", "Edit11", "Edit15", "Edit19",
                                  "Edit23", "ListView1", "Button1"}));
}

// The edits' names join the row label with the column, such as "Current" or "Max". The up-down
// adds " up-down" to its row's name.
TEST(WindowLayout, ControlsCarryNamesForAssistiveTools) {
    TFormHarness h("basic");
    TFormControls& form = h.Form();
    EXPECT_EQ(form.Edit[3]->accessibleName(), "Strength (STR) Current");
    EXPECT_EQ(form.Edit[22]->accessibleName(), "Charm (CHA) Max");
    EXPECT_EQ(form.UpDown[4]->accessibleName(), "Health (HEA) Current up-down");
    EXPECT_EQ(form.Edit[30]->accessibleName(), "HP Range");
    EXPECT_EQ(form.Edit[29]->accessibleName(), "CP's Remaining");
    // Labels are matched by text. The count of 2 shows that both labels were found and that no
    // second label with either text exists.
    int buddies = 0;
    for (const QLabel* label : form.Window->findChildren<QLabel*>()) {
        if (label->text() == "Strength (STR)") {
            EXPECT_EQ(label->buddy(), form.Edit[3]);
            ++buddies;
        }
        if (label->text() == "Heavy") {
            EXPECT_EQ(label->buddy(), form.Edit[38]);
            ++buddies;
        }
    }
    EXPECT_EQ(buddies, 2);
}

// Visibility is checked before the click, so the hidden window afterwards comes from OK.
TEST(WindowLayout, OkClosesTheWindow) {
    TFormHarness h("basic");
    ASSERT_TRUE(h.Window().isVisible());
    QTest::mouseClick(h.Form().Button1, Qt::LeftButton);
    EXPECT_FALSE(h.Window().isVisible());
}

}  // namespace
}  // namespace expcalc::test
