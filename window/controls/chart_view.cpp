#include "controls/chart_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "controls/chart_cell_painter.h"
#include "controls/text_widths.h"

namespace expcalc {

namespace {

// The length of a cell's text, read in place: the chart looks at every cell
// of every build.
qsizetype TextLength(const QTreeWidgetItem& item, int column) {
    const QVariant text = item.data(column, Qt::DisplayRole);
    return text.metaType() == QMetaType::fromType<QString>() ? static_cast<const QString*>(text.constData())->size()
                                                             : text.toString().size();
}

// Cells that are cut show their whole text as a tooltip.
class TWholeTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event != nullptr && event->type() == QEvent::ToolTip && index.data(Qt::ToolTipRole).isNull() &&
            sizeHint(option, index).width() > option.rect.width()) {
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                               option.rect);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

    // A plain figure is painted directly, anything else through the style;
    // the pixels are the same.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (!PaintPlainCell(painter, cell)) {
            const QWidget* widget = cell.widget;
            QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        }
    }

protected:
    // The amounts line up by place: right-aligned, in digits of one width.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() > 0) {
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
};

}  // namespace

QVariant TChartRowItem::data(int column, int role) const {
    if (role != Qt::AccessibleTextRole) {
        return QTreeWidgetItem::data(column, role);
    }
    const QString level = text(0);
    QString sentence = QStringLiteral("Level %1: %2 experience").arg(level, text(1));
    if (const int number = level.toInt(); number > 1) {
        sentence += QStringLiteral(", %1 more than level %2").arg(text(2)).arg(number - 1);
    }
    return sentence;
}

TChartView::TChartView(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new TWholeTextDelegate(this));
    setTextElideMode(Qt::ElideRight);
    // The columns fill the list's width exactly; a list too narrow for
    // every digit scrolls sideways instead of cutting the amounts.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    // A hidden list (the window's start-up builds the chart three times
    // before it is shown) looks at its rows once, when it is shown.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (isVisible()) {
            TakeInRows(first, last);
        } else {
            rowsUnseen_ = true;
        }
    });
    // Emptied for a rebuild: the columns keep their widths until new rows come.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { widestRow_.fill(-1); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        widestRow_.fill(-1);
        rowsUnseen_ = true;
        if (isVisible()) {
            TakeInUnseenRows();
        }
    });
}

void TChartView::TakeInUnseenRows() {
    if (rowsUnseen_) {
        rowsUnseen_ = false;
        widestRow_.fill(-1);
        TakeInRows(0, topLevelItemCount() - 1);
    }
}

void TChartView::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    TakeInUnseenRows();
    FitColumns();
}

void TChartView::TakeInRows(int first, int last) {
    std::array<qsizetype, kColumns> longest{};
    for (std::size_t column = 0; column < kColumns; ++column) {
        int& widest = widestRow_[column];
        if (widest >= first) {
            widest += last - first + 1;  // moved down by the new rows
        }
        longest[column] = widest >= 0 ? TextLength(*topLevelItem(widest), static_cast<int>(column)) : -1;
    }
    bool changed = false;
    for (int row = first; row <= last; ++row) {
        const QTreeWidgetItem& item = *topLevelItem(row);
        for (std::size_t column = 0; column < kColumns; ++column) {
            const qsizetype length = TextLength(item, static_cast<int>(column));
            if (length > longest[column]) {
                longest[column] = length;
                widestRow_[column] = row;
                changed = true;
            }
        }
    }
    if (changed) {
        FitColumns();
    }
}

int TChartView::NeededWidth(int column) {
    const auto index = static_cast<std::size_t>(column);
    int& heading = headingWidth_[index];
    if (heading < 0) {
        heading = header()->sectionSizeHint(column);
    }
    const int row = widestRow_[index];
    if (row < 0) {
        return heading;
    }
    // Qt's styles keep their focus frame margin and a pixel on either side
    // of an item's text.
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return std::max(heading, FigureWidths().Advance(font(), topLevelItem(row)->text(column)) + 2 * textMargin);
}

void TChartView::FitColumns() {
    // The level column takes what it needs; the amounts share the rest,
    // each its need and half the spare width. Where the rest is too narrow
    // for both, each still gets its need and the list scrolls: a figure
    // compared digit by digit is never cut.
    const int level = NeededWidth(0);
    const int experience = NeededWidth(1);
    const int difference = NeededWidth(2);
    const int rest = std::max(0, viewport()->width() - level);
    const int spare = std::max(0, rest - experience - difference);
    setColumnWidth(0, level);
    setColumnWidth(1, experience + spare / 2);
    setColumnWidth(2, difference + spare - spare / 2);
}

void TChartView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);  // the viewport has its new size now
    FitColumns();
}

void TChartView::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        headingWidth_.fill(-1);
        FitColumns();
    }
}

void TChartView::keyboardSearch(const QString& search) {
    // The search runs down the current cell's column; the levels are what
    // a typed number means, whichever cell was clicked.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != 0) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    }
    QTreeWidget::keyboardSearch(search);
}

void TChartView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    UpdateCurrentRow();
}

void TChartView::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    UpdateCurrentRow();
}

void TChartView::UpdateCurrentRow() {
    const QRect cell = visualRect(currentIndex());
    if (cell.isValid()) {
        viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
    }
}

void TChartView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    // Styles frame the focused row only after Tab was pressed, if at all;
    // the chart frames it whenever it has the keyboard focus, in a colour
    // that stands out on the selection and off it.
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() || current.row() != index.row() || current.parent() != index.parent()) {
        return;
    }
    const bool selected = selectionModel()->isSelected(index.siblingAtColumn(0));
    painter->save();
    QPen pen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->drawRect(row.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace expcalc
