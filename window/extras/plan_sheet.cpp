/*
 * Builds the printable plan sheet as HTML and hands it to QTextDocument, which lays it out on a
 * printer or a PDF writer. PlanSheetHtml is the single source of the content, PrintPlanSheet
 * renders it on any paged device, and PlanSheetPdf points that at an in-memory A4 PDF writer.
 * Every text taken from the plan, its note or the captions goes through Escaped before it enters
 * the markup.
 */
#include "extras/plan_sheet.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "data/display_text.h"
#include "extras/plan_summary.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// Race, class and note texts may hold &, < or >, which would otherwise be read as markup.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The chart's rows around the level, as the chart page shows them.
QString ChartTable(const TPlanFigures& figures) {
    const TChartRows rows = ChartRows(figures.ChartAdjust);
    // The window is clamped at both ends of the chart: at level 5 it runs from max(1, -7) = 1 to
    // 17 when kLastLevel is at least 17, and near the top it stops at kLastLevel, so fewer than 25
    // rows can show.
    const std::int32_t first = std::max<std::int32_t>(1, figures.Level - kSheetChartLevelsAround);
    const std::int32_t last = std::min<std::int32_t>(kLastLevel, figures.Level + kSheetChartLevelsAround);
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" border=\"1\"><tr>");
    for (const QString& caption : ChartColumnCaptions()) {
        html += QStringLiteral("<th>%1</th>").arg(Escaped(caption));
    }
    html += QStringLiteral("</tr>");
    for (std::int32_t level = first; level <= last; ++level) {
        // The plan's own level is set in bold among its neighbours.
        const bool own = level == figures.Level;
        html += own ? QStringLiteral("<tr style=\"font-weight: bold\">") : QStringLiteral("<tr>");
        // Rows are indexed from level 1, so level L reads element L - 1.
        for (const QString& text : ChartRowTexts(rows[static_cast<std::size_t>(level - 1)], GroupSeparator())) {
            html += QStringLiteral("<td align=\"right\">%1</td>").arg(Escaped(text));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The route's stages: level and the six values of each.
QString RouteTable(const TRoute& route) {
    QString html =
        QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\" border=\"1\"><tr><th>Stage</th><th>Level</th>");
    for (const TAttributeRowInfo& info : kAttributeRowInfo) {
        html += QStringLiteral("<th>%1</th>").arg(QLatin1String(info.Key));
    }
    html += QStringLiteral("</tr>");
    for (std::size_t stage = 0; stage < route.size(); ++stage) {
        // Stages are numbered from 1 for the reader while the loop counts from 0.
        html += QStringLiteral("<tr><td align=\"right\">%1</td><td align=\"right\">%2</td>")
                    .arg(stage + 1)
                    .arg(FigureText(route[stage].Level));
        for (const TAttributeValue& value : route[stage].Attributes) {
            html += QStringLiteral("<td align=\"right\">%1</td>").arg(GroupedText(value.Value));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

QString PlanSheetHtml(const TPlanSnapshot& snapshot, const QString& note, const TRoute& route) {
    // Without a plan the sheet is empty, and printing it lays out an empty document.
    if (!snapshot.HasPlan) {
        return {};
    }
    const QString title =
        QString::fromStdString(DisplayName(snapshot.RaceName) + " " + DisplayName(snapshot.ClassName)) +
        QStringLiteral(", level ") + FigureText(snapshot.Figures.Level);
    // The summary's aligned columns, wrapped only where a long name needs it.
    QString html = QStringLiteral(
                       "<html><body style=\"font-size: 11pt\"><h2>%1</h2>"
                       "<pre style=\"white-space: pre-wrap; font-family: monospace; font-size: 10pt\">%2</pre>")
                       .arg(Escaped(title), Escaped(PlanSummaryText(snapshot)));
    // The table appears only for a route of two or more stages; an empty or single-stage route
    // leaves it out.
    if (route.size() > 1) {
        html += QStringLiteral("<h3>Levelling route</h3>") + RouteTable(route);
    }
    if (!note.isEmpty()) {
        html += QStringLiteral("<h3>Notes</h3><p style=\"white-space: pre-wrap\">%1</p>").arg(Escaped(note));
    }
    // The chart starts on a new page, with the total percent in its heading.
    html += QStringLiteral("<h3 style=\"page-break-before: always\">Chart around level %1 (%2)</h3>")
                .arg(FigureText(snapshot.Figures.Level), PercentText(snapshot.Figures.TotalPercent));
    html += ChartTable(snapshot.Figures);
    return html + QStringLiteral("</body></html>");
}

void PrintPlanSheet(QPagedPaintDevice& device, const TPlanSnapshot& snapshot, const QString& note,
                    const TRoute& route) {
    QTextDocument document;
    document.setHtml(PlanSheetHtml(snapshot, note, route));
    document.print(&device);
}

QByteArray PlanSheetPdf(const TPlanSnapshot& snapshot, const QString& note, const TRoute& route) {
    QByteArray bytes;
    {
        // The buffer and the writer live in this block, so both are destroyed, with their output
        // left in bytes, before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Experience Calculator plan"));
        writer.setCreator(QStringLiteral("Experience Calculator"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        constexpr double kMarginMillimetres = 15;
        writer.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                              QPageLayout::Millimeter);
        PrintPlanSheet(writer, snapshot, note, route);
    }
    return bytes;
}

}  // namespace expcalc
