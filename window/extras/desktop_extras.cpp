#include "desktop_extras.h"

#include "chart_export.h"
#include "cost_preview.h"
#include "plan_summary.h"

namespace expcalc {

TDesktopExtras AttachDesktopExtras(TPlanView& view) {
    TDesktopExtras extras;
    extras.CopyWholeChart = AttachChartExport(view);
    extras.CopySummary = AttachPlanSummary(view);
    AttachCostPreview(view);
    return extras;
}

}  // namespace expcalc
