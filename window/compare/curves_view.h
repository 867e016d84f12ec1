#pragma once
// The experience needed per level drawn as curves on a logarithmic axis:
// one per pinned plan and per row chosen in the table, each with marks at
// its level and at its "Level Required", and the level and amount of the
// curve nearest the mouse. Drawn with Qt Charts; saved as PNG or SVG.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "rules/character_plan.h"

class QChart;
class QChartView;
class QCheckBox;
class QLabel;

namespace expcalc {

// One curve: its legend text, its chart and its two marks.
struct TCurve {
    QString Name;
    std::int32_t ChartAdjust = 0;
    std::int32_t Level = 1;
    std::int32_t LevelRequired = 1;
};

// An amount of the experience axis as its label shows it: grouped digits
// ("1,000,000"), and beyond a billion a short form ("10 billion").
QString AxisAmountText(std::int64_t amount);

// The last level the level axis shows: the curves' marks with room to
// their right, in tens, at least kCurvesFewestLevels; every level when
// `allLevels`.
inline constexpr std::int32_t kCurvesFewestLevels = 20;
std::int32_t LastLevelShown(const std::vector<TCurve>& curves, bool allLevels);

class TCurvesView : public QWidget {
    Q_OBJECT

public:
    explicit TCurvesView(QWidget* parent = nullptr);

    void SetCurves(const std::vector<TCurve>& curves);
    // The number of curves drawn (each with its marks).
    int CurveCount() const { return static_cast<int>(curves_.size()); }
    QChart* Chart() const;
    // The experience axis's labels, bottom to top.
    QStringList AmountLabels() const;

    // The curve nearest a point of the chart view's viewport, as the line
    // under the chart says it; empty when none lies within kNearestPixels.
    static constexpr double kNearestPixels = 24;
    QString PointedText(QPointF viewportPoint) const;

    // The curves as a PNG picture and as an SVG drawing, ready to be saved.
    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Draw();
    // The chart's colours from the palette: a dark palette, a dark chart.
    void FollowPalette();

    QChartView* view_;
    QLabel* pointed_;
    QCheckBox* allLevels_;
    std::vector<TCurve> curves_;
};

}  // namespace expcalc
