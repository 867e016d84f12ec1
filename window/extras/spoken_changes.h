#pragma once
// What a screen reader says after a step or a typed value: the new value and
// what it brings about (its Used, Level Required and CP's Remaining, as the
// value's own description words them).
//
// Qt 6.4 reports a changed accessible description or name without its text,
// and the platform's screen reader drops such reports; a notification that
// appears is spoken unasked. So after each change the focused value's text
// and description are put on a notification that appears for a moment:
// invisible on screen, outside the Tab order.

#include <QLabel>
#include <QTimer>

namespace expcalc {

class TPlanView;

class TSpokenChanges : public QLabel {
    Q_OBJECT

public:
    // Speaks the changes of the plan on show in `form`, whose values are
    // the editable line edits.
    TSpokenChanges(QWidget* form, TPlanView& view);

    // What the last notification said; empty before the first.
    QString LastSaid() const { return text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Speak();

    QWidget* form_;
    QString said_;
    QTimer hideLater_;
};

}  // namespace expcalc
