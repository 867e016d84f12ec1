// The window's ways of sharing a plan: plan codes on the clipboard, in a
// dialog and dropped onto the window; the plan's notes; the printed sheet.
#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QUrl>
#include <filesystem>

#include "app/app_settings.h"
#include "app/file_dialogs.h"
#include "app/main_window.h"
#include "app/notes_panel.h"
#include "app/plan_code_dialog.h"
#include "app/plan_data.h"
#include "app/plan_history.h"
#include "app/print_launcher.h"
#include "app/sample_data.h"
#include "data/display_text.h"
#include "data/plan_code.h"
#include "data/safe_file_write.h"
#include "extras/plan_sheet.h"
#include "form/plan_view.h"
#include "rules/plan_resolve.h"
#include "rules/route.h"

namespace expcalc {

namespace {

// QUndoStack offers a newly pushed command to mergeWith only when its id equals the top command's
// id, so every TNoteStep shares this id and no other command may use it.
constexpr int kNoteStepId = 0x4E4F5445;  // one id for all note steps

// A change of the note; typing of one epoch (until a pause) merges.
class TNoteStep : public QUndoCommand {
public:
    // `show` puts a note text into the window; `before` and `after` are the note on either side of
    // the step; `epoch` is the window's noteEpoch_ when the step was pushed.
    TNoteStep(std::function<void(const QString&)> show, QString before, QString after, int epoch)
        : QUndoCommand(QStringLiteral("Edit note")),
          show_(std::move(show)),
          before_(std::move(before)),
          after_(std::move(after)),
          epoch_(epoch) {}

    int id() const override { return kNoteStepId; }
    // Accepting keeps this step's before_ and takes the newer after_: typing "a", "ab", "abc" in
    // one epoch becomes one step whose undo gives the text from before "a". A step of another
    // epoch stays separate.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const TNoteStep*>(other);
        if (next == nullptr || next->epoch_ != epoch_) {
            return false;
        }
        after_ = next->after_;
        return true;
    }
    // Both directions go through show_. QUndoStack::push calls redo at once, so pushing a step
    // shows its text again.
    void undo() override { show_(before_); }
    void redo() override { show_(after_); }

private:
    std::function<void(const QString&)> show_;
    QString before_;
    QString after_;
    int epoch_;
};

// The first local file of a drop, or empty.
QString DroppedFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

// Finds the Save and chart export commands by object name, so it must run after the code that
// makes them. When a lookup yields null, Qt's insertAction puts the new command at the end of the
// menu.
void TMainWindow::CreateShareCommands(QMenu* file, QMenu* edit, QMenu* view) {
    setAcceptDrops(true);
    QAction* save = findChild<QAction*>(QStringLiteral("SavePlan"));
    QAction* openCode =
        AddCommand(file, QStringLiteral("Open Plan &Code\u2026"), QKeySequence(), "OpenPlanCode", [this] {
            TPlanCodeDialog dialog(this);
            // The code dialog comes first, then the unsaved-changes question; cancelling either
            // leaves the plan on show as it was.
            if (dialog.exec() == QDialog::Accepted && MaySetPlanAside()) {
                OpenPlanCode(dialog.Code());
            }
        });
    file->insertAction(save, openCode);

    // After the chart export, before the separator above Quit.
    const QList<QAction*> fileActions = file->actions();
    QAction* exportChart = findChild<QAction*>(QStringLiteral("ExportChart"));
    // indexOf gives -1 when the chart export is not found, so `after` is 0 and the new commands go
    // before the first item.
    const qsizetype after = fileActions.indexOf(exportChart) + 1;
    // fileActions was taken before the PDF and print commands were added, so `before` is an item
    // that already followed the chart export. When the export is last, null makes insertAction
    // append.
    QAction* before = after < fileActions.size() ? fileActions.at(after) : nullptr;
    QAction* pdf = AddCommand(file, QStringLiteral("Export as &PDF\u2026"), QKeySequence(), "ExportPdf", [this] {
        const QString path = ChooseSaveFile(this, QStringLiteral("Export as PDF"), DialogStartFolder(),
                                            SuggestedName(QStringLiteral("plan")) + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF files (*.pdf);;All files (*)"), QStringLiteral("pdf"));
        if (!path.isEmpty()) {
            ExportPdf(path);
        }
    });
    QAction* print = AddCommand(file, QStringLiteral("&Print\u2026"), QKeySequence(QKeySequence::Print), "PrintPlan",
                                [this] { PrintPlan(); });
    file->insertAction(before, pdf);
    file->insertAction(before, print);

    edit->addSeparator();
    AddCommand(edit, QStringLiteral("Copy Plan C&ode"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), "CopyPlanCode",
               [this] { CopyPlanCode(false); });
    AddCommand(edit, QStringLiteral("Copy Plan Code with &Note"), QKeySequence(), "CopyPlanCodeWithNote",
               [this] { CopyPlanCode(true); });
    AddCommand(edit, QStringLiteral("Paste Plan Cod&e"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), "PastePlanCode",
               [this] { PastePlanCode(); });

    // The notes panel is hidden at start: it is made when first shown, by
    // this command or by a plan that comes with a note.
    auto* toggle = new QAction(QStringLiteral("&Notes"), this);
    // The object name lets Notes() find this action later and keep its check mark in step with the
    // panel.
    toggle->setObjectName(QStringLiteral("ShowNotes"));
    toggle->setCheckable(true);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    PlanView().AddShortcutAction(toggle);
    view->addAction(toggle);
    // `shown` is the new checked state. Notes() makes the panel on first use, so this toggle makes
    // it when no plan note has.
    connect(toggle, &QAction::triggered, this, [this](bool shown) {
        TNotesPanel& notes = Notes();
        if (shown) {
            notes.show();
        } else {
            notes.close();
        }
    });
}

// Makes the dock once, hidden and filled with note_. SetText runs before noteChanged is connected,
// so filling a new panel never calls TakeNote.
TNotesPanel& TMainWindow::Notes() {
    if (notes_ != nullptr) {
        return *notes_;
    }
    notes_ = new TNotesPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, notes_);
    notes_->hide();
    notes_->SetText(QString::fromStdString(note_));
    // The command stays checked while the panel shows, also when the
    // panel's own close button hides it.
    if (auto* toggle = findChild<QAction*>(QStringLiteral("ShowNotes"))) {
        // toggleViewAction follows the dock's visibility, so closing the dock with its own button
        // also unchecks View > Notes.
        connect(notes_->toggleViewAction(), &QAction::toggled, toggle, &QAction::setChecked);
    }
    connect(notes_, &TNotesPanel::noteChanged, this, &TMainWindow::TakeNote);
    // A pause raises the epoch, so the next keystroke's step no longer merges with the steps typed
    // before it.
    connect(notes_, &TNotesPanel::typingPaused, this, [this] { ++noteEpoch_; });
    return *notes_;
}

// Any std::exception from `work` becomes one message, "Cannot <what>: <why>", and a false result.
bool TMainWindow::AttemptWork(const QString& what, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Report(QStringLiteral("Cannot %1: %2").arg(what, QString::fromUtf8(error.what())));
        return false;
    }
}

// Runs after note_ changes through undo or redo. An empty note never makes or shows the panel. On
// an existing panel it clears the text and leaves the panel open or closed as it was.
void TMainWindow::ShowNote() {
    const QString note = QString::fromStdString(note_);
    if (notes_ == nullptr) {
        // Not made yet: only a note to show makes it.
        if (!note.isEmpty()) {
            Notes().show();
        }
        return;
    }
    // The push right after typing runs redo with the text the panel already holds, so the panel is
    // not set again.
    if (notes_->Text() != note) {
        notes_->SetText(note);
        // A plan that comes with a note shows it.
        if (!note.isEmpty()) {
            notes_->show();
        }
    }
}

// note_ takes the typed text before the push. The step's redo then sets it to the same text, and
// ShowNote finds the panel unchanged.
void TMainWindow::TakeNote(const QString& text) {
    const QString before = QString::fromStdString(note_);
    note_ = text.toStdString();
    // Any other step in between starts a new note step.
    const QUndoCommand* top = undoStack_->command(undoStack_->index() - 1);
    // Example: typing, then an attribute change, then typing again gives two note steps, because
    // the second typing starts in a new epoch.
    if (top == nullptr || top->id() != kNoteStepId) {
        ++noteEpoch_;
    }
    undoStack_->push(new TNoteStep(
        [this](const QString& note) {
            note_ = note.toStdString();
            ShowNote();
        },
        before, text, noteEpoch_));
}

// Parses the code. When it names a race or class missing from the data on show, it finds and puts
// on show a folder that has them. It then applies the plan as one undo step and clears planPath_,
// so Save asks for a name. Callers ask about unsaved changes first; this method does not.
bool TMainWindow::OpenPlanCode(const QString& code) {
    const QString what = QStringLiteral("open the plan code");
    TPlanFile plan;
    // A code that does not parse throws; it is reported as "Cannot open the plan code: …" and
    // nothing changes.
    if (!AttemptWork(what, [&] { plan = ParsePlanCode(code.toStdString()); })) {
        return false;
    }
    QStringList notes;
    if (!MissingEntry(plan, PlanView().Races(), PlanView().Classes()).empty()) {
        // A code says no folder: the data folders used lately and the
        // sample data are looked through, as a plan's recorded ones are.
        QStringList folders = settings_->Read().RecentFolders;
        folders << SampleDataFolder();
        // Any empty entries are dropped before the search.
        folders.removeAll(QString());
        TPlanDataFound search =
            FindPlanDataIn(folders, plan, dataFolder_, [this](const QStringList& elsewhere, const TPlanFile& wanted) {
                return std::optional<TPlanDataSearch>(SearchPlanData(elsewhere, wanted, nullptr, readData_));
            });
        const QString found = search.Search.Found;
        if (found.isEmpty()) {
            OfferDataFolder(QStringLiteral("the plan code"), plan, {}, search.Search,
                            [this, code] { OpenPlanCode(code); });
            return false;
        }
        // The data as the search read them: the folder is read once.
        if (!TakeDataFolder(found, false, std::move(search.Search.Data))) {
            return false;  // reported
        }
        notes << QStringLiteral("The data of the plan are on show, from %1.")
                     .arg(QString::fromStdString(ShownPath(found.toStdString())));
    }
    const bool opened = AttemptWork(what, [&] {
        // With TRangeCheck::Refuse, a value or route stage outside the race's range throws; the
        // step is not applied and the title stays as it was.
        const TPlanSelection selection =
            ResolvePlan(plan, PlanView().Races(), PlanView().Classes(), TRangeCheck::Refuse);
        history_->ApplyAsStep(selection, RouteOfPlan(plan, selection, TRangeCheck::Refuse),
                              QStringLiteral("Open plan code"));
        // A new plan, which Save names.
        note_ = plan.Note;
        planPath_.clear();
        ShowTitle();
    });
    if (!opened) {
        return false;
    }
    ShowOpenedPlanNotes(notes, plan,
                        QStringLiteral("The data files differ from those the code was made with: figures may differ."));
    return true;
}

bool TMainWindow::CopyPlanCode(bool withNote) {
    return AttemptWork(QStringLiteral("copy the plan code"), [&] {
        // PlanOnShow throws when no data are loaded and RefuseUnkeepable throws for values a plan
        // cannot keep. Either way the fault is reported and the clipboard keeps its old text.
        const TPlanSnapshot snapshot = PlanOnShow();
        // A code opens as a plan file does.
        RefuseUnkeepable(snapshot);
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(FormatPlanCode(PlanFileOnShow(snapshot, QString()), withNote)));
    });
}

bool TMainWindow::PastePlanCode() {
    const QString text = QGuiApplication::clipboard()->text();
    // Checked before MaySetPlanAside, so a clipboard without a code raises no question about
    // unsaved changes. The message names the stem and version a code starts with.
    if (!LooksLikePlanCode(text.toStdString())) {
        Report(QStringLiteral("Cannot paste a plan code: the clipboard holds none (a plan code starts with "
                              "\"%1%2:\")")
                   .arg(QLatin1String(kPlanCodeStem))
                   .arg(kPlanCodeVersion));
        return false;
    }
    // When the unsaved-changes question is cancelled, nothing opens and the result is false.
    return MaySetPlanAside() && OpenPlanCode(text);
}

bool TMainWindow::ExportPdf(const QString& path) {
    return AttemptWork(
        QStringLiteral("export ") + QString::fromStdString(ShownPath(QFileInfo(path).fileName().toStdString())), [&] {
            // The sheet takes the note and the route stages as they stand at export time.
            const QByteArray pdf = PlanSheetPdf(PlanOnShow(), Note(), history_->Route().Stages);
            WriteFileSafely(std::filesystem::path(QFile::encodeName(path).toStdString()), pdf.toStdString());
        });
}

void TMainWindow::PrintPlan() {
    const TPlanSnapshot snapshot = PlanView().Snapshot();
    // With no plan on show, printing does nothing and shows no message. ExportPdf, by contrast,
    // reports the fault that PlanOnShow throws.
    if (!snapshot.HasPlan) {
        return;
    }
    PrintWithDialog(
        this, SuggestedName(QStringLiteral("plan")),
        [&](QPagedPaintDevice& printer) { PrintPlanSheet(printer, snapshot, Note(), history_->Route().Stages); },
        [this](const QString& problem) { Report(problem); });
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Any local file is accepted here; whether it is a plan file is found out only when OpenPlan
    // reads it.
    if (!DroppedFile(*data).isEmpty() || (data->hasText() && LooksLikePlanCode(data->text().toStdString()))) {
        event->acceptProposedAction();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const QString file = DroppedFile(*data);
    // A local file wins over text: a drag that carries both opens the file and ignores the text.
    const QString code = file.isEmpty() && data->hasText() ? data->text() : QString();
    if (file.isEmpty() && !LooksLikePlanCode(code.toStdString())) {
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended: the question about unsaved changes and the
    // messages are not shown inside the drag's own loop.
    QTimer::singleShot(0, this, [this, file, code] {
        if (!MaySetPlanAside()) {
            return;
        }
        if (!file.isEmpty()) {
            OpenPlan(file);
        } else {
            OpenPlanCode(code);
        }
    });
}

}  // namespace expcalc
