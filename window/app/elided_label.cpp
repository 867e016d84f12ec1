#include "app/elided_label.h"

namespace expcalc {

TElidedLabel::TElidedLabel(const QString& objectName, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent), mode_(mode) {
    setObjectName(objectName);
}

void TElidedLabel::SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    // Assistive tools read the whole text, also while it is cut on screen.
    setAccessibleName(text);
    updateGeometry();
    Elide();
}

QSize TElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(full_) + margins.left() + margins.right() + 2 * margin();
    return {qMin(width, maximumWidth()), QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide() {
    // The room sizeHint() asked for takes the whole text: elidedText() works
    // in fractions of a pixel and would cut a text that fits by rounding.
    const int room = contentsRect().width();
    setText(fontMetrics().horizontalAdvance(full_) <= room ? full_ : fontMetrics().elidedText(full_, mode_, room));
}

}  // namespace expcalc
