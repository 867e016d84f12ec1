/*
 * Attaches chart export, plan summary and cost preview to one plan view, returning both copy
 * actions for other menus.
 */
#include "extras/desktop_extras.h"

#include "extras/chart_export.h"
#include "extras/cost_preview.h"
#include "extras/plan_summary.h"

namespace expcalc {

TDesktopExtras AttachDesktopExtras(TPlanView& view) {
    TDesktopExtras extras;
    extras.CopyWholeChart = AttachChartExport(view);
    extras.CopySummary = AttachPlanSummary(view);
    AttachCostPreview(view);
    return extras;
}

}  // namespace expcalc
