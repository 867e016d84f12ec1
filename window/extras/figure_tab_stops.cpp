#include "extras/figure_tab_stops.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace expcalc {

TFigureTabStops::TFigureTabStops(QTabWidget* pages) : QObject(pages), pages_(pages) {
    setObjectName(QStringLiteral("FigureTabStops"));
    // Queued: a page builds its figures as it is first shown, which comes
    // before the change is announced.
    connect(pages_, &QTabWidget::currentChanged, this, &TFigureTabStops::ApplyIfActive, Qt::QueuedConnection);
    ApplyIfActive();
}

void TFigureTabStops::ApplyIfActive() {
    Apply(QAccessible::isActive());
}

void TFigureTabStops::Apply(bool assistiveTechnology) {
    QWidget* page = pages_->currentWidget();
    if (!assistiveTechnology || page == nullptr) {
        return;
    }
    // A page of figures only: where values are typed, Tab keeps going
    // from value to value.
    QList<QLineEdit*> figures;
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly()) {
            return;
        }
        figures << edit;
    }
    // Line by line, left to right, as the page reads.
    const auto place = [page](const QWidget* widget) {
        const QPoint at = widget->mapTo(page, QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    std::sort(figures.begin(), figures.end(),
              [&place](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
    QWidget* before = pages_->tabBar();
    for (QLineEdit* figure : figures) {
        figure->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(before, figure);
        before = figure;
    }
}

}  // namespace expcalc
