#pragma once
// The comparison window: every race and class for the plan on show, plans
// side by side, and the experience curves drawn. Made by its own module on
// first use; it sees the calculator only through what the program hands
// it (app/compare_host.h).

#include <QMainWindow>

#include "app/compare_host.h"

class QHBoxLayout;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace expcalc {

class TComparisonTableModel;
class TComparisonProxy;
class TCurvesView;
class TPinnedPlans;

class TCompareWindow : public QMainWindow {
    Q_OBJECT

public:
    TCompareWindow(const TCompareHost& host, QWidget* parent);

    // The comparison's CSV, the same text as `expcalc --compare`.
    std::string CsvText() const;
    // `byteOrderMark`: the file starts with the UTF-8 mark spreadsheets
    // want (kUtf8ByteOrderMark).
    bool ExportCsv(const QString& path, bool byteOrderMark = false);
    // The selected rows as tab-separated text under the column captions.
    QString SelectedRowsText() const;
    // Applies the race and class of a row of the table on show (a proxy
    // row) to the calculator, as one undo step.
    void ApplyRow(int proxyRow);
    void PinPlanOnShow();
    void PinPlanFile(const QString& path);

    TComparisonTableModel* Model() const { return model_; }
    TComparisonProxy* Proxy() const { return proxy_; }
    QTableView* Table() const { return table_; }
    QLineEdit* Filter() const { return filter_; }
    // The goal whose answers fill the table's goal columns, as typed.
    QLineEdit* GoalField() const { return goal_; }
    void SetGoalText(const QString& text);
    TPinnedPlans* Pins() const { return pins_; }
    // The curves, built on first need (their tab shown, or saved).
    TCurvesView* Curves();
    QTabWidget* Tabs() const { return tabs_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Brings the table and the pins up to the plan on show (the program
    // calls it on every plan change).
    void FollowPlan();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void DrawCurves();

private:
    void CreateMenus();
    void CreateGoalField(QHBoxLayout* row);
    // Column widths from the captions and a sample of the rows.
    void FitColumns();
    // `name` heads the pin's column; `path` is the file it came from.
    void Pin(const TPlanFile& plan, const QString& name = {}, const QString& path = {});
    void SaveCurves(bool svg);
    // Writes a file the user named; a fault is reported as "Cannot <verb>
    // <name>: <why>" and the old file stays as it was.
    bool WriteUserFile(const QString& path, std::string_view bytes, const QString& verb);

    TCompareHost host_;
    TComparisonTableModel* model_;
    TComparisonProxy* proxy_;
    QTableView* table_;
    QLineEdit* filter_;
    QLineEdit* goal_ = nullptr;
    TPinnedPlans* pins_;
    // Built when first needed: the chart costs a third of the window's
    // opening and is out of sight until its tab is chosen.
    TCurvesView* curves_ = nullptr;
    QWidget* curvesTab_;
    QTabWidget* tabs_;
    // Plan changes while the window is hidden (after it was first shown)
    // only mark the table stale; showing it again brings it up to date.
    bool shownOnce_ = false;
    bool planStale_ = false;
};

}  // namespace expcalc
