/*
 * Draws one experience-per-level curve per TCurve on a chart whose amount axis holds log10 values,
 * with a label naming the point nearest the pointer and a check box that widens the level range.
 * SetCurves stores the curves and Draw rebuilds every series and axis from scratch. For each curve
 * it adds a line series and then a scatter series for its level marks, and PointedText depends on
 * that order to find the lines at even positions. Palette changes recolour the chart, and the PNG
 * and SVG exports render the chart view as it stands.
 */
#include "compare/curves_view.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "rules/character_plan.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// Shown whenever no curve point is near enough to the pointer.
const QString kHint = QStringLiteral("Point at a curve to read its level and amount.");

// Pen styles that tell apart curves drawn over one another (two pins of
// one race and class), in the order they are taken.
constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
constexpr qreal kCurveWidth = 2;
// The level axis's tick, and the most levels shown with one at each.
constexpr int kLevelTick = 10;
constexpr std::int32_t kFewLevels = 100;
// More decade labels than this are thinned to every other one.
constexpr int kMostAmountLabels = 9;

// Experience must be above zero for a finite position; every caller skips the zero amounts.
double AxisValue(std::int64_t experience) {
    return std::log10(static_cast<double>(experience));
}

// The label of 10 to the power `decade`; a quintillion's tens beyond what
// 64 bits hold.
QString DecadeText(int decade) {
    constexpr int kQuintillion = 18;
    // The power is computed only up to 10^18, which still fits in 64 bits; larger decades are
    // spelled out as text further down.
    std::int64_t amount = 1;
    for (int power = 0; power < std::min(decade, kQuintillion); ++power) {
        amount *= 10;
    }
    if (decade <= kQuintillion) {
        return AxisAmountText(amount);
    }
    // Decade 20 gives "100 quintillion": two zeros appended, one for each power past eighteen.
    QString tens = QStringLiteral("1");
    for (int power = kQuintillion; power < decade; ++power) {
        tens += QLatin1Char('0');
    }
    return tens + QStringLiteral(" quintillion");
}

}  // namespace

// The largest scale that divides the amount exactly names it: 3,000,000,000,000 becomes "3
// trillion", while 2,500,000,000 divides by no scale and keeps all its digits.
QString AxisAmountText(std::int64_t amount) {
    struct TScale {
        std::int64_t Unit;
        const char* Word;
    };
    static constexpr TScale kScales[] = {{1'000'000'000'000'000'000, "quintillion"},
                                         {1'000'000'000'000'000, "quadrillion"},
                                         {1'000'000'000'000, "trillion"},
                                         {1'000'000'000, "billion"}};
    for (const TScale& scale : kScales) {
        if (amount >= scale.Unit && amount % scale.Unit == 0) {
            return GroupedText(amount / scale.Unit) + QLatin1Char(' ') + QLatin1String(scale.Word);
        }
    }
    return GroupedText(amount);
}

// Marks start at 1 and take the highest Level or LevelRequired of any curve; 37 becomes 37 + 18 +
// 9 = 64, which rounds down to 60, and the result is then kept between kCurvesFewestLevels and
// kLastLevel.
std::int32_t LastLevelShown(const std::vector<TCurve>& curves, bool allLevels) {
    if (allLevels || curves.empty()) {
        return kLastLevel;
    }
    std::int32_t marks = 1;
    for (const TCurve& curve : curves) {
        marks = std::max({marks, curve.Level, curve.LevelRequired});
    }
    // Half as far again to the right, in whole tens.
    const std::int32_t shown = (marks + marks / 2 + 9) / 10 * 10;
    return std::clamp(shown, kCurvesFewestLevels, kLastLevel);
}

TCurvesView::TCurvesView(QWidget* parent)
    : QWidget(parent),
      view_(new QChartView(new QChart, this)),
      pointed_(new QLabel(this)),
      allLevels_(new QCheckBox(QStringLiteral("Show &all levels"), this)) {
    setObjectName(QStringLiteral("Curves"));
    view_->setObjectName(QStringLiteral("CurvesChart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(QStringLiteral("Experience curves"));
    // A chart is no text; the tables hold every figure it draws.
    view_->setAccessibleDescription(
        QStringLiteral("Experience needed per level on a logarithmic scale, for the pinned plans and the rows "
                       "chosen in the table, up to a little past their levels unless all levels are shown. The "
                       "Races and Classes table and the Pinned Plans table hold the same figures as text."));
    // Tracking is turned on for both the view and its viewport, so move events arrive without a
    // button held; the filter on the viewport reads them.
    view_->setMouseTracking(true);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    pointed_->setObjectName(QStringLiteral("CurvesPointed"));
    pointed_->setText(kHint);
    allLevels_->setObjectName(QStringLiteral("CurvesAllLevels"));
    // Toggling the box changes the last level shown, so the whole chart is drawn again.
    connect(allLevels_, &QCheckBox::toggled, this, &TCurvesView::Draw);
    auto* below = new QHBoxLayout;
    below->addWidget(pointed_, 1);
    below->addWidget(allLevels_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(below);
    // Drawing with no curves at the start sets up the axes and the title that asks for curves.
    SetCurves({});
}

QChart* TCurvesView::Chart() const {
    return view_->chart();
}

void TCurvesView::SetCurves(const std::vector<TCurve>& curves) {
    curves_ = curves;
    Draw();
}

void TCurvesView::Draw() {
    QChart* chart = view_->chart();
    // Draw builds new axes each time, so the old ones are removed and deleted rather than reused.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const std::int32_t lastShown = LastLevelShown(curves_, allLevels_->isChecked());
    auto* levels = new QValueAxis;
    levels->setTitleText(QStringLiteral("Level"));
    levels->setRange(1, lastShown);
    levels->setLabelFormat(QStringLiteral("%d"));
    // Ticks at whole tens (twenties past a hundred levels), not at tenths
    // of the range from level 1.
    levels->setTickType(QValueAxis::TicksDynamic);
    // Anchoring at 0 puts ticks on 10, 20, 30 instead of on 1, 11, 21.
    levels->setTickAnchor(0);
    levels->setTickInterval(lastShown <= kFewLevels ? kLevelTick : 2 * kLevelTick);
    // The amounts as the logarithm of each, labelled at each power of ten
    // in the calculator's own grouped digits.
    auto* amounts = new QCategoryAxis;
    amounts->setTitleText(QStringLiteral("Experience"));
    amounts->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(levels, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(curves_.empty() ? QStringLiteral("Pin a plan or choose rows in the table to draw their curves")
                                    : QStringLiteral("Experience needed per level"));

    // A low of 0 means no point yet; a high of 10 gives an empty chart a range of decades 0 to 1.
    std::int64_t low = 0;
    std::int64_t high = 10;
    for (std::size_t index = 0; index < curves_.size(); ++index) {
        const TCurve& curve = curves_[index];
        const TChartRows rows = ChartRows(curve.ChartAdjust);
        auto* line = new QLineSeries;
        line->setName(curve.Name);
        // Level 1 needs nothing, which a logarithmic axis cannot place.
        for (const TChartRow& row : rows) {
            if (row.Experience > 0) {
                line->append(row.Level, AxisValue(row.Experience));
                // Every point is drawn, but only those up to the last level shown widen the amount
                // range.
                if (row.Level <= lastShown) {
                    high = std::max(high, row.Experience);
                    low = low == 0 ? row.Experience : std::min(low, row.Experience);
                }
            }
        }
        chart->addSeries(line);
        line->attachAxis(levels);
        line->attachAxis(amounts);
        // A curve the same as one before it is drawn in another pen.
        const auto same =
            std::count_if(curves_.begin(), curves_.begin() + static_cast<std::ptrdiff_t>(index),
                          [&curve](const TCurve& other) { return other.ChartAdjust == curve.ChartAdjust; });
        QPen pen = line->pen();
        pen.setWidthF(kCurveWidth);
        pen.setStyle(kPenStyles[static_cast<std::size_t>(same) % std::size(kPenStyles)]);
        line->setPen(pen);

        auto* marks = new QScatterSeries;
        marks->setName(curve.Name + QStringLiteral(": level and Level Required"));
        marks->setColor(line->color());
        marks->setMarkerSize(9);
        for (const std::int32_t level : {curve.Level, curve.LevelRequired}) {
            // Level 1 is left out because it needs no experience; rows is read at level - 1,
            // taking it as one row per level from level 1.
            if (level >= 2 && level <= kLastLevel) {
                marks->append(level, AxisValue(rows[static_cast<std::size_t>(level) - 1].Experience));
            }
        }
        chart->addSeries(marks);
        marks->attachAxis(levels);
        marks->attachAxis(amounts);
        // One legend entry per curve: its marks share its colour.
        for (QLegendMarker* marker : chart->legend()->markers(marks)) {
            // The marks take the line's colour, so their legend entries are hidden.
            marker->setVisible(false);
        }
    }
    // Example: a lowest amount of 500 and a highest of 2,000,000 give decades floor(2.7) = 2 to
    // ceil(6.3) = 7, a span of 5, so there is a label at every decade.
    const int lowDecade = low == 0 ? 0 : static_cast<int>(std::floor(AxisValue(low)));
    const int highDecade = static_cast<int>(std::ceil(AxisValue(high)));
    // A span of more than nine decades labels every other one.
    const int step = highDecade - lowDecade > kMostAmountLabels ? 2 : 1;
    amounts->setRange(lowDecade, highDecade);
    amounts->setStartValue(lowDecade);
    for (int decade = lowDecade; decade <= highDecade; decade += step) {
        amounts->append(DecadeText(decade), decade);
    }
    // The new axes need the current palette colours.
    FollowPalette();
}

QStringList TCurvesView::AmountLabels() const {
    for (QAbstractAxis* axis : view_->chart()->axes(Qt::Vertical)) {
        // The amount axis is the one vertical category axis; with none found, there are no labels.
        if (auto* amounts = qobject_cast<QCategoryAxis*>(axis)) {
            return amounts->categoriesLabels();
        }
    }
    return {};
}

void TCurvesView::FollowPalette() {
    QChart* chart = view_->chart();
    const QPalette colours = palette();
    // Chart colours follow the widget's palette so that the chart matches the window's light or
    // dark theme.
    const QColor text = colours.color(QPalette::Text);
    chart->setBackgroundBrush(colours.brush(QPalette::Base));
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    view_->setBackgroundBrush(colours.brush(QPalette::Window));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(colours.color(QPalette::Mid));
        axis->setGridLineColor(colours.color(QPalette::Midlight));
    }
}

void TCurvesView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        FollowPalette();
    }
    QWidget::changeEvent(event);
}

QString TCurvesView::PointedText(QPointF viewportPoint) const {
    QChart* chart = view_->chart();
    // The viewport point is mapped through the scene into chart coordinates, so that distances are
    // measured against each curve's drawn position.
    const QPointF at = chart->mapFromScene(view_->mapToScene(viewportPoint.toPoint()));
    const std::int32_t lastShown = LastLevelShown(curves_, allLevels_->isChecked());
    const QList<QAbstractSeries*> series = chart->series();
    // Only points closer than kNearestPixels count, and a nearer point replaces the text, so the
    // result names the closest point or is empty.
    double nearest = kNearestPixels;
    QString text;
    // Each curve's line comes before its marks.
    for (qsizetype index = 0; index < static_cast<qsizetype>(curves_.size()) && 2 * index < series.size(); ++index) {
        auto* line = qobject_cast<QLineSeries*>(series[2 * index]);
        if (line == nullptr) {
            continue;
        }
        const TCurve& curve = curves_[static_cast<std::size_t>(index)];
        const TChartRows rows = ChartRows(curve.ChartAdjust);
        for (const TChartRow& row : rows) {
            if (row.Experience <= 0 || row.Level > lastShown) {
                continue;
            }
            const QPointF point = chart->mapToPosition(QPointF(row.Level, AxisValue(row.Experience)), line);
            const double distance = std::hypot(point.x() - at.x(), point.y() - at.y());
            if (distance < nearest) {
                nearest = distance;
                text = QStringLiteral("%1: level %2, %3 experience")
                           .arg(curve.Name, FigureText(row.Level), GroupedText(row.Experience));
            }
        }
    }
    return text;
}

bool TCurvesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseMove) {
        const QString text = PointedText(static_cast<QMouseEvent*>(event)->position());
        pointed_->setText(text.isEmpty() ? kHint : text);
    }
    // The event is passed on, so the view still gets its mouse moves.
    return QWidget::eventFilter(watched, event);
}

QByteArray TCurvesView::PngBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is a grab of the view widget as it is shown on screen.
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
    // If the painter cannot start, the SVG bytes come back empty.
    if (painter.begin(&generator)) {
        view_->render(&painter);
        painter.end();
    }
    return bytes;
}

}  // namespace expcalc
