#pragma once
// The Goals window: the player names minimums, chooses the lowest level or
// a level of their own and a figure to raise with the CP left, and sees the
// cheapest plan that reaches them for the race and class on show, ready to
// apply as one undo step. A second page shows what each point of an
// attribute buys.

#include <QDialog>
#include <functional>
#include <optional>

#include "rules/goal_solver.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace expcalc {

class TPlanView;

class TGoalsPanel : public QDialog {
    Q_OBJECT

public:
    // `apply` puts a plan on show as one undo step.
    TGoalsPanel(TPlanView& view, std::function<void(const TPlanSelection&)> apply, QWidget* parent);

    // The goal as set in the window; none without a minimum.
    std::optional<TGoal> Goal() const;
    // The goal as text ("hp_average>=3000,level=50"); empty without one.
    QString GoalText() const;
    void SetGoal(const TGoal& goal);
    // The answer for the race and class on show; none without a goal or plan.
    const std::optional<TGoalAnswer>& Answer() const { return answer_; }
    // Puts the answer on show (what the Apply button does).
    void ApplyAnswer();

    QTabWidget* Tabs() const { return tabs_; }
    QTableWidget* PointTable() const { return points_; }
    QComboBox* PointAttribute() const { return pointRow_; }

signals:
    void goalChanged();

private:
    QWidget* CreateGoalPage();
    QWidget* CreatePointPage();
    void AddMinimum();
    void RemoveMinimum();
    void Solve();
    void FillPoints();
    TCharacterPlan PlanOnShow() const;

    TPlanView& view_;
    std::function<void(const TPlanSelection&)> apply_;
    std::vector<TGoalMinimum> minimums_;
    std::optional<TGoalAnswer> answer_;

    QTabWidget* tabs_;
    QComboBox* name_ = nullptr;
    QSpinBox* value_ = nullptr;
    QListWidget* list_ = nullptr;
    QRadioButton* lowest_ = nullptr;
    QRadioButton* atLevel_ = nullptr;
    QSpinBox* level_ = nullptr;
    QComboBox* raise_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QComboBox* pointRow_ = nullptr;
    QTableWidget* points_ = nullptr;
};

}  // namespace expcalc
