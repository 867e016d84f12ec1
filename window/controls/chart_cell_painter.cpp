#include "controls/chart_cell_painter.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

namespace expcalc {

namespace {

// What PaintPlainCell repeats is the Fusion style's own painting of an item
// view's cell (which it takes from Qt's common style); another style may
// draw its cells differently. Proxies over it (the program's own style is
// one) pass its painting through; the parts they may answer for
// themselves, the panel and the margin, are asked of them.
bool IsFusion(const QStyle& style) {
    const QStyle* base = &style;
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(base)) {
        base = proxy->baseStyle();
    }
    return qstrcmp(base->metaObject()->className(), "QFusionStyle") == 0;
}

// Texts that may take more than one line, which the style lays out line by
// line and cuts by lines.
bool MayBreak(const QString& text) {
    for (const QChar character : text) {
        switch (character.unicode()) {
            case u'\n':
            case u'\r':
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator: return true;
            default: break;
        }
    }
    return false;
}

bool IsPlainCell(const QStyleOptionViewItem& cell) {
    constexpr QStyleOptionViewItem::ViewItemFeatures kLaidOut =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // Without a check box or an icon, a cell selected across its whole width
    // has its text area on the whole cell when the (empty) decoration is
    // beside the text; otherwise the style measures the text for its area.
    return (cell.features & kLaidOut) == 0 && (cell.state & (QStyle::State_HasFocus | QStyle::State_Editing)) == 0 &&
           cell.showDecorationSelected &&
           (cell.decorationPosition == QStyleOptionViewItem::Left ||
            cell.decorationPosition == QStyleOptionViewItem::Right) &&
           !MayBreak(cell.text);
}

}  // namespace

bool PaintPlainCell(QPainter* painter, const QStyleOptionViewItem& cell) {
    const QWidget* widget = cell.widget;
    if (widget == nullptr || !IsFusion(*widget->style()) || !IsPlainCell(cell)) {
        return false;
    }
    const QStyle& style = *widget->style();
    // The style keeps its focus frame margin and a pixel clear on either side.
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);

    // The text laid out as the style lays it out, once; the layout keeps
    // its glyphs for the drawing instead of shaping the text again.
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    QTextLayout layout(cell.text, cell.font);
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true);
    if (!cell.text.isEmpty()) {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
        const bool whole = line.textLength() == cell.text.size() && line.naturalTextWidth() <= textRect.width();
        layout.endLayout();
        if (!whole) {
            return false;  // the style cuts it with "…"
        }
    }

    painter->save();
    painter->setClipRect(cell.rect);
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    if (!cell.text.isEmpty()) {
        QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && (cell.state & QStyle::State_Active) == 0) {
            group = QPalette::Inactive;
        }
        const bool selected = (cell.state & QStyle::State_Selected) != 0;
        painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // Aligned vertically by the line's whole pixel height; the layout
        // itself places the line's start or end.
        const QRect lineRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                                   layout.boundingRect().size().toSize(), textRect);
        layout.draw(painter, QPointF(textRect.x(), lineRect.top()));
    }
    painter->restore();
    return true;
}

}  // namespace expcalc
