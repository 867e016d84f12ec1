#pragma once
// The figures along a levelling route, level 1 to 200: the experience each
// level needs beside HP average, mana or kai, regeneration and encumbrance,
// each a series of its own that steps where a stage begins. The drawing is
// made once as lines and texts, and painted on the screen, into a PNG
// picture or written as an SVG drawing from the same lines.

#include <QColor>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <vector>

#include "rules/route.h"

namespace expcalc {

struct TCurvesStroke {
    QPolygonF Points;
    QColor Colour;
    double Width = 1;
    bool Dashed = false;
};

struct TCurvesText {
    QPointF At;  // the left end of the baseline, or its right end
    QString Text;
    QColor Colour;
    bool RightAligned = false;
};

struct TCurvesDrawing {
    QSizeF Size;
    std::vector<TCurvesStroke> Strokes;
    std::vector<TCurvesText> Texts;
    // The names of the series drawn, one per figure.
    std::vector<QString> Series;
};

// The drawing of `levels` (FiguresAlongRoute) with a mark at each stage's
// level, in `size`, with the text and line colours given.
TCurvesDrawing DrawRouteCurves(const std::vector<TLevelAlongRoute>& levels, const std::vector<std::int32_t>& stages,
                               QSizeF size, const QColor& text, const QColor& grid);

// The drawing as an SVG document.
QByteArray CurvesSvg(const TCurvesDrawing& drawing, const QString& title);

class TRouteCurves : public QWidget {
    Q_OBJECT

public:
    explicit TRouteCurves(QWidget* parent = nullptr);

    void SetFigures(std::vector<TLevelAlongRoute> levels, std::vector<std::int32_t> stages);
    // The drawing at the widget's size, as painted.
    TCurvesDrawing Drawing() const;

    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TLevelAlongRoute> levels_;
    std::vector<std::int32_t> stages_;
};

}  // namespace expcalc
