#include "controls/group_box.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>

namespace expcalc {

namespace {
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;
}  // namespace

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();

    // An etched line, drawn here because some styles set the frame below
    // the caption instead.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1);

    // The caption interrupts the top line.
    const QString caption = title();
    if (!caption.isEmpty()) {
        const QRect captionRect(kCaptionLeft, 0, metrics.horizontalAdvance(caption) + 2 * kCaptionPadding,
                                metrics.height());
        painter.fillRect(captionRect, palette().brush(backgroundRole()));
        style()->drawItemText(&painter, captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              caption, QPalette::WindowText);
    }
}

}  // namespace expcalc
