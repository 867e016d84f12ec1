#pragma once
// The program's window: the calculator form under a menu bar, with plan
// files, undo and redo, the last session and the chart export around it.

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/plan_data.h"
#include "data/data_folder.h"
#include "data/plan_file.h"
#include "data/safe_file_write.h"
#include "error_report.h"
#include "rules/character_plan.h"
#include "rules/plan_resolve.h"

class QAction;
class QMenu;
class QUndoStack;

namespace expcalc {

class TTExpCalcForm;
class TAppSettings;
class TCompareLauncher;
class TGoalsPanel;
class TDataWatcher;
class TElidedLabel;
class TEmptyState;
class TNotesPanel;
class TPlanHistory;
class TPlanView;
class TRouteWindow;
struct TRouteState;

// What to do with unsaved changes to a plan file.
enum class TUnsavedAnswer { Save, Discard, Cancel };

class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    using TAskUnsaved = std::function<TUnsavedAnswer(const QString& fileName)>;
    // Shows why a plan's data cannot be found; true when the user chose to
    // look for its folder (Data > Open Data Folder).
    using TOfferDataFolder = std::function<bool(const QString& message)>;

    // The window on the data of `dataFolder`, read at once; faults are shown
    // through `reportError`. `settings` keeps the recent lists, the last
    // session and the pins; none keeps them in memory for this window only.
    explicit TMainWindow(const QString& dataFolder, TErrorReporter reportError = ShowErrorBox,
                         QWidget* parent = nullptr, std::shared_ptr<TAppSettings> settings = nullptr);
    ~TMainWindow() override;

    TPlanView& PlanView() const;

    // The commands behind the menus, with the file already chosen. Each
    // reports its own faults and returns whether it did its work.
    bool OpenPlan(const QString& path);
    // Opens the plan of a plan code (data/plan_code.h) as one undo step, as
    // a plan file opens; the plan is a new one, saved under a name of its own.
    bool OpenPlanCode(const QString& code);
    // The plan on show as a plan code, on the clipboard.
    bool CopyPlanCode(bool withNote);
    // The plan code on the clipboard, opened once the plan on show may go.
    bool PastePlanCode();
    // The plan on show as a sheet of paper, written to a PDF file.
    bool ExportPdf(const QString& path);
    // The plan's note on show (File > Notes), as saved with the plan.
    QString Note() const { return QString::fromStdString(note_); }
    // A plan file whose name is no UTF-8 (a name is bytes, the window's
    // paths are text): its plan opens as a new plan, which Save asks a
    // name for, and messages name the file with escapes.
    bool OpenPlanNamedInBytes(const std::filesystem::path& path);
    bool SavePlan(const QString& path);
    // `byteOrderMark`: the file starts with the UTF-8 mark spreadsheets
    // want (kUtf8ByteOrderMark).
    bool ExportChart(const QString& path, bool byteOrderMark = false);
    bool RestoreLastSession();
    // At start: the window where and as large as it last was; and the last
    // session, when the user chose so in Settings (not when a plan is
    // named to open instead).
    void RestoreWindowState(bool reopenSession);
    // Edit > Settings, with the choices saved on OK.
    void EditSettings();
    void NewPlan();
    void ResetAttributes();
    // Loads the data files of another folder; the plan on show stays when
    // the new data has its race and class. A faulty folder changes nothing.
    bool OpenDataFolder(const QString& folder);
    // Reads the data files of the current data folder again.
    bool ReloadData();

    QString PlanPath() const { return planPath_; }
    QString DataFolder() const { return dataFolder_; }
    QUndoStack& UndoStack() const { return *undoStack_; }
    // The levelling route's window, made when first shown.
    TRouteWindow& ShowRoute();
    TPlanHistory& History() const { return *history_; }
    // The comparison window's module, loaded when first asked for.
    TCompareLauncher& CompareLauncher() const { return *compare_; }
    // View > Goals, made on first use.
    TGoalsPanel& GoalsPanel();

    // Replaces the Save / Discard / Cancel question (tests).
    void SetAskUnsaved(TAskUnsaved ask) { askUnsaved_ = std::move(ask); }
    // Replaces the message that offers Data > Open Data Folder (tests).
    void SetOfferDataFolder(TOfferDataFolder offer) { offerDataFolder_ = std::move(offer); }
    // Replaces how data folders are read after the start (tests count the
    // reads through it).
    void SetDataReader(TDataReader read) { readData_ = std::move(read); }

    // The line under the form that says what opening a plan found out
    // (its data were switched to, changed since, ...); empty when none.
    QString NoteLine() const;

    // The file names suggested for the chart and the plan on show
    // ("Race - Class.csv", "Race - Class.expplan").
    QString SuggestedCsvName() const;
    QString SuggestedPlanName() const;
    // Where the save, export and open dialogs start.
    QString DialogStartFolder() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A plan file or a plan code dropped onto the window opens.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TMainWindow(const QString& dataFolder, TDataFolder data, TErrorReporter reportError, QWidget* parent,
                std::shared_ptr<TAppSettings> settings);
    void CreateMenus();
    QAction* AddCommand(QMenu* menu, const QString& text, QKeySequence shortcut, const char* name,
                        std::function<void()> run);
    void CreateDataMenu(QMenu* menu);
    void CreateCompareCommands(QMenu* edit, QMenu* view);
    // A pinned plan's own data, searched as opening the plan searches.
    TPlanDataSearch PinnedPlanData(const TPlanFile& plan, const QString& planPath);
    // Plan codes, the notes, printing (main_window_share.cpp).
    void CreateShareCommands(QMenu* file, QMenu* edit, QMenu* view);
    void PrintPlan();
    // The notes panel shows the note of the plan on show.
    void ShowNote();
    // The notes panel, made when first wanted.
    TNotesPanel& Notes();
    // The note as typed: one undo step per pause in the typing.
    void TakeNote(const QString& text);
    // Attempt, for the files that do not see its template.
    bool AttemptWork(const QString& what, const std::function<void()>& work);
    void CreateGoalCommands(QMenu* view);
    void CreateRouteCommands(QMenu* view);
    // The route of an opened plan, against the race it resolved to.
    TRouteState RouteOfPlan(const TPlanFile& plan, const TPlanSelection& selection, TRangeCheck check) const;
    void FillRecentMenu();
    void FillRecentFoldersMenu();
    void ChooseDataFolder();
    // Puts the data of `folder` on show; the undo steps, which name entries
    // of the old lists, are dropped.
    // `read`: the folder's data when they were read already.
    bool SwitchData(const QString& folder, bool reportMissing = true, std::optional<TDataFolder> read = std::nullopt);
    // OpenDataFolder, for a plan whose own data are put on show.
    bool TakeDataFolder(const QString& folder, bool reportMissing, std::optional<TDataFolder> read = std::nullopt);
    // FindPlanData for a plan of `planPath` (empty for none), with the
    // progress dialog, against the data on show.
    TPlanDataFound FindDataOfPlan(const TPlanFile& plan, const QString& planPath);
    // The message of a plan whose data are neither on show nor in the
    // folders it records (`search` says why the last of them did not do);
    // offers to choose the folder.
    void OfferDataFolder(const QString& path, const TPlanFile& plan, const QStringList& recorded,
                         const TPlanDataSearch& search);
    // The same for what `shownName` names; `again` opens it once more.
    void OfferDataFolder(const QString& shownName, const TPlanFile& plan, const QStringList& recorded,
                         const TPlanDataSearch& search, const std::function<void()>& again);
    void ShowNoteLine(const QString& text);
    // The note line after a plan opened: `notes` so far, then
    // `dataChanged` when the plan was made on other data than those on
    // show, then an entry its name alone leaves open.
    void ShowOpenedPlanNotes(QStringList notes, const TPlanFile& plan, const QString& dataChanged);
    QString SuggestedName(const QString& fallback) const;
    // The save dialog of a plan; empty when cancelled.
    QString ChoosePlanToSave();
    // The plan on show as a file's contents, with its data folder as seen
    // from `planPath`.
    TPlanFile PlanFileOnShow(const TPlanSnapshot& snapshot, const QString& planPath) const;
    void ShowDataState();
    // In place of the form while no data are loaded: where the program
    // looked, and the ways to data.
    void ShowEmptyState(bool noData);
    // The data folder's label in the room the menus leave on the menu bar.
    void PlaceFolderLabel();
    void ShowTitle();
    void KeepSession();
    // Asks about unsaved changes to a plan file; false when the user cancels.
    bool MaySetPlanAside();
    bool SaveOrAsk();
    void Report(const QString& text);
    // Says when a save could not be confirmed on disk.
    void ReportUnconfirmed(const QString& path, const TSaveResult& result);
    // Runs `work`; a fault is reported as "Cannot <what>: <why>".
    template <class Work>
    bool Attempt(const QString& what, Work work);
    // The plan on show, or a fault when no data are loaded.
    TPlanSnapshot PlanOnShow() const;
    // Throws TPlanFileError naming a value or a route stage that the plan's
    // race cannot have: a file or a code keeps only a plan that opens again.
    void RefuseUnkeepable(const TPlanSnapshot& snapshot) const;
    // The plan file on show from now on, saved as it stands.
    void TakePlanPath(const QString& path);

    TErrorReporter reportError_;
    std::shared_ptr<TAppSettings> settings_;
    // The form reported a fault while it started: a data file mended while
    // that message was open is read once it closes.
    bool reportedAtStart_ = false;
    TTExpCalcForm* form_;
    QUndoStack* undoStack_;
    TPlanHistory* history_;
    TGoalsPanel* goals_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* recentFoldersMenu_ = nullptr;
    QAction* openFolderFromPage_ = nullptr;  // offered on the pages while no data is on show
    TElidedLabel* folderLabel_ = nullptr;
    TCompareLauncher* compare_ = nullptr;
    TRouteWindow* route_ = nullptr;
    TEmptyState* emptyState_ = nullptr;  // made when first needed
    TDataWatcher* watcher_ = nullptr;
    QString dataFolder_;
    // Why the data of dataFolder_ did not load, as the loader words it, for
    // the empty state; empty when they loaded or the folder has none.
    QString dataFault_;
    QString planPath_;
    std::string note_;       // the note of the plan file on show, kept on save
    std::string dataPrint_;  // DataFingerprint of the data on show
    TAskUnsaved askUnsaved_;
    TOfferDataFolder offerDataFolder_;
    TDataReader readData_ = [](const std::filesystem::path& folder) { return LoadDataFolder(folder); };
    TNotesPanel* notes_ = nullptr;
    int noteEpoch_ = 0;  // a note step takes in typing of the same epoch only
};

}  // namespace expcalc
