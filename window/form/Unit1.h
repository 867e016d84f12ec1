#pragma once
// The calculator's one window: its controls, the state it keeps between
// events, and the handlers that tie user actions to the game rules. The
// rest of the program sees it through PlanView() only.

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/up_down.h"
#include "data/data_folder.h"
#include "data/records.h"
#include "error_report.h"
#include "form/edit_numbers.h"
#include "rules/character_plan.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace expcalc {

class TCurrentEdit;
class TPlanView;
class TFormPlanView;
struct TDataLoad;

class TTExpCalcForm : public QWidget {
    Q_OBJECT

public:
    // The design's window is 600 x 426 and at least 558 x 426 with its
    // frame and caption; the client area inside is 8 pixels narrower and
    // 34 lower, which leaves the same 4-pixel margin on every side. The
    // anchored controls move by the difference to the design size.
    static constexpr int kDesignClientWidth = 592;
    static constexpr int kDesignClientHeight = 392;
    static constexpr int kMinClientWidth = 550;
    static constexpr int kMinClientHeight = 392;

    // Builds the controls and runs FormCreate, which puts `data` on show
    // (data_folder.h reads a folder). Faults, the data's among them, are
    // shown through `reportError`.
    explicit TTExpCalcForm(TDataFolder data, TErrorReporter reportError = ShowErrorBox, QWidget* parent = nullptr);
    ~TTExpCalcForm() override;

    TPlanView& PlanView() const;

    // The "Info" page, its figures built and showing the plan on show. The
    // page builds them itself when it is first shown; code that reads them
    // before a user opened the page asks for them here.
    QWidget* InfoPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TFormPlanView;

    // --- Handlers -------------------------------------------------------------
    void FormCreate(QObject* Sender);
    void LoadGameData();
    void ComboBox1Select(QObject* Sender);
    void ComboBox2Select(QObject* Sender);
    // Within an action, BuildExpList, UpdateInfo and ShowCPFigures ask for
    // their work, which is done once when the outermost handler ends: the
    // action's last state decides it, and the handlers of one choice would
    // otherwise build the chart and write the figures several times over.
    // Outside of any action they work at once.
    void BuildExpList(std::int32_t ChartAdjust);
    void SetLevel(std::int32_t Level);
    void ListView1SelectItem(QObject* Sender, QTreeWidgetItem* Item, bool Selected);
    void ListView1KeyPress(QObject* Sender, QChar& Key);
    void UpdateInfo();
    void Edit3KeyPress(QObject* Sender, QChar& Key);
    void Edit3Change(QObject* Sender);
    void UpDown1ChangingEx(QObject* Sender, bool& AllowChange, std::int16_t NewValue, TUpDownDirection Direction);
    void UpdateCPUsed(TUpDown* Sender, std::int32_t value);
    void PopupMenu1Popup(QObject* Sender);
    void Copy1Click(QObject* Sender);
    void Button1Click(QObject* Sender);

    // Puts a plan on show as one action (through the plan view).
    void ApplySelection(const TPlanSelection& selection);
    // Another data folder's tables, put on show as one action (through the
    // plan view) when both files loaded; otherwise the fault is reported
    // and the data on show stay.
    TDataLoad ShowData(TDataFolder data);
    // Puts loaded tables on show through the handlers that start-up runs,
    // and the plan by its names; returns the names the new data lacks.
    QStringList ShowNewData(TRaceTable races, TClassTable classes);
    // The plan start-up shows: the first race and class at level 1, each
    // value where the race's range brings the design's 0.
    TPlanSelection StartSelection() const;
    // Selects a chart row as a click does.
    void SelectLevel(std::int32_t level);

    // A new race's ranges take in every Current value, and each row is
    // costed from the new race's base. Values at the base of the race on
    // show before (`previous`, when there was one) follow the base.
    void BringAttributesIntoRange(const std::optional<std::array<TAttributeRange, kAttributeRows>>& previous);
    // The CP figures of the "CP's" page from the plan as it stands.
    void ShowCPFigures();
    // "CP's Available" and "CP's Remaining" at the current level, which
    // SetLevel asks for.
    void ShowLevelFigures();
    // The work itself.
    void FillExpList(std::int32_t ChartAdjust);
    void WriteLevelFigures();
    void WriteInfoFigures();
    void WriteCPFigures();
    // Does what the action asked for: the chart first (its rebuild selects
    // the current level, which asks for the Info page), then the figures.
    void FinishAction();
    // Runs `write` at once outside of any action; inside one, marks it due.
    void Request(bool& pending, void (TTExpCalcForm::*write)());
    // The chart as the action has asked for it, for code that reads it.
    void BuildPendingChart();

    void CreateControls();
    // The Info page's captions and figures (form_layout.cpp), once.
    void BuildInfoPage();
    void ConnectHandlers();
    void ShowChartMenu(const QPoint& viewportPos);
    // The words on an attribute row's Current edit and arrows: its problem
    // and its hint.
    void ShowAttributeToolTip(std::size_t row);
    // Marks the problems of the plan on show (plan_marks.cpp).
    void ShowPlanProblems();
    // A window command's shortcut, which the attribute edits let through.
    bool IsPlanShortcut(const QKeyEvent& key) const;

    // The selected race or class, or nullptr when none is selected.
    const TRaceData* SelectedRace() const;
    const TClassData* SelectedClass() const;
    // The plan the window shows: the selected race and class, the current
    // level, and each row's entered value and its arrows' position.
    TCharacterPlan CurrentPlan() const;

    // nullptr for a figure of the Info page before the page was built.
    QLineEdit* FigureEdit(int number) const { return Edit[static_cast<std::size_t>(number)]; }

    // Control links of the attribute rows, made by FormCreate. Rows are
    // found through them: -1 for a control of no row.
    int RowOfCurrentEdit(const QObject* currentEdit) const;
    int RowOfUpDown(const QObject* upDown) const;

    // Runs a handler from the event loop: no fault may leave it. The
    // outermost one tells the plan view when the figures changed.
    template <class Handler>
    void Guarded(Handler&& handler) noexcept;
    // Runs `work`, reporting any fault it raises.
    template <class Work>
    void Reporting(Work&& work) noexcept;
    // Advice, when there is any, follows the error's text on a line of its own.
    void ReportError(const QString& text, const QString& advice = QString()) noexcept;
    void PublishIfChanged() noexcept;

    // --- State ---------------------------------------------------------------
    TDataFolder startData_;           // handed to the window, taken by LoadGameData
    std::vector<TRaceData> Races;     // entry i is item i of ComboBox1
    std::vector<TClassData> Classes;  // entry i is item i of ComboBox2
    std::int32_t CurrentLevel = 0;    // level of the selected chart row, 1..200
    // Each row's value as last costed, also when its arrows refused it.
    std::array<std::int32_t, kAttributeRows> entered_{};
    // The arrows' ranges are a race's (not the design's) once one was chosen.
    bool rangesFromRace_ = false;

    // --- Controls (object names are these names) ---------------------------
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label18 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QMenu* pageMenu_ = nullptr;  // the pages' context menu: the window's commands
    std::vector<QAction*> planActions_;
    std::array<QString, kAttributeRows> hints_;
    // Edit1..Edit38 at index 1..38 (index 0 unused); the Info page's are
    // nullptr until BuildInfoPage.
    std::array<QLineEdit*, kLastEdit + 1> Edit{};
    std::array<TUpDown*, kAttributeRows> UpDown{};  // UpDown1..UpDown6

    TErrorReporter reportError_;
    std::array<std::pair<TCurrentEdit*, TUpDown*>, kAttributeRows> editLinks_{};
    std::array<std::pair<TUpDown*, QLineEdit*>, kAttributeRows> upDownLinks_{};

    TFormPlanView* planView_;  // a child of the window
    int handlerDepth_ = 0;
    // What the running action has asked for (see BuildExpList).
    struct TPendingWork {
        bool Chart = false;
        std::int32_t ChartAdjust = 0;
        bool LevelFigures = false;
        bool CPFigures = false;
        bool Info = false;
    };
    TPendingWork pending_;
    TPlanSnapshot published_;
};

}  // namespace expcalc
