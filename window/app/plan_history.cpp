#include "app/plan_history.h"

#include <QApplication>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>
#include <optional>

#include "form/plan_view.h"

namespace expcalc {

namespace {

constexpr int kAttributeStepId = 1;

// The one attribute row that differs between two plans of the same race,
// class and level, if only one does.
std::optional<std::size_t> OnlyRowChanged(const TPlanSelection& before, const TPlanSelection& after) {
    if (before.Race != after.Race || before.Class != after.Class || before.Level != after.Level) {
        return std::nullopt;
    }
    std::optional<std::size_t> changed;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (before.Attributes[row] != after.Attributes[row]) {
            if (changed) {
                return std::nullopt;
            }
            changed = row;
        }
    }
    return changed;
}

class TPlanStep : public QUndoCommand {
public:
    // A step with a name is a command's whole change and takes in nothing
    // else; one without is a user's change, which the next change of the
    // same attribute may join.
    TPlanStep(TPlanHistory& history, const TPlanSelection& before, const TPlanSelection& after, int epoch,
              const QString& name)
        : history_(history),
          before_(before),
          after_(after),
          epoch_(epoch),
          row_(name.isEmpty() ? OnlyRowChanged(before, after) : std::nullopt) {
        if (!name.isEmpty()) {
            setText(name);
        } else {
            setText(row_ ? QStringLiteral("Change %1").arg(QString::fromLatin1(kAttributeRowInfo[*row_].Key))
                         : QStringLiteral("Change plan"));
        }
    }

    void undo() override { history_.Restore(before_); }

    void redo() override {
        // The change is on show already when the step is pushed.
        if (done_) {
            history_.Restore(after_);
        }
        done_ = true;
    }

    int id() const override { return row_ ? kAttributeStepId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TPlanStep*>(other);
        if (next->row_ != row_ || next->epoch_ != epoch_) {
            return false;
        }
        after_ = next->after_;
        // Typed back to what it was ("5", then "55" over 55): a step that
        // changes nothing is no step at all.
        setObsolete(before_ == after_);
        return true;
    }

private:
    TPlanHistory& history_;
    TPlanSelection before_;
    TPlanSelection after_;
    int epoch_;
    std::optional<std::size_t> row_;
    bool done_ = false;
};

}  // namespace

TPlanHistory::TPlanHistory(TPlanView& view, QUndoStack& stack, QObject* parent)
    : QObject(parent), view_(view), stack_(stack), last_(view.Snapshot()) {
    connect(&view_, &TPlanView::planChanged, this, &TPlanHistory::Record);
    // Moving to another control ends a run of typing or stepping.
    connect(qApp, &QApplication::focusChanged, this, [this] { BreakMerging(); });
}

void TPlanHistory::Restore(const TPlanSelection& selection) {
    restoring_ = true;
    view_.Apply(selection);
    restoring_ = false;
    last_ = view_.Snapshot();
}

void TPlanHistory::ApplyAsStep(const TPlanSelection& selection, const QString& name) {
    BreakMerging();
    stepName_ = name;
    view_.Apply(selection);
    stepName_.clear();
    BreakMerging();
}

void TPlanHistory::Record() {
    const TPlanSnapshot now = view_.Snapshot();
    if (restoring_) {
        return;
    }
    const TPlanSnapshot before = last_;
    last_ = now;
    if (!before.HasPlan || !now.HasPlan) {
        return;  // nothing to go back to, or nothing on show
    }
    const TPlanSelection from = SelectionOf(before);
    const TPlanSelection to = SelectionOf(now);
    if (from != to) {
        stack_.push(new TPlanStep(*this, from, to, epoch_, stepName_));
    }
}

}  // namespace expcalc
