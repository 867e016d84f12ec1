// Problems of the plan on show, marked where they are seen: the Current
// value of a row outside the race's range, a negative "CP's Remaining" and
// a "Level Required" beyond the chart. The texts stay as they are; the
// marks are a colour and the words of the problem.

#include "controls/fitted_edit.h"
#include "form/Unit1.h"
#include "rules/plan_problems.h"

namespace expcalc {

namespace {

void Mark(QLineEdit* edit, const std::string& problem) {
    if (auto* figure = qobject_cast<TFittedEdit*>(edit)) {
        figure->SetProblem(QString::fromStdString(problem));
    }
}

}  // namespace

void TTExpCalcForm::ShowPlanProblems() {
    const TPlanProblems problems = PlanProblems(published_);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        Mark(FigureEdit(AttributeEdits(row).Current), problems.Attributes[row]);
        ShowAttributeToolTip(row);
    }
    Mark(FigureEdit(kCPRemainingEdit), problems.Remaining);
    Mark(FigureEdit(kLevelRequiredEdit), problems.LevelRequired);
}

void TTExpCalcForm::ShowAttributeToolTip(std::size_t row) {
    // The row's problem first, then its hint; the arrows say the same.
    auto* current = qobject_cast<TFittedEdit*>(FigureEdit(AttributeEdits(row).Current));
    if (current == nullptr) {
        return;
    }
    current->SetAdvice(hints_[row]);
    const QString notes = current->Notes();
    TUpDown* upDown = UpDown[row];
    if (upDown->toolTip() != notes) {
        upDown->setToolTip(notes);
    }
    if (upDown->accessibleDescription() != current->accessibleDescription()) {
        upDown->setAccessibleDescription(current->accessibleDescription());
    }
}

}  // namespace expcalc
