#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <filesystem>

#include "app/app_settings.h"
#include "app/compare_launcher.h"
#include "app/data_watcher.h"
#include "app/elided_label.h"
#include "app/empty_state.h"
#include "app/file_dialogs.h"
#include "app/help_texts.h"
#include "app/notes_panel.h"
#include "app/plan_data.h"
#include "app/plan_data_search.h"
#include "app/plan_history.h"
#include "app/route_window.h"
#include "app/sample_data.h"
#include "app/settings_dialog.h"
#include "app/window_memory.h"
#include "data/display_text.h"
#include "data/plan_file.h"
#include "data/safe_file_write.h"
#include "extras/desktop_extras.h"
#include "extras/figure_tab_stops.h"
#include "extras/goals_panel.h"
#include "extras/spoken_changes.h"
#include "form/Unit1.h"
#include "form/plan_view.h"
#include "rules/chart_csv.h"
#include "rules/plan_resolve.h"
#include "rules/route.h"

namespace expcalc {

namespace {

const QString kTitle = QStringLiteral("Experience Calculator");

QString PlanFilter() {
    return QStringLiteral("Experience Calculator plans (*.%1);;All files (*)").arg(QLatin1String(kPlanFileSuffix));
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Either the whole new text or the old file, whatever stops the write.
TSaveResult WriteAtomically(const QString& path, const std::string& text) {
    return WriteFileSafely(LocalPath(path), text);
}

// The platform's key for a command, or `fallback` where it has none (some
// desktops give Save As no key, although every menu promises one).
QKeySequence StandardOr(QKeySequence::StandardKey key, const QString& fallback) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QKeySequence(fallback) : keys.front();
}

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// A folder as messages show it: whole, in the system's separators, and
// safe to display whatever its name holds.
QString ShownFolder(const QString& folder) {
    return ShownDataFolder(folder);
}

// A folder in a menu: the home folder as "~", the middle left out of a
// long one.
QString ShortFolder(const QString& folder) {
    QString shown = QDir::toNativeSeparators(folder);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (shown == home || shown.startsWith(home + QDir::separator())) {
        shown = QLatin1Char('~') + shown.mid(home.size());
    }
    constexpr qsizetype kShownChars = 48;
    if (shown.size() > kShownChars) {
        shown = shown.left(kShownChars / 2 - 1) + QChar(0x2026) + shown.right(kShownChars / 2);
    }
    return QString::fromStdString(DisplayText(shown.toStdString(), kShownPathLength));
}

// The plan without what says where it was saved: what a user sees of it.
TPlanFile WithoutItsData(TPlanFile plan) {
    plan.DataFolder.clear();
    plan.DataFolderRelative.clear();
    plan.DataFingerprint.clear();
    return plan;
}

// The fault of a data folder as the empty state shows it: none when the
// folder simply has no data (its race file is missing), which the empty
// state says in its own words.
QString ShownDataFault(const TDataFolder& data) {
    if (data.Loaded() || (!data.NotFound.empty() && data.NotFound.filename() == RaceFilePath({}).filename())) {
        return QString();
    }
    return QString::fromStdString(data.Fault);
}

// A file's name as a message shows it: no line breaks or reordering from it.
QString ShownFileName(const QString& path) {
    return QString::fromStdString(ShownPath(FileName(path).toStdString()));
}

}  // namespace

TMainWindow::TMainWindow(const QString& dataFolder, TErrorReporter reportError, QWidget* parent,
                         std::shared_ptr<TAppSettings> settings)
    : TMainWindow(dataFolder, LoadDataFolder(LocalPath(dataFolder), TFileNaming::FileName), std::move(reportError),
                  parent, std::move(settings)) {}

TMainWindow::TMainWindow(const QString& dataFolder, TDataFolder data, TErrorReporter reportError, QWidget* parent,
                         std::shared_ptr<TAppSettings> settings)
    : QMainWindow(parent),
      reportError_(std::move(reportError)),
      settings_(settings ? std::move(settings) : std::make_shared<TAppSettings>(QString())),
      form_(nullptr),
      undoStack_(new QUndoStack(this)),
      watcher_(new TDataWatcher(this)),
      dataFolder_(QDir::cleanPath(QDir(dataFolder).absolutePath())),
      dataPrint_(data.Fingerprint) {
    const std::string marks = data.Marks;
    dataFault_ = ShownDataFault(data);
    form_ = new TTExpCalcForm(
        std::move(data),
        [this](const QString& text) {
            reportedAtStart_ = true;
            if (reportError_) {
                reportError_(text);
            }
        },
        this);
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(kTitle);
    // Close button and system menu only, as the calculator always had.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setCentralWidget(form_);
    history_ = new TPlanHistory(form_->PlanView(), *undoStack_, this);
    new TSpokenChanges(form_, form_->PlanView());
    if (auto* pages = form_->findChild<QTabWidget*>()) {
        new TFigureTabStops(pages);
    }
    CreateMenus();
    // The data folder at the right of the menu bar, where it takes no room
    // from the form. A child of the window rather than the menu bar's
    // corner widget: assistive tools see a menu bar's menus only.
    folderLabel_ = new TElidedLabel(QStringLiteral("DataFolder"), Qt::ElideMiddle, this);
    folderLabel_->setContentsMargins(8, 0, 8, 0);
    // The form's client area keeps its design size under the menu bar.
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(TTExpCalcForm::kMinClientWidth, TTExpCalcForm::kMinClientHeight + menuHeight);
    resize(TTExpCalcForm::kDesignClientWidth, TTExpCalcForm::kDesignClientHeight + menuHeight);
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { ShowTitle(); });
    ShowTitle();

    // A data author's save is read as soon as it is whole.
    connect(watcher_, &TDataWatcher::filesChanged, this, [this] {
        if (SwitchData(dataFolder_)) {
            ShowNoteLine(QStringLiteral("The data files changed on disk and were read again."));
        }
    });
    watcher_->Watch(dataFolder_, marks, reportedAtStart_);
    connect(&PlanView(), &TPlanView::planChanged, this, &TMainWindow::ShowDataState);
    ShowDataState();
}

TMainWindow::~TMainWindow() {
    // The undo stack announces its clearing as it is destroyed, after this
    // window has stopped being one.
    undoStack_->disconnect(this);
    // So does the note's editor, losing the focus as the children go.
    if (notes_ != nullptr) {
        notes_->disconnect(this);
    }
}

TPlanView& TMainWindow::PlanView() const {
    return form_->PlanView();
}

QAction* TMainWindow::AddCommand(QMenu* menu, const QString& text, QKeySequence shortcut, const char* name,
                                 std::function<void()> run) {
    auto* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        PlanView().AddShortcutAction(action);
    }
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

void TMainWindow::CreateMenus() {
    const TDesktopExtras extras = AttachDesktopExtras(PlanView());

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, QStringLiteral("&New plan"), StandardOr(QKeySequence::New, QStringLiteral("Ctrl+N")), "NewPlan",
               [this] {
                   if (MaySetPlanAside()) {
                       NewPlan();
                   }
               });
    AddCommand(file, QStringLiteral("&Open\u2026"), StandardOr(QKeySequence::Open, QStringLiteral("Ctrl+O")),
               "OpenPlan", [this] {
                   if (!MaySetPlanAside()) {
                       return;
                   }
                   const QString path =
                       ChooseOpenFile(this, QStringLiteral("Open plan"), DialogStartFolder(), PlanFilter());
                   if (!path.isEmpty()) {
                       OpenPlan(path);
                   }
               });
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("OpenRecent"));
    // The recent plans are read when the menu opens, not before the first frame.
    connect(recentMenu_, &QMenu::aboutToShow, this, &TMainWindow::FillRecentMenu);
    AddCommand(file, QStringLiteral("&Save"), StandardOr(QKeySequence::Save, QStringLiteral("Ctrl+S")), "SavePlan",
               [this] { SaveOrAsk(); });
    AddCommand(file, QStringLiteral("Save &As\u2026"), StandardOr(QKeySequence::SaveAs, QStringLiteral("Ctrl+Shift+S")),
               "SavePlanAs", [this] {
                   const QString path = ChoosePlanToSave();
                   if (!path.isEmpty()) {
                       SavePlan(path);
                   }
               });
    file->addSeparator();
    AddCommand(file, QStringLiteral("&Export chart as CSV\u2026"), QKeySequence(), "ExportChart", [this] {
        // Exports go where the last one went, apart from the plans.
        const QString last = LastDialogFolder(*settings_, kExportDialogKey);
        QString kind;
        const QString path =
            ChooseSaveFile(this, QStringLiteral("Export chart"), last.isEmpty() ? DialogStartFolder() : last,
                           SuggestedCsvName(), QLatin1String(kCsvFilters), QStringLiteral("csv"), &kind);
        if (!path.isEmpty() && ExportChart(path, kind == QLatin1String(kMarkedCsvFilter))) {
            KeepDialogFolder(*settings_, kExportDialogKey, path);
        }
    });
    file->addSeparator();
    AddCommand(file, QStringLiteral("&Quit"), StandardOr(QKeySequence::Quit, QStringLiteral("Ctrl+Q")), "Quit",
               [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = undoStack_->createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_->createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("Redo"));
    // Ctrl+Y as well, the other key for redo that users bring along.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Y")))) {
        redoKeys.append(QKeySequence(QStringLiteral("Ctrl+Y")));
    }
    redo->setShortcuts(redoKeys);
    for (QAction* action : {undo, redo}) {
        edit->addAction(action);
        PlanView().AddShortcutAction(action);
    }
    edit->addSeparator();
    edit->addAction(extras.CopySummary);
    edit->addAction(extras.CopyWholeChart);
    AddCommand(edit, QStringLiteral("Reset attributes to &base"), QKeySequence(), "ResetAttributes",
               [this] { ResetAttributes(); });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    CreateCompareCommands(edit, view);
    CreateShareCommands(file, edit, view);
    CreateRouteCommands(view);
    CreateGoalCommands(view);
    edit->addSeparator();
    AddCommand(edit, QStringLiteral("&Settings\u2026"), QKeySequence(QKeySequence::Preferences), "Settings",
               [this] { EditSettings(); });

    CreateDataMenu(menuBar()->addMenu(QStringLiteral("&Data")));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("&Keyboard and data files"),
               StandardOr(QKeySequence::HelpContents, QStringLiteral("F1")), "HelpKeyboard",
               [this] { QMessageBox::information(this, QStringLiteral("Keyboard and data files"), HelpText()); });
    AddCommand(help, QStringLiteral("&About"), QKeySequence(), "About",
               [this] { QMessageBox::about(this, QStringLiteral("About ") + kTitle, AboutText()); });
    AddCommand(help, QStringLiteral("About &Qt"), QKeySequence(), "AboutQt", [this] { QMessageBox::aboutQt(this); });
}

void TMainWindow::RestoreWindowState(bool reopenSession) {
    RestoreGeometry(*this, *settings_, kMainWindowKey);
    if (reopenSession && ReadPreferences(*settings_).ReopenLastSession && settings_->Read().LastSession) {
        RestoreLastSession();
    }
}

void TMainWindow::EditSettings() {
    TSettingsDialog dialog(ReadPreferences(*settings_), this);
    if (dialog.exec() == QDialog::Accepted) {
        KeepPreferences(*settings_, dialog.Preferences());
    }
}

void TMainWindow::CreateCompareCommands(QMenu* edit, QMenu* view) {
    // Nothing of the comparison is loaded until one of these is used.
    // The module is handed values and functions, never the plan view.
    TCompareHost host{
        .Snapshot = [this] { return PlanView().Snapshot(); },
        .Races = [this]() -> const std::vector<TRaceData>& { return PlanView().Races(); },
        .Classes = [this]() -> const std::vector<TClassData>& { return PlanView().Classes(); },
        .Apply =
            [this](const TPlanSelection& selection) {
                history_->ApplyAsStep(selection, QStringLiteral("Apply from comparison"));
            },
        .Report = [this](const QString& text) { Report(text); },
        .ReadPlan = [](const QString& path) { return ReadPlanFile(LocalPath(path)); },
        .ReadPins = [this] { return settings_->Read().PinnedPlans; },
        .KeepPins = [this](const QStringList& pins) { return settings_->KeepPinnedPlans(pins); },
        .StagesOnShow =
            [this] {
                TPlanFile plan;
                KeepStages(plan, history_->Route().Stages);
                return plan.Stages;
            },
        .Goal = [this] { return goals_ != nullptr ? goals_->GoalText() : QString(); },
        .PlanData = [this](const TPlanFile& plan, const QString& planPath) { return PinnedPlanData(plan, planPath); },
    };
    compare_ = new TCompareLauncher(std::move(host), this);
    connect(&PlanView(), &TPlanView::planChanged, compare_, &TCompareLauncher::PlanChanged);
    compare_->SetWindowMade([this](QWidget& window) { RememberGeometry(window, *settings_, kCompareWindowKey); });
    AddCommand(edit, QStringLiteral("&Pin Plan"), QKeySequence(), "PinPlan", [this] {
        if (TCompareWindowApi* api = compare_->Api()) {
            api->PinPlanOnShow();
        }
    });
    AddCommand(view, QStringLiteral("&Compare Races and Classes\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
               "CompareRacesAndClasses", [this] {
                   if (TCompareWindowApi* api = compare_->Api()) {
                       api->Show();
                   }
               });
}

TPlanDataSearch TMainWindow::PinnedPlanData(const TPlanFile& plan, const QString& planPath) {
    std::optional<TPlanDataSearch> search = SearchPlanDataWithProgress(this, RecordedDataFolders(plan, planPath), plan);
    return search ? std::move(*search) : TPlanDataSearch{};
}

void TMainWindow::CreateGoalCommands(QMenu* view) {
    AddCommand(view, QStringLiteral("&Goals\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), "Goals", [this] {
        TGoalsPanel& panel = GoalsPanel();
        panel.show();
        panel.raise();
        panel.activateWindow();
    });
}

TGoalsPanel& TMainWindow::GoalsPanel() {
    // Made on first use: nothing of it is on the start-up path.
    if (goals_ == nullptr) {
        goals_ = new TGoalsPanel(
            PlanView(),
            [this](const TPlanSelection& selection) { history_->ApplyAsStep(selection, QStringLiteral("Apply goal")); },
            this);
    }
    return *goals_;
}

void TMainWindow::CreateRouteCommands(QMenu* view) {
    AddCommand(view, QStringLiteral("Levelling &Route"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
               "LevellingRoute", [this] { ShowRoute(); });
}

TRouteWindow& TMainWindow::ShowRoute() {
    if (route_ == nullptr) {
        route_ = new TRouteWindow(PlanView(), *history_, this);
    }
    route_->show();
    route_->raise();
    route_->activateWindow();
    return *route_;
}

TRouteState TMainWindow::RouteOfPlan(const TPlanFile& plan, const TPlanSelection& selection, TRangeCheck check) const {
    const TResolvedRoute route =
        ResolveRoute(plan, PlanView().Races().at(static_cast<std::size_t>(selection.Race)), check);
    return {route.Stages, route.Shown};
}

void TMainWindow::CreateDataMenu(QMenu* menu) {
    AddCommand(menu, QStringLiteral("&Open Data Folder\u2026"), QKeySequence(), "OpenDataFolder",
               [this] { ChooseDataFolder(); });
    recentFoldersMenu_ = menu->addMenu(QStringLiteral("Recent &Folders"));
    recentFoldersMenu_->setObjectName(QStringLiteral("RecentDataFolders"));
    // Read when the Data menu opens, which shows whether there are any.
    connect(menu, &QMenu::aboutToShow, this, &TMainWindow::FillRecentFoldersMenu);
    connect(recentFoldersMenu_, &QMenu::aboutToShow, this, &TMainWindow::FillRecentFoldersMenu);
    AddCommand(menu, QStringLiteral("&Reload"), StandardOr(QKeySequence::Refresh, QStringLiteral("F5")), "ReloadData",
               [this] { ReloadData(); });

    // A window without data offers the way to it where a right click goes.
    openFolderFromPage_ = new QAction(QStringLiteral("Open Data Folder\u2026"), this);
    openFolderFromPage_->setObjectName(QStringLiteral("OpenDataFolderFromPage"));
    connect(openFolderFromPage_, &QAction::triggered, this, [this] { ChooseDataFolder(); });
    PlanView().AddPlanAction(openFolderFromPage_);
}

void TMainWindow::FillRecentFoldersMenu() {
    recentFoldersMenu_->clear();
    const QStringList recent = settings_->Read().RecentFolders;
    for (const QString& folder : recent) {
        recentFoldersMenu_->addAction(QDir::toNativeSeparators(folder), this,
                                      [this, folder] { OpenDataFolder(folder); });
    }
    recentFoldersMenu_->setEnabled(!recent.isEmpty());
}

void TMainWindow::ChooseDataFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Data Folder"), dataFolder_);
    if (!folder.isEmpty()) {
        OpenDataFolder(folder);
    }
}

bool TMainWindow::OpenDataFolder(const QString& folder) {
    return TakeDataFolder(folder, true);
}

bool TMainWindow::TakeDataFolder(const QString& folder, bool reportMissing, std::optional<TDataFolder> read) {
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (!SwitchData(absolute, reportMissing, std::move(read))) {
        return false;  // the fault was reported; the folder on show stays
    }
    dataFolder_ = absolute;
    settings_->AddRecentFolder(dataFolder_);
    FillRecentFoldersMenu();
    ShowDataState();
    return true;
}

TPlanDataFound TMainWindow::FindDataOfPlan(const TPlanFile& plan, const QString& planPath) {
    return FindPlanData(plan, planPath, dataFolder_, [this](const QStringList& folders, const TPlanFile& wanted) {
        return SearchPlanDataWithProgress(this, folders, wanted, readData_);
    });
}

bool TMainWindow::ReloadData() {
    return SwitchData(dataFolder_);
}

bool TMainWindow::SwitchData(const QString& folder, bool reportMissing, std::optional<TDataFolder> read) {
    const bool wasClean = undoStack_->isClean();
    const TPlanSnapshot shown = PlanView().Snapshot();
    const TPlanFile before = PlanFileOf(shown, note_);
    // Kept for the case that the new data lack its race or class; not the
    // plan a start or a data switch put on show, which nobody made: it would
    // replace the real last session and raise a false alarm.
    const bool untouched = planPath_.isEmpty() && undoStack_->count() == 0;
    const std::string keep =
        shown.HasPlan && !untouched ? FormatPlanFile(PlanFileOnShow(shown, planPath_)) : std::string();
    const QString keptPath = planPath_;
    TDataFolder data = read ? std::move(*read) : readData_(LocalPath(folder));
    const std::string marks = data.Marks;
    const std::string print = data.Fingerprint;
    const QString fault = ShownDataFault(data);
    const TDataLoad load = PlanView().ShowData(std::move(data));
    if (folder == dataFolder_) {
        dataFault_ = load.Loaded ? QString() : fault;
    }
    if (load.Loaded || folder == dataFolder_) {
        // Watched anew, the files as just read counting as seen: whatever
        // became of the folder or its files since the watch began, their
        // next change is read too. A folder that did not load is watched
        // only when it is the one on show.
        watcher_->Watch(folder, marks);
    }
    if (!load.Loaded) {
        if (folder == dataFolder_) {
            ShowDataState();  // the empty state shows the new fault
        }
        return false;
    }
    dataPrint_ = print;
    undoStack_->clear();
    if (!load.Missing.isEmpty()) {
        // The route was of the plan that is no longer on show.
        history_->ResetRoute();
        // A new plan is on show, as after File > New plan: saving it must not
        // replace the plan file that was open.
        planPath_.clear();
        note_.clear();
        // The undo steps name entries of the old lists and go; the plan
        // before is the last session, which brings it back once the data
        // hold its race and class again.
        QString kept;
        if (!keep.empty()) {
            settings_->KeepLastSession({QString::fromStdString(keep), keptPath});
            kept = QStringLiteral(
                ". The plan before is kept as the last session: once the data hold its race and "
                "class again, File > Open Recent > Last session brings it back");
        }
        if (reportMissing && !untouched) {
            Report(QStringLiteral("The new data has no %1: the first race and class are on show%2")
                       .arg(load.Missing.join(QStringLiteral(" and ")), kept));
        }
    } else if (!wasClean || PlanFileOf(PlanView().Snapshot(), note_) != before) {
        // The plan file's plan has changes to save.
        undoStack_->resetClean();
    }
    ShowTitle();
    ShowDataState();
    return true;
}

void TMainWindow::ShowDataState() {
    const QString folderText =
        QStringLiteral("Data: %1")
            .arg(QString::fromStdString(ShownPath(QDir::toNativeSeparators(dataFolder_).toStdString())));
    if (folderLabel_->FullText() != folderText) {
        folderLabel_->SetFullText(folderText);
        PlaceFolderLabel();
    }
    const bool noData = !PlanView().Snapshot().HasPlan;
    openFolderFromPage_->setVisible(noData);
    ShowEmptyState(noData);
}

void TMainWindow::PlaceFolderLabel() {
    // All the room the menus leave, and no more than the whole text needs:
    // a path is cut only when it does not fit.
    QMenuBar* bar = menuBar();
    int menusEnd = 0;
    for (QAction* action : bar->actions()) {
        if (action->isVisible()) {
            menusEnd = std::max(menusEnd, bar->actionGeometry(action).right() + 1);
        }
    }
    const QRect area = bar->geometry();
    const int width = std::min(folderLabel_->WholeWidth(), std::max(0, area.width() - menusEnd));
    folderLabel_->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
    folderLabel_->raise();
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceFolderLabel();
    // Again once the menu bar has laid out its menus for the new size (and,
    // at the first show, with the faces it is shown in).
    QTimer::singleShot(0, this, [this] { PlaceFolderLabel(); });
}

void TMainWindow::ShowEmptyState(bool noData) {
    if (!noData) {
        if (emptyState_ != nullptr) {
            emptyState_->Cover(false);
        }
        return;
    }
    if (emptyState_ == nullptr) {
        emptyState_ = new TEmptyState(form_);
        connect(emptyState_, &TEmptyState::openDataFolder, this, [this] { ChooseDataFolder(); });
        connect(emptyState_, &TEmptyState::useSampleData, this,
                [this] { OpenDataFolder(emptyState_->SampleDataFolder()); });
        connect(emptyState_, &TEmptyState::reloadData, this, [this] { ReloadData(); });
    }
    emptyState_->SetFolders(dataFolder_, dataFault_, SampleDataFolder());
    emptyState_->Cover(true);
}

void TMainWindow::FillRecentMenu() {
    recentMenu_->clear();
    const TStoredSettings stored = settings_->Read();
    QAction* last = recentMenu_->addAction(QStringLiteral("Last session"), this, [this] { RestoreLastSession(); });
    last->setObjectName(QStringLiteral("LastSession"));
    last->setEnabled(stored.LastSession.has_value());
    const QStringList& recent = stored.RecentPlans;
    if (!recent.isEmpty()) {
        recentMenu_->addSeparator();
    }
    for (const QString& path : recent) {
        // The folder too: plans of one name in two folders are told apart.
        QAction* entry = recentMenu_->addAction(
            QStringLiteral("%1  (%2)").arg(FileName(path), ShortFolder(QFileInfo(path).absolutePath())), this,
            [this, path] {
                if (!MaySetPlanAside()) {
                    return;
                }
                if (!OpenPlan(path) && !QFileInfo::exists(path)) {
                    // Gone for good: the menu no longer offers it.
                    settings_->RemoveRecentPlan(path);
                }
            });
        entry->setToolTip(QDir::toNativeSeparators(path));
    }
    if (!recent.isEmpty()) {
        recentMenu_->addSeparator();
        recentMenu_->addAction(QStringLiteral("Clear Menu"), this, [this] { settings_->ClearRecentPlans(); })
            ->setObjectName(QStringLiteral("ClearRecent"));
    }
    recentMenu_->setToolTipsVisible(true);
}

void TMainWindow::ShowTitle() {
    // Every change of the plan on show ends here, its note's too.
    ShowNote();
    if (planPath_.isEmpty()) {
        setWindowFilePath(QString());
        setWindowTitle(kTitle);
        setWindowModified(false);
        return;
    }
    setWindowFilePath(planPath_);
    setWindowTitle(FileName(planPath_) + QStringLiteral("[*] \u2014 ") + kTitle);
    setWindowModified(!undoStack_->isClean());
}

void TMainWindow::Report(const QString& text) {
    if (reportError_) {
        reportError_(ErrorMessageText(text));
    }
}

template <class Work>
bool TMainWindow::Attempt(const QString& what, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Report(QStringLiteral("Cannot %1: %2").arg(what, QString::fromUtf8(error.what())));
        return false;
    }
}

TPlanSnapshot TMainWindow::PlanOnShow() const {
    TPlanSnapshot snapshot = PlanView().Snapshot();
    if (!snapshot.HasPlan) {
        throw TPlanFileError("No race and class are loaded");
    }
    return snapshot;
}

void TMainWindow::TakePlanPath(const QString& path) {
    planPath_ = path;
    undoStack_->setClean();
    settings_->AddRecentPlan(path);
    ShowTitle();
}

bool TMainWindow::OpenPlan(const QString& path) {
    const QString what = QStringLiteral("open ") + ShownFileName(path);
    TPlanFile plan;
    if (!Attempt(what, [&] { plan = ReadPlanFile(LocalPath(path)); })) {
        return false;
    }
    QStringList notes;
    if (!MissingEntry(plan, PlanView().Races(), PlanView().Classes()).empty()) {
        // Made on other data: the plan's own, where it recorded them, are
        // put on show (a plan opened from the desktop starts on the sample
        // data).
        TPlanDataFound found = FindDataOfPlan(plan, path);
        notes = found.Notes;
        if (found.Stopped) {
            return false;  // the user stopped it
        }
        const QString folder = found.Search.Found;
        if (folder.isEmpty()) {
            ShowNoteLine(notes.join(QLatin1Char(' ')));
            OfferDataFolder(path, plan, found.Recorded, found.Search);
            return false;
        }
        if (!TakeDataFolder(folder, false, std::move(found.Search.Data))) {
            return false;  // reported
        }
        notes << QStringLiteral("The data of the plan are on show, from %1.").arg(ShownFolder(folder));
    }
    const bool opened = Attempt(what, [&] {
        const TPlanSelection selection =
            ResolvePlan(plan, PlanView().Races(), PlanView().Classes(), TRangeCheck::Refuse);
        // One undoable step, through the handlers of a user's choices.
        history_->ApplyAsStep(selection, RouteOfPlan(plan, selection, TRangeCheck::Refuse),
                              QStringLiteral("Open ") + ShownFileName(path));
        note_ = plan.Note;
        TakePlanPath(path);
    });
    if (!opened) {
        return false;
    }
    ShowOpenedPlanNotes(notes, plan,
                        QStringLiteral("The data files have changed since the plan was saved: figures may differ."));
    return true;
}

void TMainWindow::ShowOpenedPlanNotes(QStringList notes, const TPlanFile& plan, const QString& dataChanged) {
    if (!plan.DataFingerprint.empty() && plan.DataFingerprint != dataPrint_) {
        notes << dataChanged;
    }
    if (const std::string ambiguous = AmbiguousEntry(plan, PlanView().Races(), PlanView().Classes());
        !ambiguous.empty()) {
        QString text = QString::fromStdString(ambiguous);
        text[0] = text[0].toUpper();
        notes << text + QLatin1Char('.');
    }
    ShowNoteLine(notes.join(QLatin1Char(' ')));
}

bool TMainWindow::OpenPlanNamedInBytes(const std::filesystem::path& path) {
    const QString shown = QString::fromStdString(ShownPath(path.filename().string()));
    TPlanFile plan;
    return Attempt(QStringLiteral("open ") + shown, [&] {
        plan = ReadPlanFile(path);
        const TPlanSelection selection =
            ResolvePlan(plan, PlanView().Races(), PlanView().Classes(), TRangeCheck::Refuse);
        history_->ApplyAsStep(selection, QStringLiteral("Open ") + shown);
        note_ = plan.Note;
        planPath_.clear();
        undoStack_->resetClean();
        ShowTitle();
        ShowNoteLine(QStringLiteral("%1 is open as a new plan: its file name is not UTF-8, so Save asks for a name.")
                         .arg(shown));
    });
}

void TMainWindow::OfferDataFolder(const QString& path, const TPlanFile& plan, const QStringList& recorded,
                                  const TPlanDataSearch& search) {
    OfferDataFolder(ShownFileName(path), plan, recorded, search, [this, path] { OpenPlan(path); });
}

void TMainWindow::OfferDataFolder(const QString& shownName, const TPlanFile& plan, const QStringList& recorded,
                                  const TPlanDataSearch& search, const std::function<void()>& again) {
    QString missing = QString::fromStdString(MissingEntry(plan, PlanView().Races(), PlanView().Classes()));
    missing[0] = missing[0].toUpper();
    QString text = QStringLiteral("Cannot open %1: %2 is not in the data on show (%3)")
                       .arg(shownName, missing, ShownFolder(dataFolder_));
    if (recorded.isEmpty()) {
        text += QStringLiteral(", and the plan does not say which data it was made with");
    } else if (!search.LastReason.isEmpty()) {
        // Why the folder did not do, as the system or the loader said it.
        text += QStringLiteral(", and the folder of the data it was made with, %1, %2")
                    .arg(ShownFolder(search.LastFolder), search.LastReason);
    } else if (!QFileInfo(recorded.back()).isDir()) {
        text += QStringLiteral(", and the folder of the data it was made with, %1, no longer exists")
                    .arg(ShownFolder(recorded.back()));
    } else {
        text +=
            QStringLiteral(", nor in the folder of the data it was made with, %1").arg(ShownFolder(recorded.back()));
    }
    text +=
        QStringLiteral(". Choose the folder of the plan's data (Data > Open Data Folder), then open the plan again");
    text = ErrorMessageText(text);
    bool choose = false;
    if (offerDataFolder_) {
        choose = offerDataFolder_(text);
    } else {
        QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Cancel, this);
        QPushButton* open = box.addButton(QStringLiteral("Open Data Folder\u2026"), QMessageBox::AcceptRole);
        box.setDefaultButton(open);
        box.exec();
        choose = box.clickedButton() == open;
    }
    if (choose) {
        ChooseDataFolder();
        if (MissingEntry(plan, PlanView().Races(), PlanView().Classes()).empty()) {
            again();
        }
    }
}

QString TMainWindow::NoteLine() const {
    const auto* bar = findChild<QStatusBar*>();
    return bar != nullptr ? bar->currentMessage() : QString();
}

void TMainWindow::ShowNoteLine(const QString& text) {
    auto* bar = findChild<QStatusBar*>();
    if (bar == nullptr && text.isEmpty()) {
        return;
    }
    if (bar == nullptr) {
        // The line appears with the first note; the window grows by it, so
        // that the form keeps its size.
        bar = statusBar();
        bar->setObjectName(QStringLiteral("NoteLine"));
        bar->setSizeGripEnabled(false);
        if (!isMaximized() && !isFullScreen()) {
            resize(width(), height() + bar->sizeHint().height());
        }
    }
    bar->showMessage(text);
}

TPlanFile TMainWindow::PlanFileOnShow(const TPlanSnapshot& snapshot, const QString& planPath) const {
    TPlanFile plan = PlanFileOf(snapshot, note_, PlanView().Races(), PlanView().Classes());
    KeepStages(plan, history_->Route().Stages);
    RecordDataFolder(plan, dataFolder_, planPath, dataPrint_);
    return plan;
}

bool TMainWindow::SavePlan(const QString& path) {
    TSaveResult result;
    const bool saved = Attempt(QStringLiteral("save ") + ShownFileName(path), [&] {
        const TPlanSnapshot snapshot = PlanOnShow();
        RefuseUnkeepable(snapshot);
        result = WriteAtomically(path, FormatPlanFile(PlanFileOnShow(snapshot, path)));
        TakePlanPath(path);
    });
    ReportUnconfirmed(path, result);
    return saved;
}

bool TMainWindow::ExportChart(const QString& path, bool byteOrderMark) {
    TSaveResult result;
    const bool saved = Attempt(QStringLiteral("export ") + ShownFileName(path), [&] {
        const std::string csv = ChartCsv(PlanOnShow().Figures.ChartAdjust);
        result = WriteAtomically(path, byteOrderMark ? std::string(kUtf8ByteOrderMark) + csv : csv);
    });
    ReportUnconfirmed(path, result);
    return saved;
}

void TMainWindow::RefuseUnkeepable(const TPlanSnapshot& snapshot) const {
    if (const std::string outside = ValueOutsideRange(snapshot); !outside.empty()) {
        throw TPlanFileError(outside);
    }
    if (const std::string outside = StageOutsideRange(
            history_->Route().Stages, PlanView().Races().at(static_cast<std::size_t>(snapshot.RaceIndex)));
        !outside.empty()) {
        throw TPlanFileError(outside);
    }
}

void TMainWindow::ReportUnconfirmed(const QString& path, const TSaveResult& result) {
    // Saved all the same: the file is whole under its name; only the disk
    // did not confirm that the name will survive a power cut.
    if (!result.Unconfirmed.empty()) {
        Report(QStringLiteral("%1 is saved, but the system could not confirm it is on disk: %2")
                   .arg(ShownFileName(path), QString::fromStdString(result.Unconfirmed)));
    }
}

QString TMainWindow::SuggestedName(const QString& fallback) const {
    const TPlanSnapshot snapshot = PlanView().Snapshot();
    return FileNameOf(snapshot.HasPlan ? QString::fromStdString(DisplayName(snapshot.RaceName) + " - " +
                                                                DisplayName(snapshot.ClassName))
                                       : QString(),
                      fallback);
}

QString TMainWindow::SuggestedCsvName() const {
    return SuggestedName(QStringLiteral("chart")) + QStringLiteral(".csv");
}

QString TMainWindow::SuggestedPlanName() const {
    return SuggestedName(QStringLiteral("plan")) + QLatin1Char('.') + QLatin1String(kPlanFileSuffix);
}

QString TMainWindow::DialogStartFolder() const {
    if (!planPath_.isEmpty()) {
        return DialogFolder(planPath_);
    }
    const QStringList recent = settings_->Read().RecentPlans;
    return DialogFolder(recent.isEmpty() ? QString() : recent.front());
}

QString TMainWindow::ChoosePlanToSave() {
    // A saved plan is suggested under its own name, a new one as its race
    // and class.
    const QString name = planPath_.isEmpty() ? SuggestedPlanName() : FileName(planPath_);
    return ChooseSaveFile(this, QStringLiteral("Save plan"), DialogStartFolder(), name, PlanFilter(),
                          QLatin1String(kPlanFileSuffix));
}

bool TMainWindow::RestoreLastSession() {
    const TLastSession session = settings_->Read().LastSession.value_or(TLastSession{});
    const QString path = session.PlanPath;
    TPlanFile plan;
    if (!Attempt(QStringLiteral("restore the last session"),
                 [&] { plan = ParsePlanFile(session.PlanText.toStdString()); })) {
        return false;
    }
    QStringList notes;
    if (!MissingEntry(plan, PlanView().Races(), PlanView().Classes()).empty()) {
        // The session's plan was on other data: those are put on show, and
        // the note line says so, as it does when a plan is opened.
        TPlanDataFound found = FindDataOfPlan(plan, path);
        notes = found.Notes;
        if (!found.Search.Found.isEmpty() && TakeDataFolder(found.Search.Found, false, std::move(found.Search.Data))) {
            notes << QStringLiteral("The data of the plan are on show, from %1.").arg(ShownFolder(dataFolder_));
        }
    }
    ShowNoteLine(notes.join(QLatin1Char(' ')));
    return Attempt(QStringLiteral("restore the last session"), [&] {
        const TPlanSelection selection = ResolvePlan(plan, PlanView().Races(), PlanView().Classes(), TRangeCheck::Keep);
        history_->ApplyAsStep(selection, RouteOfPlan(plan, selection, TRangeCheck::Keep),
                              QStringLiteral("Restore last session"));
        note_ = plan.Note;
        planPath_.clear();
        // The plan file it came from is the one Save writes again; its
        // changes not saved then are changes now.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            planPath_ = path;
            bool same = false;
            try {
                same = WithoutItsData(ReadPlanFile(LocalPath(path))) == WithoutItsData(plan);
            } catch (const TPlanFileError&) {}
            if (same) {
                undoStack_->setClean();
            } else {
                undoStack_->resetClean();
            }
        }
        ShowTitle();
    });
}

void TMainWindow::NewPlan() {
    const std::vector<TRaceData>& races = PlanView().Races();
    if (races.empty() || PlanView().Classes().empty()) {
        return;
    }
    // As the window starts.
    const TPlanSelection selection{0, 0, 1, StartingValues(races.front())};
    history_->ApplyAsStep(selection, TRouteState{{{selection.Level, selection.Attributes}}, 0},
                          QStringLiteral("New plan"));
    planPath_.clear();
    note_.clear();
    undoStack_->setClean();
    ShowTitle();
}

void TMainWindow::ResetAttributes() {
    const TPlanSnapshot snapshot = PlanView().Snapshot();
    if (!snapshot.HasPlan) {
        return;
    }
    TPlanSelection selection = SelectionOf(snapshot);
    selection.Attributes = StartingValues(PlanView().Races().at(static_cast<std::size_t>(snapshot.RaceIndex)));
    history_->ApplyAsStep(selection, QStringLiteral("Reset attributes"));
}

bool TMainWindow::SaveOrAsk() {
    if (!planPath_.isEmpty()) {
        return SavePlan(planPath_);
    }
    const QString path = ChoosePlanToSave();
    return !path.isEmpty() && SavePlan(path);
}

bool TMainWindow::MaySetPlanAside() {
    // Only a plan file has changes that could be lost; an unnamed plan goes
    // to the last session when the window closes.
    if (planPath_.isEmpty() || undoStack_->isClean()) {
        return true;
    }
    TUnsavedAnswer answer = TUnsavedAnswer::Cancel;
    if (askUnsaved_) {
        answer = askUnsaved_(FileName(planPath_));
    } else {
        const auto button = QMessageBox::warning(
            this, kTitle, QStringLiteral("The plan %1 has changes that are not saved.").arg(ShownFileName(planPath_)),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        answer = button == QMessageBox::Save      ? TUnsavedAnswer::Save
                 : button == QMessageBox::Discard ? TUnsavedAnswer::Discard
                                                  : TUnsavedAnswer::Cancel;
    }
    switch (answer) {
        case TUnsavedAnswer::Save: return SavePlan(planPath_);
        case TUnsavedAnswer::Discard: return true;
        case TUnsavedAnswer::Cancel: break;
    }
    return false;
}

void TMainWindow::KeepSession() {
    const TPlanSnapshot snapshot = PlanView().Snapshot();
    if (snapshot.HasPlan) {
        settings_->KeepLastSession(
            {QString::fromStdString(FormatPlanFile(PlanFileOnShow(snapshot, planPath_))), planPath_});
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!MaySetPlanAside()) {
        event->ignore();
        return;
    }
    KeepSession();
    KeepGeometry(*this, *settings_, kMainWindowKey);
    // The comparison window, open while the program quits, as it stands.
    if (compare_ != nullptr && compare_->IsLoaded() && compare_->Api()->Window()->isVisible()) {
        KeepGeometry(*compare_->Api()->Window(), *settings_, kCompareWindowKey);
    }
    event->accept();
}

}  // namespace expcalc
