// The window's plan view: one change signal per user action, raised after
// the action's handlers have all run, with a snapshot that agrees with the
// screen.

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "support/form_harness.h"
#include "text/figure_text.h"

namespace expcalc::test {
namespace {

class PlanViewTest : public testing::Test {
protected:
    PlanViewTest() {
        QObject::connect(&h.Window().PlanView(), &TPlanView::planChanged, [this] {
            ++raised;
            // Whoever listens sees the finished figures, never a half-done action.
            seenRemaining.push_back(h.Snapshot().Figures.CP.Remaining);
            shownRemaining.push_back(h.Text(kCPRemainingEdit).toInt());
        });
    }

    // How many raised `action` raises.
    template <class Action>
    int SignalsOf(Action action) {
        raised = 0;
        action();
        return raised;
    }

    TFormHarness h{QStringLiteral("basic")};
    int raised = 0;
    std::vector<std::int32_t> seenRemaining;
    std::vector<std::int32_t> shownRemaining;
};

TEST_F(PlanViewTest, OneSignalPerUserAction) {
    EXPECT_EQ(SignalsOf([&] { h.ClickArrow(0, true); }), 1);
    EXPECT_EQ(SignalsOf([&] { h.TypeInto(1, QStringLiteral("55")); }), 2);  // two keys, two values
    EXPECT_EQ(SignalsOf([&] { h.ChooseRace(2); }), 1);
    EXPECT_EQ(SignalsOf([&] { h.ChooseClass(1); }), 1);
    EXPECT_EQ(SignalsOf([&] { h.ClickLevel(30); }), 1);
    EXPECT_EQ(SignalsOf([&] { h.ClickLevel(30); }), 0);  // nothing changed
    // The race choice took the untouched value to the new base: up from there.
    TCurrentEdit* edit = h.Current(2);
    edit->setFocus();
    EXPECT_EQ(SignalsOf([&] { QTest::keyClick(edit, Qt::Key_Up); }), 1);
    EXPECT_EQ(seenRemaining, shownRemaining);
}

TEST_F(PlanViewTest, SnapshotNamesTheFiguresOnShow) {
    h.ClickLevel(12);
    h.TypeInto(0, QStringLiteral("120"));  // above the maximum: costed as typed
    const TPlanSnapshot snapshot = h.Snapshot();
    ASSERT_TRUE(snapshot.HasPlan);
    EXPECT_EQ(snapshot.RaceName, "Lowlander");
    EXPECT_EQ(snapshot.ClassName, "Fighter");
    const TPlanFigures& figures = snapshot.Figures;
    EXPECT_EQ(figures.Level, 12);
    EXPECT_EQ(QString::number(figures.CP.Available), h.Text(kCPAvailableEdit));
    EXPECT_EQ(QString::number(figures.CP.UsedTotal), h.Text(kUsedTotalEdit));
    EXPECT_EQ(figures.Attributes[0].Value.Value, 120);
    EXPECT_EQ(figures.Attributes[0].Value.Position, 40);  // the arrows kept the last value in range
    EXPECT_EQ(figures.Attributes[0].Standing, TRangeStanding::AboveMax);
    EXPECT_EQ(QString::number(figures.Info.HPLow), h.Text(kHPLowEdit));
    EXPECT_EQ(h.SelectedRow()->text(1), GroupedText(figures.Experience));
}

}  // namespace
}  // namespace expcalc::test
