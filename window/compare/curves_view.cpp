#include "compare/curves_view.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "rules/character_plan.h"
#include "text/figure_text.h"

namespace expcalc {

TCurvesView::TCurvesView(QWidget* parent)
    : QWidget(parent), view_(new QChartView(new QChart, this)), pointed_(new QLabel(this)) {
    setObjectName(QStringLiteral("Curves"));
    view_->setObjectName(QStringLiteral("CurvesChart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Experience curves"));
    // A chart is no text; the tables hold every figure it draws.
    view_->setAccessibleDescription(
        QStringLiteral("Experience needed per level, levels 1 to 200 on a logarithmic scale, for the pinned plans "
                       "and the rows chosen in the table. The Races and Classes table and the Pinned Plans table "
                       "hold the same figures as text."));
    pointed_->setObjectName(QStringLiteral("CurvesPointed"));
    pointed_->setText(QStringLiteral("Point at a curve to read its level and amount."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(pointed_);
    SetCurves({});
}

QChart* TCurvesView::Chart() const {
    return view_->chart();
}

void TCurvesView::SetCurves(const std::vector<TCurve>& curves) {
    QChart* chart = view_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* levels = new QValueAxis;
    levels->setTitleText(QStringLiteral("Level"));
    levels->setRange(1, kLastLevel);
    levels->setLabelFormat(QStringLiteral("%d"));
    levels->setTickCount(11);
    auto* amounts = new QLogValueAxis;
    amounts->setTitleText(QStringLiteral("Experience"));
    amounts->setBase(10);
    amounts->setLabelFormat(QStringLiteral("%.0e"));
    chart->addAxis(levels, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(curves.empty() ? QStringLiteral("Pin a plan or choose rows in the table to draw their curves")
                                   : QStringLiteral("Experience needed per level"));

    double low = 1;
    double high = 10;
    for (const TCurve& curve : curves) {
        const TChartRows rows = ChartRows(curve.ChartAdjust);
        auto* line = new QLineSeries;
        line->setName(curve.Name);
        // Level 1 needs nothing, which a logarithmic axis cannot place.
        for (const TChartRow& row : rows) {
            if (row.Experience > 0) {
                line->append(row.Level, static_cast<double>(row.Experience));
                high = std::max(high, static_cast<double>(row.Experience));
                low =
                    low == 1 ? static_cast<double>(row.Experience) : std::min(low, static_cast<double>(row.Experience));
            }
        }
        chart->addSeries(line);
        line->attachAxis(levels);
        line->attachAxis(amounts);
        const QString name = curve.Name;
        connect(line, &QLineSeries::hovered, this, [this, rows, name](const QPointF& point, bool state) {
            if (!state) {
                return;
            }
            const int level = std::clamp(static_cast<int>(std::lround(point.x())), 1, kLastLevel);
            pointed_->setText(
                QStringLiteral("%1: level %2, %3 experience")
                    .arg(name, FigureText(level), GroupedText(rows[static_cast<std::size_t>(level) - 1].Experience)));
        });

        auto* marks = new QScatterSeries;
        marks->setName(curve.Name + QStringLiteral(": level and Level Required"));
        marks->setColor(line->color());
        marks->setMarkerSize(9);
        for (const std::int32_t level : {curve.Level, curve.LevelRequired}) {
            if (level >= 2 && level <= kLastLevel) {
                marks->append(level, static_cast<double>(rows[static_cast<std::size_t>(level) - 1].Experience));
            }
        }
        chart->addSeries(marks);
        marks->attachAxis(levels);
        marks->attachAxis(amounts);
        // One legend entry per curve: its marks share its colour.
        for (QLegendMarker* marker : chart->legend()->markers(marks)) {
            marker->setVisible(false);
        }
    }
    amounts->setRange(std::max(1.0, std::pow(10.0, std::floor(std::log10(low)))),
                      std::pow(10.0, std::ceil(std::log10(high))));
    curveCount_ = static_cast<int>(curves.size());
}

QByteArray TCurvesView::PngBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view_->grab().save(&buffer, "PNG");
    return bytes;
}

QByteArray TCurvesView::SvgBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view_->size());
    generator.setViewBox(view_->rect());
    generator.setTitle(QStringLiteral("Experience needed per level"));
    QPainter painter;
    if (painter.begin(&generator)) {
        view_->render(&painter);
        painter.end();
    }
    return bytes;
}

}  // namespace expcalc
