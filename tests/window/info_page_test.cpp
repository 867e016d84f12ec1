// The Info page follows the level and the attribute values.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "controls/fitted_edit.h"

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

// --- The page built when first shown -------------------------------------------
// Its captions and figures are made when a user first opens it. Whatever
// happened before that must show on it as on a page made at start-up.

// Everything a user or an assistive tool can tell of the page's controls,
// in the order they were made.
QStringList Described(QWidget* page) {
    QStringList lines;
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        QString line = QStringLiteral("%1 %2 %3,%4 %5x%6 visible %7 face %8 tip [%9] name [%10] description [%11]")
                           .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isVisible())
                           .arg(w->font().toString(), w->toolTip(), w->accessibleName(), w->accessibleDescription());
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            line += QStringLiteral(" text [%1] read-only %2 focus %3 cursor %4 undo %5 base %6")
                        .arg(edit->text())
                        .arg(edit->isReadOnly())
                        .arg(static_cast<int>(edit->focusPolicy()))
                        .arg(edit->cursorPosition())
                        .arg(edit->isUndoAvailable())
                        .arg(edit->palette().color(QPalette::Base).name());
        }
        if (const auto* figure = qobject_cast<const TFittedEdit*>(w)) {
            line += QStringLiteral(" shown [%1] elided %2").arg(figure->ShownText()).arg(figure->IsElided());
        }
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            line += QStringLiteral(" caption [%1] buddy %2")
                        .arg(label->text(), label->buddy() != nullptr ? label->buddy()->objectName() : QString());
        }
        lines << line;
    }
    return lines;
}

void OpenInfoPage(TFormControls& form) {
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QApplication::processEvents();
}

TEST(InfoPageBuiltWhenShown, NothingOfItExistsUntilTheUserOpensIt) {
    TFormHarness h("basic", TExtras::Attached, TInfoPage::AsShown);
    TFormControls& form = h.Form();
    EXPECT_EQ(form.TabSheet2->findChildren<QWidget*>(), QList<QWidget*>());
    EXPECT_EQ(form.Window->findChild<QWidget*>(QStringLiteral("Edit30")), nullptr);
    EXPECT_EQ(form.Window->findChild<QWidget*>(QStringLiteral("GroupBox1")), nullptr);
    // Its tab and its menu are there all along.
    EXPECT_EQ(form.PageControl1->tabText(1), "Info");
    EXPECT_EQ(form.TabSheet2->contextMenuPolicy(), Qt::CustomContextMenu);

    OpenInfoPage(form);
    const QList<QWidget*> made = form.TabSheet2->findChildren<QWidget*>();
    EXPECT_EQ(made.size(), 19);  // 9 figures, 9 captions and the encumbrance group
    form.FindInfoFigures();
    for (int n = kHPLowEdit; n <= kLastEdit; ++n) {
        EXPECT_TRUE(form.Edit.at(static_cast<std::size_t>(n))->isVisible()) << n;
    }
    // Opened again, it is the same page.
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    OpenInfoPage(form);
    EXPECT_EQ(form.TabSheet2->findChildren<QWidget*>(), made);
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// Two windows driven alike, one with the page made at once through the
// window's accessor, one with it made when first opened after the actions.
TEST(InfoPageBuiltWhenShown, ShowsWhatAPageMadeAtStartShows) {
    const auto plan = [](int race, int cls, int level, std::array<std::int32_t, kAttributeRows> values) {
        TPlanSelection selection{race, cls, level, {}};
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            selection.Attributes[row] = {values[row], static_cast<std::int16_t>(values[row])};
        }
        return selection;
    };
    const struct {
        const char* What;
        const char* Fixture;
        std::function<void(TFormHarness&)> Before;
    } cases[] = {
        {"nothing done", "basic", [](TFormHarness&) {}},
        {"race, class, level and values chosen", "basic",
         [](TFormHarness& h) {
             h.ChooseRace(2);
             h.ChooseClass(1);
             h.ClickLevel(10);
             h.TypeInto(0, "50");
             h.TypeInto(4, "65");
         }},
        // As a plan file opened, Undo or the last session put it on show.
        {"plan put on show", "basic",
         [&](TFormHarness& h) {
             h.Window().PlanView().Apply(plan(1, 1, 150, {60, 61, 62, 63, 64, 65}));
         }},
        // Figures too wide for their edits: drawn smaller or cut, the whole
        // text in the tooltip.
        {"figures wider than their edits", "awkward",
         [&](TFormHarness& h) {
             h.Window().PlanView().Apply(plan(1, 0, 200, {999, 5, -1, 1005, 65636, 30}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFormHarness early(c.Fixture, TExtras::Attached);
        TFormHarness late(c.Fixture, TExtras::Attached, TInfoPage::AsShown);
        for (TFormHarness* h : {&early, &late}) {
            c.Before(*h);
        }
        ASSERT_EQ(late.Window().findChild<QWidget*>(QStringLiteral("Edit30")), nullptr);
        for (TFormHarness* h : {&early, &late}) {
            OpenInfoPage(h->Form());
        }
        const QStringList expected = Described(early.Form().TabSheet2);
        ASSERT_EQ(expected.size(), 19);
        if (QString::fromLatin1(c.Fixture) == QStringLiteral("awkward")) {
            // The case holds what it is meant to: a figure cut or drawn smaller.
            EXPECT_TRUE(expected.join('\n').contains(QStringLiteral("elided 1")) ||
                        std::any_of(expected.begin(), expected.end(), [&](const QString& line) {
                            return line.contains(QStringLiteral("TFittedEdit")) &&
                                   !line.contains(early.Form().TabSheet2->font().toString());
                        }));
        }
        EXPECT_EQ(Described(late.Form().TabSheet2), expected);
        late.Form().FindInfoFigures();
        EXPECT_EQ(InfoPage(late), InfoPage(early));
        EXPECT_EQ(late.Snapshot(), early.Snapshot());
        EXPECT_TRUE(late.Errors().isEmpty()) << late.Errors().join('\n').toStdString();
    }
}

// Built through the accessor before anyone opens the page: the figures
// follow the plan from then on, and opening the page later makes nothing anew.
TEST(InfoPageBuiltWhenShown, BuiltBeforeItIsShownItFollowsThePlan) {
    TFormHarness late("basic", TExtras::None, TInfoPage::AsShown);
    TFormHarness early("basic");
    QWidget* page = late.Window().InfoPage();
    EXPECT_EQ(page, late.Form().TabSheet2);
    late.Form().FindInfoFigures();
    const QList<QWidget*> made = page->findChildren<QWidget*>();
    EXPECT_FALSE(late.Form().Edit[kHPLowEdit]->isVisible());
    for (TFormHarness* h : {&early, &late}) {
        h->ChooseRace(2);
        h->ChooseClass(1);
        h->ClickLevel(42);
    }
    EXPECT_EQ(InfoPage(late), InfoPage(early));
    OpenInfoPage(late.Form());
    EXPECT_EQ(page->findChildren<QWidget*>(), made);
    EXPECT_TRUE(late.Form().Edit[kHPLowEdit]->isVisible());
}

}  // namespace
}  // namespace expcalc::test
