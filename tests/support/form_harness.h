#pragma once
// The one harness of the calculator window: starts it on a set of data
// files (a fixture folder copied into a scratch folder, or files a test
// writes there) and drives it the way a user does: clicks, typed keys,
// list choices, the extras' commands.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "controls/current_edit.h"
#include "data/special_files.h"
#include "form/Unit1.h"
#include "form/plan_view.h"
#include "support/scratch_dir.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Failed comparisons of texts print the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace expcalc::test {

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

// A path as Qt names it.
QString QtPath(const std::filesystem::path& path);
// A fixture folder of the window tests, and one of the extras' tests.
QString WindowFixture(const QString& name);
QString ExtrasFixture(const QString& name);
// Copies a fixture folder's files into `dir`: a name among the window
// tests' fixtures, or an absolute path; an empty name copies nothing.
void CopyFixtureFolder(const QString& fixture, const TScratchDir& dir);
// A single data file of the data tests' fixtures.
std::filesystem::path FixturePath(const std::string& name);

// A race file of `count` entries named "Race 1", "Race 2", ...
std::string ManyRaces(int count);
// A class file of `count` entries named "Class 1", ...
std::string ManyClasses(int count);

// The window on the data of a scratch folder; the errors it reports are
// collected instead of shown.
class TFormHarness {
public:
    // Started at once, shown, on a copy of a fixture folder (a name among
    // the window tests' fixtures, or an absolute path); an empty name
    // starts on an empty folder.
    explicit TFormHarness(const QString& fixture, TExtras extras = TExtras::None, TInfoPage info = TInfoPage::Built);
    // Not started yet: put the data files in Dir() (special files too),
    // then Start().
    TFormHarness();
    ~TFormHarness();
    TFormHarness(const TFormHarness&) = delete;
    TFormHarness& operator=(const TFormHarness&) = delete;

    const std::filesystem::path& Dir() const { return dir_.Path(); }
    void Write(const std::string& fileName, const std::string& bytes) const;
    void CopyFixture(const std::string& fixture, const std::string& fileName) const;
    // Creates the window as the program does (files named by their names,
    // the extras attached if asked) and shows it. The files stay where the
    // test made them: a copy would read (and block on) special files.
    TFormControls& Start(TExtras extras = TExtras::Attached, TInfoPage info = TInfoPage::Built);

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
    // The Up or Down arrow key in the row's Current edit.
    void Step(int row, bool up);

    // A command of the window or its extras, by its object name.
    QAction* Action(const QString& objectName);
    // The plan summary as the "Copy summary" command puts it on the
    // clipboard; empty when the command copies nothing.
    QString CopiedSummary();

private:
    TScratchDir dir_;
    QStringList errors_;
    std::unique_ptr<TTExpCalcForm> form_;
    std::unique_ptr<TFormControls> controls_;
};

// Clipboard text, and a marker put there to see whether a command wrote.
QString ClipboardText();
void SetClipboardMarker();
inline const QString kClipboardMarker = QStringLiteral("(clipboard untouched)");

}  // namespace expcalc::test
