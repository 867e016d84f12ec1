#pragma once
// Starts the calculator window on a set of data files and drives it the way
// a user does: clicks, typed keys, list choices.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "controls/current_edit.h"
#include "form/Unit1.h"
#include "form/plan_view.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace expcalc::test {

// A temporary folder holding the data files.
class TDataDir {
public:
    // Copies every file of fixtures/<name> (or of `folder` if absolute); an
    // empty name leaves the folder empty.
    explicit TDataDir(const QString& fixture);
    TDataDir(const TDataDir&) = delete;
    TDataDir& operator=(const TDataDir&) = delete;

    QString Path() const { return dir_.path(); }
    std::filesystem::path LocalPath() const;

private:
    QTemporaryDir dir_;
};

// Whether the Info page's figures are built for the test at once (through
// the window's accessor), or left for the page to build when first shown.
enum class TInfoPage { Built, AsShown };

// The window's controls, found by their object names as a user's tools
// would find them.
struct TFormControls {
    explicit TFormControls(TTExpCalcForm& form, TInfoPage info = TInfoPage::Built);
    // Finds the Info page's figures, once the page has built them (Edit
    // holds nullptr for them before).
    void FindInfoFigures();

    TTExpCalcForm* Window;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label18;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QTreeWidget* ListView1;
    QPushButton* Button1;
    QMenu* PopupMenu1;
    QAction* Copy1;
    std::array<QLineEdit*, kLastEdit + 1> Edit{};  // index 0 unused
    std::array<TUpDown*, kAttributeRows> UpDown{};

    TCurrentEdit* Current(int row) const;  // row 0..5
    // A user's choice in the race or class list.
    void ChooseRace(int index);
    void ChooseClass(int index);
    // Clicks the chart row of `level`, scrolling it into view first.
    void ClickLevel(int level);
    // Selects the whole text of a Current edit with the keyboard, then types.
    void TypeInto(int row, const QString& keys);
    // Clicks the up or down arrow of a row's up-down.
    void ClickArrow(int row, bool up);
};

// Whether the window gets the desktop extras the program attaches to it.
enum class TExtras { None, Attached };

// The calculator window as the program starts it in `folder` (files named by
// their names, the extras attached if asked), shown; the errors it reports
// are added to `errors` instead of shown.
std::unique_ptr<TTExpCalcForm> StartCalculator(const std::filesystem::path& folder, QStringList& errors,
                                               TExtras extras);

// The window, created and shown on the data of a fixture folder; the errors
// it reports are collected instead of shown.
class TFormHarness {
public:
    explicit TFormHarness(const QString& fixture, TExtras extras = TExtras::None, TInfoPage info = TInfoPage::Built);
    ~TFormHarness();

    TTExpCalcForm& Window() { return *form_; }
    TFormControls& Form() { return *controls_; }
    TPlanSnapshot Snapshot() const { return form_->PlanView().Snapshot(); }
    // The records of the data folder, as the loader reads them.
    std::vector<TRaceData> Races() const;
    std::vector<TClassData> Classes() const;
    const QStringList& Errors() const { return errors_; }

    QString Text(int editNumber) const;
    TCurrentEdit* Current(int row) const;  // row 0..5
    QTreeWidgetItem* SelectedRow() const;
    int SelectedLevel() const;  // 0 when no row is selected

    // As the window's controls do it.
    void ChooseRace(int index) { controls_->ChooseRace(index); }
    void ChooseClass(int index) { controls_->ChooseClass(index); }
    void ClickLevel(int level) { controls_->ClickLevel(level); }
    void TypeInto(int row, const QString& keys) { controls_->TypeInto(row, keys); }
    void ClickArrow(int row, bool up) { controls_->ClickArrow(row, up); }

private:
    std::unique_ptr<TDataDir> dir_;
    QStringList errors_;
    std::unique_ptr<TTExpCalcForm> form_;
    std::unique_ptr<TFormControls> controls_;
};

}  // namespace expcalc::test
