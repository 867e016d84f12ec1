#include "desktop_extras.h"

#include "chart_export.h"
#include "cost_preview.h"
#include "plan_summary.h"

namespace expcalc {

void AttachDesktopExtras(TPlanView& view) {
    AttachChartExport(view);
    AttachPlanSummary(view);
    AttachCostPreview(view);
}

}  // namespace expcalc
