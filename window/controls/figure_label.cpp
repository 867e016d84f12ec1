#include "controls/figure_label.h"

#include "controls/accessible_controls.h"

namespace expcalc {

TFigureLabel::TFigureLabel(const QString& caption, const QString& text, QWidget* parent)
    : QLabel(text, parent), caption_(caption) {
    // No accessible name of its own: a label without one tells assistive
    // tools when its text changes, and they read SpokenText() then.
    InstallAccessibleControls();
}

QString TFigureLabel::SpokenText() const {
    return caption_ + QStringLiteral(": ") + text();
}

}  // namespace expcalc
