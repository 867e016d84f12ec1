#pragma once
// The calculator's one window: its controls, the state it keeps between
// events, and the handlers that tie user actions to the game rules.

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "attribute_rows.h"
#include "current_edit.h"
#include "error_report.h"
#include "records.h"
#include "up_down.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace expcalc {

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

    // Builds the controls and runs FormCreate, which reads the data files of
    // the current directory. Faults are shown through `reportError`.
    explicit TTExpCalcForm(TErrorReporter reportError = ShowErrorBox, QWidget* parent = nullptr);

    // --- State ---------------------------------------------------------------
    std::vector<TRaceData> Races;      // entry i is item i of ComboBox1
    std::vector<TClassData> Classes;   // entry i is item i of ComboBox2
    std::int32_t CPAvailable = 0;      // at CurrentLevel for the selected race
    std::int32_t CurrentLevel = 0;     // level of the selected chart row, 1..200

    // --- Controls (object names are these names) ---------------------------
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label18 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    // Edit1..Edit38 at index 1..38 (index 0 unused).
    std::array<QLineEdit*, 39> Edit{};
    std::array<TUpDown*, kAttributeRows> UpDown{};  // UpDown1..UpDown6

    // --- Handlers -------------------------------------------------------------
    void FormCreate(QObject* Sender);
    void LoadGameData();
    void ComboBox1Select(QObject* Sender);
    void ComboBox2Select(QObject* Sender);
    void BuildExpList(std::int32_t ChartAdjust);
    void SetLevel(std::int32_t Level);
    void ListView1SelectItem(QObject* Sender, QTreeWidgetItem* Item, bool Selected);
    void ListView1KeyPress(QObject* Sender, QChar& Key);
    void UpdateInfo();
    void Edit3KeyPress(QObject* Sender, QChar& Key);
    void Edit3Change(QObject* Sender);
    void UpDown1ChangingEx(QObject* Sender, bool& AllowChange, std::int16_t NewValue, TUpDownDirection Direction);
    void UpdateCPUsed(TUpDown* Sender, std::int32_t Value);
    void PopupMenu1Popup(QObject* Sender);
    void Copy1Click(QObject* Sender);
    void Button1Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void ShowChartMenu(const QPoint& viewportPos);

    // The selected race or class, or nullptr when none is selected.
    const TRaceData* SelectedRace() const;
    const TClassData* SelectedClass() const;

    // Control links of the attribute rows, made by FormCreate.
    TUpDown* LinkedUpDown(const QObject* currentEdit) const;
    TTagEdit* LinkedUsedEdit(const TUpDown* upDown) const;

    // Runs a handler from the event loop: no fault may leave it.
    template <class Handler>
    void Guarded(Handler&& handler) noexcept;
    void ReportError(const QString& text) noexcept;

    TErrorReporter reportError_;
    std::array<std::pair<TCurrentEdit*, TUpDown*>, kAttributeRows> editLinks_{};
    std::array<std::pair<TUpDown*, TTagEdit*>, kAttributeRows> upDownLinks_{};
};

}  // namespace expcalc
