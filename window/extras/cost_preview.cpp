/*
 * Works out, for each attribute row, what raising it costs and whether the remaining CP pay for
 * it, and hands that text to the view as the row's hint. PreviewCost turns a row's range, position
 * and remaining CP into a TCostPreview, and CostPreviewText formats it. RefreshCostPreview adds
 * what the points buy when the race and class on show are found in the view's lists.
 * AttachCostPreview runs the refresh once and again on every planChanged, each time from a fresh
 * snapshot.
 */
#include "extras/cost_preview.h"

#include <algorithm>

#include "extras/point_gain_text.h"
#include "form/plan_view.h"
#include "rules/character_points.h"
#include "rules/int32_math.h"

namespace expcalc {

TCostPreview PreviewCost(std::int16_t min, std::int16_t max, std::int16_t position, std::int32_t remaining) {
    // 16-bit bounds keep every cost far below 2^31; the differences are
    // still taken in 64 bits so that odd race ranges cannot overflow them.
    const std::int64_t paid = CPCost(min, position);
    // The cost of one step up is the difference of two costs counted from the minimum; for
    // example, if CPCost(min, 5) is 10 and CPCost(min, 6) is 13, the next point costs 3. The
    // position is widened before adding 1, so 32767 does not wrap.
    const std::int64_t next = std::int64_t{CPCost(min, std::int32_t{position} + 1)} - paid;
    // Clamped at 0, so a cost to the maximum below what is already paid shows as 0 rather than a
    // negative figure.
    const std::int64_t toMaximum = std::max<std::int64_t>(0, std::int64_t{CPCost(min, max)} - paid);

    TCostPreview preview;
    preview.NextPoint = static_cast<std::int32_t>(next);
    preview.ToMaximum = static_cast<std::int32_t>(toMaximum);
    preview.AtMaximum = position >= max;
    // A remaining equal to the cost counts as enough.
    preview.CoversNextPoint = std::int64_t{remaining} >= next;
    preview.CoversMaximum = std::int64_t{remaining} >= toMaximum;
    return preview;
}

// Five lines joined by line breaks; the at-maximum note goes on the end of the first line, after
// the next point's cost.
QString CostPreviewText(const TCostPreview& preview, std::int16_t max, std::int32_t remaining, std::int32_t level) {
    QString text = QStringLiteral("Next point: %1 CP").arg(preview.NextPoint);
    if (preview.AtMaximum) {
        text += QStringLiteral(" (at the maximum)");
    }
    text += QStringLiteral("\nUp to the maximum of %1: %2 CP").arg(max).arg(preview.ToMaximum);
    text += QStringLiteral("\nCP's Remaining at level %1: %2").arg(level).arg(remaining);
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); };
    text += QStringLiteral("\nEnough for the next point: %1").arg(yesNo(preview.CoversNextPoint));
    text += QStringLiteral("\nEnough for the maximum: %1").arg(yesNo(preview.CoversMaximum));
    return text;
}

namespace {

// The plan on show as the rules take it; no race when the lists lack it.
TCharacterPlan PlanOnShow(const TPlanView& view, const TPlanSnapshot& snapshot) {
    // Cast first so that one unsigned compare catches an index past the lists; negative indexes
    // are rejected on their own before the casts are used.
    const auto race = static_cast<std::size_t>(snapshot.RaceIndex);
    const auto cls = static_cast<std::size_t>(snapshot.ClassIndex);
    if (snapshot.RaceIndex < 0 || snapshot.ClassIndex < 0 || race >= view.Races().size() ||
        cls >= view.Classes().size()) {
        // An empty plan; callers test its Race for null before reading gains.
        return {};
    }
    // Points into the view's lists, so the plan holds only while those lists stay as they are.
    return {&view.Races()[race], &view.Classes()[cls], snapshot.Figures.Level, SelectionOf(snapshot).Attributes};
}

void RefreshCostPreview(TPlanView& view) {
    // One snapshot for all rows, so every hint reads the same figures.
    const TPlanSnapshot snapshot = view.Snapshot();
    const TPlanFigures& figures = snapshot.Figures;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        QString text;
        // Without a plan there are no ranges to reckon with.
        if (snapshot.HasPlan) {
            const TAttributeFigures& attribute = figures.Attributes[row];
            const TAttributeRange range = attribute.Range;
            const TCostPreview preview =
                PreviewCost(range.Min, range.Max, attribute.Value.Position, figures.CP.Remaining);
            text = CostPreviewText(preview, range.Max, figures.CP.Remaining, figures.Level);
            // What the next point and the way up buy, beside what they cost.
            const TCharacterPlan plan = PlanOnShow(view, snapshot);
            // PointGainHint runs only when the race was found; an empty hint adds no line.
            if (const QString gains = plan.Race != nullptr ? PointGainHint(plan, row) : QString(); !gains.isEmpty()) {
                text += QLatin1Char('\n') + gains;
            }
        }
        // Set for every row, so a row gets empty text when there is no plan.
        view.SetAttributeHint(row, text);
    }
}

}  // namespace

void AttachCostPreview(TPlanView& view) {
    // The view is the connection's context, so the connection goes with it.
    QObject::connect(&view, &TPlanView::planChanged, &view, [&view] { RefreshCostPreview(view); });
    RefreshCostPreview(view);
}

}  // namespace expcalc
