#pragma once
// The experience chart's list: a report of levels and amounts whose columns
// fit their widest texts, so that the amounts show whole wherever the list
// is wide enough; the amount columns share the width the list gains. A cell
// that must still be cut shows "…" and its whole text as its tooltip.
// Typing digits finds a level whichever cell was clicked last, and the row
// that holds the keyboard focus is framed while the list has the focus.

#include <QTreeWidget>
#include <array>

namespace expcalc {

// A row of the chart (level, amount, difference), which assistive tools read
// as one sentence: "Level 126: 126,191 experience, 4,120 more than level
// 125". Worked out when asked, from the texts as shown.
class TChartRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    QVariant data(int column, int role) const override;
};

class TChartView : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 3;  // level, then two amounts

    explicit TChartView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void TakeInRows(int first, int last);
    void TakeInUnseenRows();
    // The width a column needs for its heading and its widest text.
    int NeededWidth(int column);
    void FitColumns();
    void UpdateCurrentRow();

    // Row of the longest text of each column, -1 while the list is empty;
    // figures are digits of one width, so the longest is the widest.
    std::array<int, kColumns> widestRow_{-1, -1, -1};
    bool rowsUnseen_ = false;                             // rows came while the list was hidden
    std::array<int, kColumns> headingWidth_{-1, -1, -1};  // -1: to be measured
};

}  // namespace expcalc
