#pragma once
// The comparison table's row headings ("Race, Class"), as wide as the widest
// of them. Every race meets every class, so the widest heading is the widest
// race name's with the widest class name's: its width comes from one
// measurement per name and one heading or two, not from measuring a few
// hundred headings again after each new plan.

#include <QHeaderView>
#include <functional>
#include <vector>

namespace expcalc {

class TRowHeadingHeader : public QHeaderView {
    Q_OBJECT

public:
    // `widest` gives the sections whose headings are the widest in the
    // header's font (the widest names' and the plan's own, which is bold);
    // an empty list leaves the measuring to QHeaderView.
    using TWidestSections = std::function<std::vector<int>(const QFontMetrics& metrics)>;

    TRowHeadingHeader(TWidestSections widest, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void Forget() { measured_ = QSize(); }

    TWidestSections widest_;
    mutable QSize measured_;
};

}  // namespace expcalc
