#include "app/plan_history.h"

#include <QApplication>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>
#include <algorithm>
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

// A user's change by what changed first in the form's reading: the race
// (which may move values with it), the class, the level, one attribute.
QString ChangeName(const TPlanSelection& before, const TPlanSelection& after, std::optional<std::size_t> row) {
    if (before.Race != after.Race) {
        return QStringLiteral("Change Race");
    }
    if (before.Class != after.Class) {
        return QStringLiteral("Change Class");
    }
    if (before.Level != after.Level && before.Attributes == after.Attributes) {
        return QStringLiteral("Change Level");
    }
    if (row) {
        return QStringLiteral("Change %1").arg(QString::fromLatin1(kAttributeRowInfo[*row].Key));
    }
    return QStringLiteral("Change plan");
}

class TPlanStep : public QUndoCommand {
public:
    // A step with a name is a command's whole change and takes in nothing
    // else; one without is a user's change, which the next change of the
    // same attribute may join.
    TPlanStep(TPlanHistory& history, const TPlanSelection& before, const TPlanSelection& after,
              const TRouteState& routeBefore, const TRouteState& routeAfter, int epoch, const QString& name)
        : history_(history),
          before_(before),
          after_(after),
          routeBefore_(routeBefore),
          routeAfter_(routeAfter),
          epoch_(epoch),
          row_(name.isEmpty() ? OnlyRowChanged(before, after) : std::nullopt) {
        setText(name.isEmpty() ? ChangeName(before, after, row_) : name);
    }

    void undo() override { history_.Restore(before_, routeBefore_); }

    void redo() override {
        // The change is on show already when the step is pushed.
        if (done_) {
            history_.Restore(after_, routeAfter_);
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
        routeAfter_ = next->routeAfter_;
        // Typed back to what it was ("5", then "55" over 55): a step that
        // changes nothing is no step at all.
        setObsolete(before_ == after_ && routeBefore_ == routeAfter_);
        return true;
    }

private:
    TPlanHistory& history_;
    TPlanSelection before_;
    TPlanSelection after_;
    TRouteState routeBefore_;
    TRouteState routeAfter_;
    int epoch_;
    std::optional<std::size_t> row_;
    bool done_ = false;
};

}  // namespace

TPlanHistory::TPlanHistory(TPlanView& view, QUndoStack& stack, QObject* parent)
    : QObject(parent), view_(view), stack_(stack), last_(view.Snapshot()), route_(Followed({}, last_)) {
    connect(&view_, &TPlanView::planChanged, this, &TPlanHistory::Record);
    // Moving to another control ends a run of typing or stepping.
    connect(qApp, &QApplication::focusChanged, this, [this] { BreakMerging(); });
}

void TPlanHistory::Restore(const TPlanSelection& selection, const TRouteState& route) {
    restoring_ = true;
    view_.Apply(selection);
    restoring_ = false;
    last_ = view_.Snapshot();
    SetRoute(route);
}

void TPlanHistory::ApplyAsStep(const TPlanSelection& selection, const QString& name) {
    BreakMerging();
    stepName_ = name;
    view_.Apply(selection);
    stepName_.clear();
    BreakMerging();
}

void TPlanHistory::ApplyAsStep(const TPlanSelection& selection, const TRouteState& route, const QString& name) {
    BreakMerging();
    stepName_ = name;
    pendingRoute_ = route;
    view_.Apply(selection);
    if (pendingRoute_) {
        // The plan on show stayed as it was: the step is the route's alone.
        const TRouteState before = route_;
        const TRouteState after = Followed(*pendingRoute_, last_);
        pendingRoute_.reset();
        if (after != before && last_.HasPlan) {
            SetRoute(after);
            const TPlanSelection shown = SelectionOf(last_);
            stack_.push(new TPlanStep(*this, shown, shown, before, after, epoch_, stepName_));
        }
    }
    stepName_.clear();
    BreakMerging();
}

void TPlanHistory::ApplyRoute(const TRouteState& route, const QString& name) {
    if (!last_.HasPlan || route.Stages.empty()) {
        return;
    }
    TPlanSelection selection = SelectionOf(last_);
    const TRouteStage& stage = route.Stages.at(route.Selected);
    selection.Level = stage.Level;
    selection.Attributes = stage.Attributes;
    ApplyAsStep(selection, route, name);
}

void TPlanHistory::ResetRoute() {
    SetRoute(Followed({}, last_));
}

TRouteState TPlanHistory::Followed(TRouteState route, const TPlanSnapshot& now) {
    if (!now.HasPlan) {
        return {};
    }
    const TPlanSelection shown = SelectionOf(now);
    const TRouteStage stage{shown.Level, shown.Attributes};
    if (route.Stages.empty()) {
        return {{stage}, 0};
    }
    route.Selected = PlaceStage(route.Stages, std::min(route.Selected, route.Stages.size() - 1), stage);
    return route;
}

void TPlanHistory::SetRoute(const TRouteState& route) {
    if (route != route_) {
        route_ = route;
        emit routeChanged();
    }
}

void TPlanHistory::Record() {
    const TPlanSnapshot now = view_.Snapshot();
    if (restoring_) {
        return;
    }
    const TPlanSnapshot before = last_;
    last_ = now;
    const TRouteState routeBefore = route_;
    const TRouteState routeAfter = Followed(pendingRoute_.value_or(route_), now);
    pendingRoute_.reset();
    SetRoute(routeAfter);
    if (!before.HasPlan || !now.HasPlan) {
        return;  // nothing to go back to, or nothing on show
    }
    const TPlanSelection from = SelectionOf(before);
    const TPlanSelection to = SelectionOf(now);
    if (from != to || routeBefore != routeAfter) {
        stack_.push(new TPlanStep(*this, from, to, routeBefore, routeAfter, epoch_, stepName_));
    }
}

}  // namespace expcalc
