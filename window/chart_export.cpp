/*
 * Turns the chart's tree list into tab-separated text, and adds a popup-menu item that puts that
 * text on the clipboard. WholeChartText reads the header item first and then each top-level row,
 * each through TabLine. AttachChartExport places the new item behind the form's Copy item, enables
 * it each time the menu opens, and copies when it is triggered.
 */
#include "chart_export.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeWidget>

#include "Unit1.h"

namespace expcalc {

namespace {

// Each cell is written as shown, with tabs between cells and a newline at the end; with three
// columns holding "1", "0" and "0", it gives "1\t0\t0\n".
QString TabLine(const QTreeWidgetItem& row, int columns) {
    QString line;
    for (int column = 0; column < columns; ++column) {
        if (column > 0) {
            line += QLatin1Char('\t');
        }
        line += row.text(column);
    }
    return line + QLatin1Char('\n');
}

}  // namespace

QString WholeChartText(const QTreeWidget& chart) {
    const int columns = chart.columnCount();
    QString text;
    // The header item's texts are the column headings, so they make the first line; only top-level
    // items follow, so child rows would not appear.
    if (const QTreeWidgetItem* header = chart.headerItem(); header != nullptr) {
        text += TabLine(*header, columns);
    }
    for (int row = 0; row < chart.topLevelItemCount(); ++row) {
        text += TabLine(*chart.topLevelItem(row), columns);
    }
    return text;
}

QAction* AttachChartExport(TTExpCalcForm& form) {
    QMenu* menu = form.PopupMenu1;
    auto* copyChart = new QAction(QStringLiteral("Copy &whole chart"), menu);
    copyChart->setObjectName(QStringLiteral("CopyWholeChart"));

    // Right after "&Copy", wherever that item stands in the menu.
    const QList<QAction*> items = menu->actions();
    const qsizetype copyAt = items.indexOf(form.Copy1);
    // Inserting before the item that follows Copy puts the new one right behind Copy; when Copy is
    // missing or stands last, the new item goes to the end.
    if (copyAt >= 0 && copyAt + 1 < items.size()) {
        menu->insertAction(items[copyAt + 1], copyChart);
    } else {
        menu->addAction(copyChart);
    }

    QTreeWidget* chart = form.ListView1;
    // Connected after the form's own handler, which sets "Copy" alone.
    QObject::connect(menu, &QMenu::aboutToShow, copyChart,
                     [copyChart, chart] { copyChart->setEnabled(chart->topLevelItemCount() > 0); });
    QObject::connect(copyChart, &QAction::triggered, chart, [chart] {
        // An empty chart leaves the clipboard as it was.
        if (chart->topLevelItemCount() > 0) {
            QGuiApplication::clipboard()->setText(WholeChartText(*chart));
        }
    });
    return copyChart;
}

}  // namespace expcalc
