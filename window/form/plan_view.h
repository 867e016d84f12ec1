#pragma once
// What the rest of the program sees of the calculator window: the figures
// of the plan on show, a signal when they change, and the few places where
// conveniences attach. Nothing here reaches a numbered control.

#include <QObject>
#include <cstddef>

#include "character_plan.h"

class QAction;

namespace expcalc {

class TPlanView : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Every figure the window shows, as it shows it after the last user
    // action (or start-up) was handled.
    virtual TPlanSnapshot Snapshot() const = 0;

    // An item of the chart's context menu, after the window's own items.
    virtual void AddChartAction(QAction* action) = 0;
    // A command of the whole window: its shortcut works anywhere in the
    // window, also in the attribute edits, and it is offered in the context
    // menu of both pages.
    virtual void AddPlanAction(QAction* action) = 0;
    // Words of advice on an attribute row, shown with its Current value.
    virtual void SetAttributeHint(std::size_t row, const QString& text) = 0;

signals:
    // Raised once per user action (and once after start-up), when the
    // outermost handler has returned and the figures have changed.
    void planChanged();
};

}  // namespace expcalc
