#pragma once
// The experience needed per level drawn as curves on a logarithmic axis:
// one per pinned plan and per row chosen in the table, each with marks at
// its level and at its "Level Required", and the level and amount under
// the mouse. Drawn with Qt Charts; saved as PNG or SVG.

#include <QString>
#include <QWidget>
#include <vector>

class QChart;
class QChartView;
class QLabel;

namespace expcalc {

// One curve: its legend text, its chart and its two marks.
struct TCurve {
    QString Name;
    std::int32_t ChartAdjust = 0;
    std::int32_t Level = 1;
    std::int32_t LevelRequired = 1;
};

class TCurvesView : public QWidget {
    Q_OBJECT

public:
    explicit TCurvesView(QWidget* parent = nullptr);

    void SetCurves(const std::vector<TCurve>& curves);
    // The number of curves drawn (each with its marks).
    int CurveCount() const { return curveCount_; }
    QChart* Chart() const;

    // The curves as a PNG picture and as an SVG drawing, ready to be saved.
    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;

private:
    QChartView* view_;
    QLabel* pointed_;
    int curveCount_ = 0;
};

}  // namespace expcalc
