#pragma once
// Undo and redo of plan changes. Every change the window reports becomes
// one step; values typed or stepped into one attribute while the focus
// stays put make one step together.

#include <QObject>
#include <QString>

#include "rules/character_plan.h"

class QUndoStack;

namespace expcalc {

class TPlanView;

class TPlanHistory : public QObject {
    Q_OBJECT

public:
    TPlanHistory(TPlanView& view, QUndoStack& stack, QObject* parent = nullptr);

    // Puts `selection` on show without recording it (undo and redo do so).
    void Restore(const TPlanSelection& selection);

    // Puts `selection` on show as one undo step called `name` ("New plan"):
    // it takes in no typing that came before it, and typing after it is a
    // step of its own.
    void ApplyAsStep(const TPlanSelection& selection, const QString& name);

private:
    // The next change starts a step of its own.
    void BreakMerging() { ++epoch_; }
    void Record();

    TPlanView& view_;
    QUndoStack& stack_;
    TPlanSnapshot last_;
    bool restoring_ = false;
    int epoch_ = 0;
    QString stepName_;  // of the step ApplyAsStep is making
};

}  // namespace expcalc
