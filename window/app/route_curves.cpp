/*
 * Builds the drawing of a route's figures once as plain strokes and texts, then hands that same
 * drawing either to QPainter for the screen and the PNG, or to the SVG writer. DrawRouteCurves
 * stacks one panel per series from top to bottom. Each panel gets a frame, dashed stage marks, a
 * stepped line, and its low and high figures on the left, with the level axis labels below the
 * last panel. TRouteCurves keeps the levels and stages last given to SetFigures and rebuilds the
 * drawing at its current size on every paint or export, so nothing drawn is cached.
 */
#include "app/route_curves.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <functional>

#include "text/figure_text.h"

namespace expcalc {

namespace {

// One panel's series: its label, its line colour and how the plotted figure is read from a level.
struct TSeriesInfo {
    const char* Name;
    QColor Colour;
    std::function<double(const TLevelAlongRoute&)> Figure;
    // Drawn on a logarithmic scale: the experience grows a millionfold.
    bool Logarithmic = false;
};

// Five colours that stay apart on light and dark backgrounds.
constexpr QRgb kBlue = 0x1f77b4;
constexpr QRgb kRed = 0xd62728;
constexpr QRgb kPurple = 0x9467bd;
constexpr QRgb kGreen = 0x2ca02c;
constexpr QRgb kOrange = 0xe3770c;

// The panels in top-to-bottom order; only the experience series is logarithmic. Another entry adds
// a panel and shrinks every panel, since the height is divided by the count.
std::vector<TSeriesInfo> SeriesInfo() {
    return {
        {"Experience needed (log)", QColor(kBlue),
         [](const TLevelAlongRoute& l) { return static_cast<double>(l.Experience); }, true},
        {"HP average", QColor(kRed), [](const TLevelAlongRoute& l) { return l.Info.HPAverage; }},
        {"Mana or kai", QColor(kPurple), [](const TLevelAlongRoute& l) { return l.Info.ManaKai; }},
        {"Regeneration", QColor(kGreen), [](const TLevelAlongRoute& l) { return l.Info.ManaRegen; }},
        {"Encumbrance", QColor(kOrange), [](const TLevelAlongRoute& l) { return l.Info.Encumbrance.Total; }},
    };
}

constexpr double kMargin = 8;
constexpr double kLeftRoom = 90;    // the panel's name and its figures
constexpr double kBottomRoom = 22;  // the level axis
constexpr double kPanelGap = 10;
constexpr double kLineHeight = 12;  // of the 11-pixel text
constexpr double kLinePadding = 3;  // between a line and its panel's frame
// Only the widget's minimum size; DrawRouteCurves itself clamps the plot width and panel height to
// at least 1 for any smaller size.
const QSize kLeastSize(400, 360);

// Used for the title and every text in the SVG, so characters such as < or & in them cannot break
// the markup.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

}  // namespace

TCurvesDrawing DrawRouteCurves(const std::vector<TLevelAlongRoute>& levels, const std::vector<std::int32_t>& stages,
                               QSizeF size, const QColor& text, const QColor& grid) {
    TCurvesDrawing drawing;
    drawing.Size = size;
    const std::vector<TSeriesInfo> series = SeriesInfo();
    const double left = kMargin + kLeftRoom;
    const double right = size.width() - kMargin;
    const double width = std::max(1.0, right - left);
    const auto panels = static_cast<double>(series.size());
    // For a height of 360 with five panels: (360 - 16 - 22 - 4 * 10) / 5 = 282 / 5 = 56.4 pixels
    // per panel.
    const double panelHeight =
        std::max(1.0, (size.height() - 2 * kMargin - kBottomRoom - kPanelGap * (panels - 1)) / panels);
    // Level 1 maps to `left` and kLastLevel to `left + width`, which is `right` unless the width
    // was clamped.
    const auto x = [&](double level) { return left + (level - 1) / (kLastLevel - 1) * width; };

    for (std::size_t index = 0; index < series.size(); ++index) {
        const TSeriesInfo& info = series[index];
        // With the 56.4-pixel panels above, panel 2 starts at 8 + 2 * 66.4 = 140.8.
        const double top = kMargin + static_cast<double>(index) * (panelHeight + kPanelGap);
        const double bottom = top + panelHeight;
        drawing.Strokes.push_back(
            {QPolygonF(QList<QPointF>{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}), grid,
             1, false});
        drawing.Texts.push_back({{kMargin, top + kLineHeight}, QString::fromLatin1(info.Name), info.Colour, false});
        // Stage marks are drawn dashed in every panel, even when there are no levels to plot.
        for (const std::int32_t level : stages) {
            drawing.Strokes.push_back({QPolygonF(QList<QPointF>{{x(level), top}, {x(level), bottom}}), grid, 1, true});
        }
        // With no levels a panel keeps its frame, name and stage marks but gets no line or
        // figures, and `Series` stays empty.
        if (levels.empty()) {
            continue;
        }
        // Level 1 needs no experience, which a logarithmic scale cannot place:
        // it sits with the least amount above it.
        const auto scaled = [&info](double value) {
            return info.Logarithmic ? std::log10(std::max(value, 1.0)) : value;
        };
        // Low and high are taken from the raw figures; log10 keeps their order, so they are also
        // the scaled extremes.
        double low = info.Figure(levels.front());
        double high = low;
        for (const TLevelAlongRoute& level : levels) {
            low = std::min(low, info.Figure(level));
            high = std::max(high, info.Figure(level));
        }
        // A flat series would divide by zero; a span of 1 puts it on the panel's lower padding
        // line, since every value minus `low` is 0.
        const double span = scaled(high) > scaled(low) ? scaled(high) - scaled(low) : 1;
        const auto y = [&](double value) {
            // The low value sits kLinePadding above the bottom and the high one kLinePadding below
            // the top: with 56.4-pixel panels the line spans 50.4 pixels.
            return bottom - kLinePadding - (scaled(value) - scaled(low)) / span * (panelHeight - 2 * kLinePadding);
        };
        QPolygonF line;
        for (const TLevelAlongRoute& level : levels) {
            const double value = info.Figure(level);
            // A stage's change is a step, not a slope.
            if (!line.isEmpty() && y(value) != line.back().y()) {
                line.append({x(level.Level), line.back().y()});
            }
            line.append({x(level.Level), y(value)});
        }
        drawing.Strokes.push_back({line, info.Colour, 2, false});
        drawing.Series.push_back(QString::fromLatin1(info.Name));
        // The high and low figures are the raw values cast to whole numbers, so the logarithmic
        // panel still shows the experience amounts, not their logarithms.
        drawing.Texts.push_back(
            {{left - 4, top + 2 * kLineHeight}, GroupedText(static_cast<std::int64_t>(high)), text, true});
        drawing.Texts.push_back({{left - 4, bottom - 2}, GroupedText(static_cast<std::int64_t>(low)), text, true});
    }
    // The axis labels' baseline lies 16 pixels into the bottom room below the last panel.
    const double axis = size.height() - kMargin - kBottomRoom + 16;
    // Labels start 4 pixels left of their mark; the one at kLastLevel is right-aligned there
    // instead, so it ends at the plot's right edge.
    for (const std::int32_t level : {1, 50, 100, 150, 200}) {
        drawing.Texts.push_back(
            {{x(level) + (level == kLastLevel ? 0 : -4), axis}, QString::number(level), text, level == kLastLevel});
    }
    drawing.Texts.push_back({{kMargin, axis}, QStringLiteral("Level"), text, false});
    return drawing;
}

// Writes each stroke as a polyline and then each text as a text element, in drawing order, on a
// white rectangle covering the whole view, with coordinates to two decimals. RightAligned becomes
// text-anchor end, where Paint instead shifts by the measured width.
QByteArray CurvesSvg(const TCurvesDrawing& drawing, const QString& title) {
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                      "<title>%3</title>\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n")
                      .arg(drawing.Size.width())
                      .arg(drawing.Size.height())
                      .arg(Escaped(title));
    for (const TCurvesStroke& stroke : drawing.Strokes) {
        QString points;
        for (const QPointF& point : stroke.Points) {
            points += QStringLiteral("%1,%2 ").arg(point.x(), 0, 'f', 2).arg(point.y(), 0, 'f', 2);
        }
        svg += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"%3 points=\"%4\"/>\n")
                   .arg(stroke.Colour.name())
                   .arg(stroke.Width)
                   .arg(stroke.Dashed ? QStringLiteral(" stroke-dasharray=\"3,3\"") : QString())
                   .arg(points.trimmed());
    }
    for (const TCurvesText& text : drawing.Texts) {
        svg += QStringLiteral(
                   "<text x=\"%1\" y=\"%2\" fill=\"%3\" font-family=\"sans-serif\" font-size=\"11\"%4>"
                   "%5</text>\n")
                   .arg(text.At.x(), 0, 'f', 2)
                   .arg(text.At.y(), 0, 'f', 2)
                   .arg(text.Colour.name())
                   .arg(text.RightAligned ? QStringLiteral(" text-anchor=\"end\"") : QString())
                   .arg(Escaped(text.Text));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

TRouteCurves::TRouteCurves(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RouteCurves"));
    setAccessibleName(QStringLiteral("Figures along the route"));
    // A drawing is no text; the stages table holds every figure it draws.
    setAccessibleDescription(
        QStringLiteral("Experience needed, HP average, mana or kai, regeneration and encumbrance for each level from "
                       "1 to 200 along the route, stepping at each stage. The Stages table holds the same figures "
                       "as text."));
    setMinimumSize(kLeastSize);
}

// A repaint is only scheduled; the drawing is rebuilt from these vectors when it comes.
void TRouteCurves::SetFigures(std::vector<TLevelAlongRoute> levels, std::vector<std::int32_t> stages) {
    levels_ = std::move(levels);
    stages_ = std::move(stages);
    update();
}

// Uses the palette's text and mid colours, so the screen drawing follows the current light or dark
// palette.
TCurvesDrawing TRouteCurves::Drawing() const {
    return DrawRouteCurves(levels_, stages_, QSizeF(size()), palette().color(QPalette::WindowText),
                           palette().color(QPalette::Mid));
}

namespace {

// Strokes are painted before texts, so the labels lie on top of the lines.
void Paint(QPainter& painter, const TCurvesDrawing& drawing) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TCurvesStroke& stroke : drawing.Strokes) {
        QPen pen(stroke.Colour, stroke.Width);
        pen.setStyle(stroke.Dashed ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawPolyline(stroke.Points);
    }
    const QFontMetricsF metrics(painter.font());
    for (const TCurvesText& text : drawing.Texts) {
        painter.setPen(text.Colour);
        // Right-aligned texts move left by their width in the painter's current font, so their
        // `At` is the right end of the baseline.
        const double shift = text.RightAligned ? metrics.horizontalAdvance(text.Text) : 0;
        painter.drawText(QPointF(text.At.x() - shift, text.At.y()), text.Text);
    }
}

}  // namespace

void TRouteCurves::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Paint(painter, Drawing());
}

// The image is filled with the window colour first, because the drawing paints no background of
// its own. The inner scope ends the painter before the image is encoded.
QByteArray TRouteCurves::PngBytes() const {
    QImage image(size(), QImage::Format_ARGB32);
    image.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        Paint(painter, Drawing());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray TRouteCurves::SvgBytes() const {
    // On white paper: the text and lines in the colours a light palette has.
    return CurvesSvg(DrawRouteCurves(levels_, stages_, QSizeF(size()), Qt::black, Qt::gray),
                     QStringLiteral("Figures along the route"));
}

}  // namespace expcalc
