#pragma once
// What the rest of the program sees of the calculator window: the figures
// of the plan on show, a signal when they change, and the few places where
// conveniences attach. Nothing here reaches a numbered control.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "data/data_folder.h"
#include "rules/character_plan.h"

class QAction;

namespace expcalc {

// What loading the data files of another folder came to.
struct TDataLoad {
    // Both files loaded and are on show. Otherwise the fault has been
    // reported and the data and the plan on show are as they were.
    bool Loaded = false;
    // The plan's race or class that the new data lacks, in words
    // ("race "Human""); the first race and class are on show instead.
    // Empty when the plan was kept, or when none was on show.
    QStringList Missing;
};

class TPlanView : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Every figure the window shows, as it shows it after the last user
    // action (or start-up) was handled.
    virtual TPlanSnapshot Snapshot() const = 0;

    // The races and classes loaded, in their lists' order.
    virtual const std::vector<TRaceData>& Races() const = 0;
    virtual const std::vector<TClassData>& Classes() const = 0;

    // Puts a plan on show through the handlers that a user's choices run
    // (race, class, chart row, then each attribute's value), as one action.
    // Indexes outside the lists are ignored.
    virtual void Apply(const TPlanSelection& selection) = 0;

    // Puts a data folder's tables (LoadDataFolder) in place of the data on
    // show, as one action; a folder that did not load is reported instead.
    // The plan on show is kept by its race's and class's names when the new
    // data has them; otherwise the new data shows as after start-up.
    virtual TDataLoad ShowData(TDataFolder data) = 0;

    // An item of the chart's context menu, after the window's own items.
    virtual void AddChartAction(QAction* action) = 0;
    // A command of the whole window: its shortcut works anywhere in the
    // window, also in the attribute edits, and it is offered in the context
    // menu of both pages.
    virtual void AddPlanAction(QAction* action) = 0;
    // A command whose shortcut the attribute edits let through, although
    // they discard the characters that Ctrl and a letter type. Ctrl+C,
    // Ctrl+V, Ctrl+X and Ctrl+Z stay theirs: they do nothing there.
    virtual void AddShortcutAction(QAction* action) = 0;
    // Words of advice on an attribute row, shown with its Current value.
    virtual void SetAttributeHint(std::size_t row, const QString& text) = 0;

signals:
    // Raised once per user action (and once after start-up), when the
    // outermost handler has returned and the figures have changed.
    void planChanged();
};

}  // namespace expcalc
