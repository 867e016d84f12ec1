#pragma once
// Tab stops on the read-only figures for a screen reader's user. The form's
// figures are skipped by Tab, as sighted keyboard users expect of a sheet
// of sums; someone who hears the window has no other way to them than the
// screen reader's own review keys. While assistive technology is active,
// the figures of a page of figures only (no value to type) become Tab
// stops, in reading order, right after the page's tab.

#include <QObject>

class QTabWidget;

namespace expcalc {

class TFigureTabStops : public QObject {
    Q_OBJECT

public:
    // Watches the pages of `pages`, whose figures may be made when their
    // page is first shown.
    explicit TFigureTabStops(QTabWidget* pages);

    // Puts the figures of the page on show in the Tab order when
    // `assistiveTechnology` is active; does nothing otherwise.
    void Apply(bool assistiveTechnology);
    // The same, asking the platform whether it is.
    void ApplyIfActive();

private:
    QTabWidget* pages_;
};

}  // namespace expcalc
