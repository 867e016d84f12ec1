/*
 * Builds the experience chart as tab-separated text and adds a chart menu action that copies it to
 * the clipboard. WholeChartText writes the column captions and then, only when a plan is on show,
 * one line per chart row of the snapshot's figures. AttachChartExport ties the action's enabled
 * state to planChanged and takes a fresh snapshot each time the action is triggered.
 */
#include "extras/chart_export.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "form/plan_view.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

QString TabLine(const QStringList& cells) {
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

}  // namespace

QString WholeChartText(const TPlanSnapshot& snapshot) {
    QString text = TabLine(ChartColumnCaptions());
    if (snapshot.HasPlan) {
        // Fetched once and passed to every row's texts.
        const std::string separator = GroupSeparator();
        for (const TChartRow& row : ChartRows(snapshot.Figures.ChartAdjust)) {
            text += TabLine(ChartRowTexts(row, separator));
        }
    }
    return text;
}

QAction* AttachChartExport(TPlanView& view) {
    auto* copyChart = new QAction(QStringLiteral("Copy &whole chart"), &view);
    copyChart->setObjectName(QStringLiteral("CopyWholeChart"));
    const auto refresh = [copyChart, &view] { copyChart->setEnabled(view.Snapshot().HasPlan); };
    QObject::connect(&view, &TPlanView::planChanged, copyChart, refresh);
    QObject::connect(copyChart, &QAction::triggered, &view, [&view] {
        const TPlanSnapshot snapshot = view.Snapshot();
        if (snapshot.HasPlan) {
            QGuiApplication::clipboard()->setText(WholeChartText(snapshot));
        }
    });
    // Sets the enabled state before any planChanged arrives.
    refresh();
    view.AddChartAction(copyChart);
    return copyChart;
}

}  // namespace expcalc
