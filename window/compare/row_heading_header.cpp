/*
 * A vertical header that selects a row on a click and sizes itself to its widest headings: the
 * widest_ callback, given the current font metrics, names the sections to measure, and sizeHint
 * keeps the largest of their content sizes in measured_ and returns it while it is valid. setModel
 * calls Forget on the model's resets, layout changes, row insertions and removals and heading
 * changes, and viewportEvent calls it on font and style changes.
 */
#include "compare/row_heading_header.h"

#include <QEvent>

namespace expcalc {

TRowHeadingHeader::TRowHeadingHeader(TWidestSections widest, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), widest_(std::move(widest)) {
    // As a table's own row header: a click selects the row, and the rows
    // selected are marked.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void TRowHeadingHeader::setModel(QAbstractItemModel* model) {
    // The old model's connections to this header are cut so it no longer calls Forget once
    // replaced.
    if (this->model() != nullptr) {
        disconnect(this->model(), nullptr, this, nullptr);
    }
    QHeaderView::setModel(model);
    if (model == nullptr) {
        return;
    }
    // Whatever may change which headings there are or how they read.
    const auto forget = [this] { Forget(); };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::headerDataChanged, this, forget);
}

QSize TRowHeadingHeader::sizeHint() const {
    if (measured_.isValid()) {
        return measured_;
    }
    const std::vector<int> sections = widest_ ? widest_(fontMetrics()) : std::vector<int>();
    // An empty list falls back to the default hint, which is not kept in measured_.
    if (sections.empty()) {
        return QHeaderView::sizeHint();
    }
    QSize size(0, 0);
    for (const int section : sections) {
        // Section numbers outside 0 to count() - 1 are skipped.
        if (section >= 0 && section < count()) {
            size = size.expandedTo(sectionSizeFromContents(section));
        }
    }
    measured_ = size;
    return measured_;
}

bool TRowHeadingHeader::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Forget();
    }
    return QHeaderView::viewportEvent(event);
}

}  // namespace expcalc
