#include "app/elided_label.h"

#include <QEvent>

namespace expcalc {

TElidedLabel::TElidedLabel(const QString& objectName, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent), mode_(mode) {
    setObjectName(objectName);
}

void TElidedLabel::SetFullText(const QString& text) {
    full_ = text;
    fullAdvance_ = -1;
    setToolTip(text);
    // Assistive tools read the whole text, also while it is cut on screen.
    setAccessibleName(text);
    updateGeometry();
    Elide();
}

int TElidedLabel::WholeWidth() const {
    const QMargins margins = contentsMargins();
    return qMin(FullAdvance() + margins.left() + margins.right() + 2 * margin(), maximumWidth());
}

QSize TElidedLabel::sizeHint() const {
    return {WholeWidth(), QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    Elide();
}

void TElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fullAdvance_ = -1;
        Elide();
    }
}

int TElidedLabel::FullAdvance() const {
    if (fullAdvance_ < 0) {
        fullAdvance_ = fontMetrics().horizontalAdvance(full_);
    }
    return fullAdvance_;
}

void TElidedLabel::Elide() {
    // A hidden label has no room to fit yet; it is fitted when shown, in
    // the face it is shown in.
    if (!isVisible()) {
        setText(full_);
        return;
    }
    // The room sizeHint() asked for takes the whole text: elidedText() works
    // in fractions of a pixel and would cut a text that fits by rounding.
    const int room = contentsRect().width();
    setText(FullAdvance() <= room ? full_ : fontMetrics().elidedText(full_, mode_, room));
}

}  // namespace expcalc
