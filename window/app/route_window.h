#pragma once
// The levelling route's window: the stages of the plan's route in a table,
// and the commands that change them. Every change is one named undo step
// of the window's history; the plan on show is the selected stage.

#include <QWidget>
#include <string>
#include <vector>

#include "app/plan_history.h"
#include "rules/route.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace expcalc {

class TPlanView;
class TRouteCurves;
class TRouteTableModel;

class TRouteWindow : public QWidget {
    Q_OBJECT

public:
    TRouteWindow(TPlanView& view, TPlanHistory& history, QWidget* parent);

    // The commands behind the buttons and the table, with their choices made.
    // Each is one undo step; what cannot be done changes nothing.
    void AddStage(std::int32_t level);
    void RemoveStage(std::size_t index);
    void EditStage(std::size_t index, const TRouteStage& stage);
    void SelectStage(std::size_t index);
    // Fills the route toward the values on show; `rows` for InOrder.
    void FillRoute(TFillOrder order, const std::vector<std::size_t>& rows = {});

    TRouteTableModel& Model() const { return *model_; }
    QTableView& Table() const { return *table_; }
    // The figures along the route, as a PNG picture or (by the name's
    // suffix) an SVG drawing; a fault is shown under the table.
    bool SaveCurves(const QString& path);
    const TRouteCurves& Curves() const { return *curves_; }
    // What the last fill did not reach, while its route is on show.
    QString FillNote() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refresh();
    void ChooseFill();
    void ChooseCurvesFile(const QString& suffix);
    // The level offered for a new stage: ten above the selected one, or the
    // next free level from there.
    std::int32_t FreeLevelNear(std::int32_t level) const;
    static QString AtLevel(const QString& what, std::int32_t level);

    TPlanView& view_;
    TPlanHistory& history_;
    TRouteTableModel* model_;
    QTableView* table_;
    QSpinBox* addLevel_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* fill_;
    QLabel* note_;
    TRouteCurves* curves_;
    bool refreshing_ = false;
    // The route the last fill made and what it left unreached.
    TRoute filled_;
    std::vector<std::string> unreached_;
};

}  // namespace expcalc
