/*
 * Checks the popup-menu action that copies the whole experience chart as tab-separated text: a
 * header, then levels 1 to 200 with comma-grouped amounts and each level's difference from the one
 * before. A TFormHarness loads example or fixture data with extras attached and chooses race and
 * class, and each test opens the menu as a right-click would before reading enabled states. Rows
 * are checked against the rules' own functions and known base-chart amounts, along with the item's
 * place right after Copy and the case with no chart, where the clipboard must stay untouched.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

#include "extras/chart_export.h"
#include "rules/experience.h"
#include "rules/int32_math.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Split keeps an empty last entry after a trailing newline, so callers chop it first or only
// require a minimum count.
QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

// Opens the chart's popup menu the way a right-click does and closes it.
void OpenChartMenu(TFormControls& form) {
    // Only after the menu has been shown do the tests read which items are enabled; hide closes it
    // again at once.
    form.PopupMenu1->popup(form.ListView1->viewport()->mapToGlobal(QPoint(5, 5)));
    form.PopupMenu1->hide();
}

TEST(WholeChartCopy, SampleDataMatchesTheRulesRowByRow) {
    TFormHarness harness(QStringLiteral(EXPCALC_EXAMPLES_DIR), TExtras::Attached);
    TFormControls& form = harness.Form();
    ASSERT_TRUE(harness.Errors().isEmpty()) << harness.Errors().join('\n').toStdString();
    const std::vector<TRaceData> races = harness.Races();
    const std::vector<TClassData> classes = harness.Classes();
    ASSERT_FALSE(races.empty());
    ASSERT_FALSE(classes.empty());

    // The pair with the steepest chart, so that level 200 runs into the
    // trillions, where a 32-bit slip would show.
    const auto byChart = [](const auto& a, const auto& b) { return a.Chart < b.Chart; };
    const auto race = std::max_element(races.begin(), races.end(), byChart);
    const auto cls = std::max_element(classes.begin(), classes.end(), byChart);
    // ChooseRace and ChooseClass take positions, so the iterators become offsets into the
    // harness's lists.
    harness.ChooseRace(static_cast<int>(race - races.begin()));
    harness.ChooseClass(static_cast<int>(cls - classes.begin()));

    OpenChartMenu(form);
    QAction* copyChart = harness.Action(QStringLiteral("CopyWholeChart"));
    ASSERT_TRUE(copyChart->isEnabled());
    copyChart->trigger();

    const QString text = ClipboardText();
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    // With the final newline chopped, 201 lines are the header plus levels 1 to 200, so
    // lines[level] is that level's row.
    const QStringList lines = Lines(text.chopped(1));
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines[0], QStringLiteral("Level\tExperience\tDifference"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t0\t0"));

    // Every row from the rules: amounts grouped with commas, differences of
    // the exact 64-bit amounts.
    const std::int32_t adjust = WrapSub(WrapAdd(race->Chart, cls->Chart), 100);
    std::int64_t before = 0;
    for (int level = 2; level <= 200; ++level) {
        // Row level holds the amount computed for level - 1; before starts at 0, so level 2's
        // difference is its whole amount.
        const std::int64_t amount = ExpAmount(CalcLevelExp(level - 1, adjust));
        const QString expected = QStringLiteral("%1\t%2\t%3")
                                     .arg(level)
                                     .arg(QString::fromStdString(FormatExp(amount, ",")),
                                          QString::fromStdString(FormatExp(amount - before, ",")));
        // ASSERT stops at the first wrong row rather than reporting every later one.
        ASSERT_EQ(lines[level], expected) << "level " << level;
        before = amount;
    }
    // More than four commas means at least 16 digits, far beyond any 32-bit value.
    EXPECT_GT(lines[200].section(QLatin1Char('\t'), 1, 1).count(QLatin1Char(',')), 4) << lines[200].toStdString();
}

TEST(WholeChartCopy, BaseChartGivesTheKnownAmounts) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")),
                         TExtras::Attached);  // first race 0 % + first class 100 %
    ASSERT_EQ(harness.Form().Label18->text(), QStringLiteral("100 %"));
    harness.Action(QStringLiteral("CopyWholeChart"))->trigger();

    const QStringList lines = Lines(ClipboardText());
    ASSERT_GE(lines.size(), 201);
    // Worked: level 9 then holds 81,123 - 28,972 = 52,151.
    EXPECT_EQ(lines[10], QStringLiteral("10\t81,123\t28,972"));
    EXPECT_TRUE(lines[200].startsWith(QStringLiteral("200\t1,187,646,760,199,800\t"))) << lines[200].toStdString();
}

TEST(WholeChartCopy, MenuItemFollowsCopyAndLeavesCopysEnablingAlone) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    QAction* copyChart = harness.Action(QStringLiteral("CopyWholeChart"));
    const QList<QAction*> items = form.PopupMenu1->actions();
    const qsizetype copyAt = items.indexOf(form.Copy1);
    ASSERT_GE(copyAt, 0);
    ASSERT_LT(copyAt + 1, items.size());
    // indexOf gives -1 when Copy1 is absent, which the first ASSERT catches; the second keeps
    // copyAt + 1 inside the list.
    EXPECT_EQ(items[copyAt + 1], copyChart);

    // No row selected: "Copy" goes grey as before, the whole chart can still
    // be copied, and "Copy" still copies nothing.
    form.ListView1->clearSelection();
    OpenChartMenu(form);
    EXPECT_FALSE(form.Copy1->isEnabled());
    EXPECT_TRUE(copyChart->isEnabled());
    SetClipboardMarker();
    copyChart->trigger();
    EXPECT_TRUE(ClipboardText().startsWith(QStringLiteral("Level\tExperience\tDifference\n1\t0\t0\n")));
}

TEST(WholeChartCopy, DisabledAndHarmlessWithoutAChart) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("no_data")), TExtras::Attached);  // the race file is broken
    TFormControls& form = harness.Form();
    ASSERT_FALSE(harness.Errors().isEmpty());
    ASSERT_EQ(form.ListView1->topLevelItemCount(), 0);

    OpenChartMenu(form);
    QAction* copyChart = harness.Action(QStringLiteral("CopyWholeChart"));
    EXPECT_FALSE(copyChart->isEnabled());
    SetClipboardMarker();
    // Forcing it on leaves only the action's own handler to refuse; the unchanged marker shows it
    // wrote nothing.
    copyChart->setEnabled(true);  // even if it were reached some other way
    copyChart->trigger();
    EXPECT_EQ(ClipboardText(), kClipboardMarker);
    // Even without chart rows the text builder still yields the header line.
    EXPECT_EQ(WholeChartText(harness.Snapshot()), QStringLiteral("Level\tExperience\tDifference\n"));
}

}  // namespace
}  // namespace expcalc::test
