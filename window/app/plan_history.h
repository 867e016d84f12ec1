#pragma once
// Undo and redo of plan changes. Every change the window reports becomes
// one step; values typed or stepped into one attribute while the focus
// stays put make one step together.
//
// The history also keeps the plan's levelling route: the plan on show is
// always its selected stage, so that every change of the plan changes that
// stage in the same step, and a route's own edits are named steps.

#include <QObject>
#include <QString>
#include <optional>

#include "rules/character_plan.h"
#include "rules/route.h"

class QUndoStack;

namespace expcalc {

class TPlanView;

// A plan's route and which stage of it is on show.
struct TRouteState {
    TRoute Stages;  // empty only while no plan is on show
    std::size_t Selected = 0;

    bool operator==(const TRouteState&) const = default;
};

class TPlanHistory : public QObject {
    Q_OBJECT

public:
    TPlanHistory(TPlanView& view, QUndoStack& stack, QObject* parent = nullptr);

    // Puts `selection` on show as one undo step called `name` ("New plan"):
    // it takes in no typing that came before it, and typing after it is a
    // step of its own.
    void ApplyAsStep(const TPlanSelection& selection, const QString& name);

    // The same with the route it belongs to: `route`'s selected stage is
    // put on show, with the race and class of `selection`.
    void ApplyAsStep(const TPlanSelection& selection, const TRouteState& route, const QString& name);

    // A route edit as one undo step called `name` ("Add stage at level 30"):
    // its selected stage goes on show.
    void ApplyRoute(const TRouteState& route, const QString& name);

    // The route kept as it is now, without a step (new data on show).
    void ResetRoute();

    const TRouteState& Route() const { return route_; }
    // Puts `selection` on show and takes `route` without recording them
    // (undo and redo do so).
    void Restore(const TPlanSelection& selection, const TRouteState& route);

signals:
    // The route or its selected stage changed.
    void routeChanged();

private:
    // The next change starts a step of its own.
    void BreakMerging() { ++epoch_; }
    void Record();
    // The route after the plan on show became `now`: the selected stage
    // takes its level and values, and its place by level.
    static TRouteState Followed(TRouteState route, const TPlanSnapshot& now);
    void SetRoute(const TRouteState& route);

    TPlanView& view_;
    QUndoStack& stack_;
    TPlanSnapshot last_;
    bool restoring_ = false;
    int epoch_ = 0;
    QString stepName_;  // of the step ApplyAsStep is making
    TRouteState route_;
    // The route the step being made brings, in place of the followed one.
    std::optional<TRouteState> pendingRoute_;
};

}  // namespace expcalc
