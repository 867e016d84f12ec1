#pragma once
// The plan on paper: a sheet with everything the window shows of the plan
// and its note (and its levelling route, when it has more than one stage),
// and on a second page the chart around the plan's level.

#include <QByteArray>
#include <QString>

#include "rules/character_plan.h"
#include "rules/route.h"

class QPagedPaintDevice;

namespace expcalc {

// Levels of the chart shown before and after the plan's level.
inline constexpr std::int32_t kSheetChartLevelsAround = 12;

// The sheet as a rich text document's HTML.
QString PlanSheetHtml(const TPlanSnapshot& snapshot, const QString& note, const TRoute& route = {});

// Lays the sheet out on the pages of a printer or a PDF writer.
void PrintPlanSheet(QPagedPaintDevice& device, const TPlanSnapshot& snapshot, const QString& note,
                    const TRoute& route = {});

// The sheet as a PDF file's bytes (A4).
QByteArray PlanSheetPdf(const TPlanSnapshot& snapshot, const QString& note, const TRoute& route = {});

}  // namespace expcalc
