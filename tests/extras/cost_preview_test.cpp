#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "extras/cost_preview.h"
#include "extras/point_gain_text.h"
#include "form/plan_view.h"
#include "rules/character_points.h"
#include "rules/plan_problems.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

struct PreviewCase {
    const char* what;
    std::int16_t min, max, position;
    std::int32_t remaining;
    std::int32_t nextPoint, toMaximum;
    bool atMaximum, coversNext, coversMaximum;
};

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

TEST(PreviewCost, NextPointAndWayToTheMaximum) {
    const PreviewCase cases[] = {
        {"at the base", 40, 100, 40, 50, 1, 210, false, true, false},
        {"eleventh point costs 2", 40, 100, 50, 200, 2, 200, false, true, true},
        {"one CP short of the maximum", 40, 100, 50, 199, 2, 200, false, true, false},
        {"at the maximum", 40, 100, 100, 0, 7, 0, true, false, true},
        {"typed above the maximum", 40, 100, 120, 5, 9, 0, true, false, true},
        {"below the base, overspent", 40, 100, 30, -10, 0, 210, false, false, false},
        {"just below the base", 40, 100, 39, 0, 0, 210, false, true, false},
        {"base above max (no value in range)", 4464, -1, 0, 100, 0, 0, true, true, true},
        {"whole 16-bit range from the bottom", -32768, 32767, -32768, kMaxInt, 1, 214774580, false, true, true},
        {"whole 16-bit range at the top", -32768, 32767, 32767, kMinInt, 6554, 0, true, false, false},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TCostPreview preview = PreviewCost(c.min, c.max, c.position, c.remaining);
        EXPECT_EQ(preview.NextPoint, c.nextPoint);
        EXPECT_EQ(preview.ToMaximum, c.toMaximum);
        EXPECT_EQ(preview.AtMaximum, c.atMaximum);
        EXPECT_EQ(preview.CoversNextPoint, c.coversNext);
        EXPECT_EQ(preview.CoversMaximum, c.coversMaximum);
    }
}

TEST(CostPreviewText, SaysWhatTheRemainingPointsCover) {
    const TCostPreview preview = PreviewCost(40, 100, 50, 40);
    EXPECT_EQ(CostPreviewText(preview, 100, 40, 7).toStdString(),
              "Next point: 2 CP\n"
              "Up to the maximum of 100: 200 CP\n"
              "CP's Remaining at level 7: 40\n"
              "Enough for the next point: yes\n"
              "Enough for the maximum: no");
    EXPECT_TRUE(CostPreviewText(PreviewCost(40, 100, 100, 0), 100, 0, 1)
                    .startsWith(QStringLiteral("Next point: 7 CP (at the maximum)\n")));
}

// The tooltip a row must show for the window's figures as they are now:
// the row's problem, if it has one, then the preview.
QString Expected(TFormControls& form, int row) {
    const TUpDown* upDown = form.UpDown.at(static_cast<std::size_t>(row));
    const std::int32_t remaining = form.Edit[29]->text().toInt();
    const TPlanSnapshot snapshot = form.Window->PlanView().Snapshot();
    const QString preview = CostPreviewText(PreviewCost(upDown->Min(), upDown->Max(), upDown->Position(), remaining),
                                            upDown->Max(), remaining, snapshot.Figures.Level);
    const std::string problem = PlanProblems(snapshot).Attributes.at(static_cast<std::size_t>(row));
    // What the next point and the way up buy follows the costs.
    const TPlanView& view = form.Window->PlanView();
    const TCharacterPlan plan{&view.Races().at(static_cast<std::size_t>(snapshot.RaceIndex)),
                              &view.Classes().at(static_cast<std::size_t>(snapshot.ClassIndex)), snapshot.Figures.Level,
                              SelectionOf(snapshot).Attributes};
    const QString gains = PointGainHint(plan, static_cast<std::size_t>(row));
    const QString tip = gains.isEmpty() ? preview : preview + QLatin1Char('\n') + gains;
    return problem.empty() ? tip : QString::fromStdString(problem) + QLatin1Char('\n') + tip;
}

void ExpectRowTips(TFormControls& form, int row, const QString& mustContain) {
    SCOPED_TRACE("row " + std::to_string(row));
    const auto* current = form.Edit.at(static_cast<std::size_t>(AttributeEdits(static_cast<std::size_t>(row)).Current));
    const QString tip = current->toolTip();
    const QString expected = Expected(form, row);
    // A value too wide for its edit ("-32,768") is shown cut, and its whole
    // text leads the tooltip.
    EXPECT_TRUE(tip == expected || tip == current->text() + QLatin1Char('\n') + expected) << tip.toStdString();
    EXPECT_EQ(form.UpDown.at(static_cast<std::size_t>(row))->toolTip(), expected);
    EXPECT_TRUE(tip.contains(mustContain)) << tip.toStdString();
}

TEST(CostPreviewTips, FollowRaceChanges) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    ExpectRowTips(form, 5, QStringLiteral("Up to the maximum of 100: 210 CP"));

    // The next race differs only in its highest Charm: nothing but that
    // range changes, after the Max edit has been written.
    harness.ChooseRace(1);
    ASSERT_EQ(form.UpDown[5]->Max(), 90);
    ExpectRowTips(form, 5, QStringLiteral("Up to the maximum of 90: 150 CP"));

    // Every value lay at the old base of 40 and follows it to the new race's
    // base (Strength up to 60): a fresh plan stays fresh and spends nothing.
    harness.ChooseRace(2);
    ASSERT_EQ(form.UpDown[0]->Min(), 60);
    ASSERT_EQ(form.UpDown[0]->Position(), 60);
    ExpectRowTips(form, 0, QStringLiteral("Next point: 1 CP\nUp to the maximum of 130: 280 CP"));
    ExpectRowTips(form, 0, QStringLiteral("CP's Remaining at level 1: 10\n"));

    // Ranges that do not fit 16 bits, one of them empty.
    harness.ChooseRace(3);
    ExpectRowTips(form, 0, QStringLiteral("Next point: 0 CP (at the maximum)\nUp to the maximum of -1: 0 CP"));
    EXPECT_TRUE(harness.Current(0)->toolTip().startsWith(
        QStringLiteral("Oddity's base 4464 lies above its maximum -1: the arrows take no value\nNext point: ")));
    const std::int32_t toTop = CPCost(-32768, 32767) - CPCost(-32768, form.UpDown[1]->Position());
    ExpectRowTips(form, 1, QStringLiteral("Up to the maximum of 32767: %1 CP").arg(toTop));
    // The troll's values all stood at its bases and follow them again
    // (Intellect down to -32768, Health to 40): still nothing spent.
    const QString remaining = QStringLiteral("CP's Remaining at level 1: -5\n");
    for (int row = 2; row < 6; ++row) {
        ExpectRowTips(form, row, remaining);
    }
}

TEST(CostPreviewTips, FollowStepsTypedValuesAndTheLevel) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);  // Fieldling: 40..100, 50 CP
    TFormControls& form = harness.Form();

    harness.TypeInto(0, QStringLiteral("49"));
    ExpectRowTips(form, 0, QStringLiteral("Next point: 1 CP\n"));
    harness.Step(0, true);  // to 50: the next point is the eleventh
    ASSERT_EQ(form.UpDown[0]->Position(), 50);
    ExpectRowTips(form, 0,
                  QStringLiteral("Next point: 2 CP\nUp to the maximum of 100: 200 CP\nCP's Remaining at level 1: 40\n"
                                 "Enough for the next point: yes\nEnough for the maximum: no"));
    // The other rows see the points this row spent.
    ExpectRowTips(form, 3,
                  QStringLiteral("CP's Remaining at level 1: 40\nEnough for the next point: yes\n"
                                 "Enough for the maximum: no"));

    harness.ClickLevel(20);  // 50 + 240 available, 10 spent
    ASSERT_EQ(form.Window->PlanView().Snapshot().Figures.Level, 20);
    ExpectRowTips(form, 0,
                  QStringLiteral("CP's Remaining at level 20: 280\nEnough for the next point: yes\n"
                                 "Enough for the maximum: yes"));

    harness.TypeInto(0, QStringLiteral("100"));
    ExpectRowTips(form, 0, QStringLiteral("Next point: 7 CP (at the maximum)\nUp to the maximum of 100: 0 CP"));
    harness.Step(0, true);  // refused at the maximum: nothing changes
    ExpectRowTips(form, 0, QStringLiteral("CP's Remaining at level 20: 80\n"));
}

TEST(CostPreviewTips, NoneWithoutARace) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("no_data")), TExtras::Attached);
    for (int row = 0; row < 6; ++row) {
        EXPECT_TRUE(harness.Current(row)->toolTip().isEmpty());
        EXPECT_TRUE(harness.Form().UpDown.at(static_cast<std::size_t>(row))->toolTip().isEmpty());
    }
}

// Beside its cost, the next point's changes: those the calculator shows
// after the step up, signed; a row that moves no figure says so.
TEST(CostPreviewTips, ShowWhatTheNextPointBuys) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    const int hea = static_cast<int>(TAttribute::Hea);
    const TPlanSnapshot before = form.Window->PlanView().Snapshot();
    const QString tip = form.UpDown[static_cast<std::size_t>(hea)]->toolTip();
    harness.Step(hea, true);
    const TInfoFigures& a = before.Figures.Info;
    const TInfoFigures& b = form.Window->PlanView().Snapshot().Figures.Info;
    const auto change = [](std::int32_t from, std::int32_t to) {
        return (to > from ? QStringLiteral("+") : QString()) + QString::number(to - from);
    };
    const QString expected =
        QStringLiteral("Next point, to %1: HP Low %2, HP High %3, HP Average %4\n")
            .arg(before.Figures.Attributes[4].Value.Position + 1)
            .arg(change(a.HPLow, b.HPLow), change(a.HPHigh, b.HPHigh), change(a.HPAverage, b.HPAverage));
    EXPECT_TRUE(tip.contains(expected)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Up to the maximum of %1: HP Low +").arg(form.UpDown[4]->Max())))
        << tip.toStdString();
    const QString agility = form.UpDown[3]->toolTip();
    EXPECT_TRUE(agility.contains(": no figure of the Info page\n")) << agility.toStdString();
}

}  // namespace
}  // namespace expcalc::test
