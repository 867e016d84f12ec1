/*
 * Attaches the chart export, plan summary and cost preview to one calculator form.
 */
#include "desktop_extras.h"

#include "chart_export.h"
#include "cost_preview.h"
#include "plan_summary.h"

namespace expcalc {

void AttachDesktopExtras(TTExpCalcForm& form) {
    AttachChartExport(form);
    AttachPlanSummary(form);
    AttachCostPreview(form);
}

}  // namespace expcalc
