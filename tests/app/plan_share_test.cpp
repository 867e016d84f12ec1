// Sharing a plan from the window: plan codes copied, pasted, typed into
// their dialog and dropped; the notes panel; the printed sheet, read back
// from its PDF by a PDF reader.

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include "app/module_loader.h"
#include "app/notes_panel.h"
#include "app/plan_code_dialog.h"
#include "app/print_launcher.h"
#include "data/plan_code.h"
#include "data/plan_file.h"
#include "extras/plan_summary.h"
#include "support/app_harness.h"
#include "text/figure_text.h"

namespace expcalc::test {
namespace {

const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);

// A Highborn Elf Shrine Keeper at level 77 with one value typed.
void MakePlan(TAppHarness& h) {
    // The race, class and level chosen here differ from the plan a fresh harness shows, which the
    // first test asserts before it pastes.
    h.Form().ChooseRace(2);
    h.Form().ChooseClass(5);
    h.Form().ClickLevel(77);
    h.Form().TypeInto(0, QStringLiteral("70"));
}

// The system clipboard is shared by every harness in the process, so a code copied from one window
// is what another window pastes.
QString Clipboard() {
    return QApplication::clipboard()->text();
}

TEST(PlanCodes, CopiedInOneWindowPastedInAnotherShowTheSamePlan) {
    // Clears the test settings first, so both windows start from the same stored state whatever
    // earlier tests left behind.
    ForgetTestSettings();
    TAppHarness first(kExamples);
    MakePlan(first);
    first.Trigger("CopyPlanCode");
    // A code must carry the format prefix and stay short enough to share by hand; the cap here is
    // 100 characters.
    ASSERT_TRUE(Clipboard().startsWith(QStringLiteral("expcalc1:"))) << Clipboard().toStdString();
    EXPECT_LE(Clipboard().size(), 100);

    TAppHarness second(kExamples);
    const TPlanSnapshot start = second.Snapshot();
    // The plan on show before pasting must differ from the copied one; otherwise equal snapshots
    // after the paste would prove nothing.
    ASSERT_NE(start, first.Snapshot());
    second.Trigger("PastePlanCode");
    EXPECT_EQ(second.Snapshot(), first.Snapshot()) << second.Errors().join('\n').toStdString();
    EXPECT_TRUE(second.Errors().isEmpty());
    // One undo step takes the whole plan back.
    second.Window().UndoStack().undo();
    EXPECT_EQ(second.Snapshot(), start);
    // Redo brings back the whole pasted plan in one step, just as undo took it away in one.
    second.Window().UndoStack().redo();
    EXPECT_EQ(second.Snapshot(), first.Snapshot());
}

// A levelling route travels with its code, and is on the printed sheet.
TEST(PlanCodes, ARouteTravelsWithItsCodeAndIsPrinted) {
    const QString route = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/route_human.expplan");
    TAppHarness first(kExamples);
    ASSERT_TRUE(first.Window().OpenPlan(route)) << first.Errors().join('\n').toStdString();
    first.Trigger("CopyPlanCode");
    TAppHarness second(kExamples);
    second.Trigger("PastePlanCode");
    // Snapshots compare what the window shows. The route's stages are checked below through a
    // saved file and the printed sheet.
    EXPECT_EQ(second.Snapshot(), first.Snapshot());
    const QString saved = QDir(second.DataPath()).filePath(QStringLiteral("pasted.expplan"));
    ASSERT_TRUE(second.Window().SavePlan(saved));
    const TPlanFile expected = ReadPlanFile(route.toStdString());
    // The fixture's route has three stages. The loops below depend on that count.
    ASSERT_EQ(expected.Stages.size(), 3U);
    // Stages read back from the pasted plan's saved file must match the fixture's stages field for
    // field.
    EXPECT_EQ(ReadPlanFile(saved.toStdString()).Stages, expected.Stages);

    const QString pdf = QDir(second.DataPath()).filePath(QStringLiteral("route.pdf"));
    ASSERT_TRUE(second.Window().ExportPdf(pdf));
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext prints the PDF's text to stdout in layout mode. The test waits at most 30 seconds
    // for it.
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Levelling route")));
    // For each stage, the sheet must hold one row: the stage number, its level, then its values,
    // separated by any whitespace. For example, stage 2 at level 20 with values 40 and 45 becomes
    // the pattern \b2\s+20\s+40\s+45\b.
    for (std::size_t stage = 0; stage < expected.Stages.size(); ++stage) {
        QStringList cells{QString::number(stage + 1), QString::number(expected.Stages[stage].Level)};
        for (const std::int32_t value : expected.Stages[stage].Values) {
            cells << QString::number(value);
        }
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("\\b") + cells.join(QStringLiteral("\\s+")) + QStringLiteral("\\b"))))
            << "stage " << stage + 1 << ":\n"
            << text.toStdString();
    }
}

// Opening a code sets the plan on show aside as opening a file does: a
// plan file with changes asks first, and Cancel keeps everything.
TEST(PlanCodes, OpeningACodeAsksAboutUnsavedChanges) {
    TAppHarness h(kExamples);
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("mine.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path));
    // Changing the level after the save leaves the plan file with unsaved changes, which is what
    // makes the paste ask.
    h.Form().ClickLevel(30);
    const TPlanSnapshot changed = h.Snapshot();
    QApplication::clipboard()->setText(QString::fromStdString(
        FormatPlanCode({.Race = "Human", .Class = "Skald", .Level = 5, .Values = {40, 40, 40, 40, 40, 40}}, false)));
    int asked = 0;
    // The asker counts how often it is called and answers Cancel, so the paste must stop before
    // anything changes.
    h.Window().SetAskUnsaved([&asked](const QString&) {
        ++asked;
        return TUnsavedAnswer::Cancel;
    });
    h.Trigger("PastePlanCode");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(h.Snapshot(), changed);
    // After Cancel the window still points at the saved file.
    EXPECT_EQ(h.Window().PlanPath(), path);

    // Discard lets the same paste go through on the second try.
    h.Window().SetAskUnsaved([](const QString&) { return TUnsavedAnswer::Discard; });
    h.Trigger("PastePlanCode");
    EXPECT_EQ(h.Snapshot().ClassName, "Skald");
    // A new plan: Save does not write over the file that was open.
    EXPECT_TRUE(h.Window().PlanPath().isEmpty());
    // The file on disk still holds the level of the earlier save, so the unsaved level 30 was
    // never written to it.
    EXPECT_EQ(ReadPlanFile(path.toStdString()).Level, 1);
}

TEST(PlanCodes, WhatIsNoCodeIsReportedAndChangesNothing) {
    TAppHarness h(kExamples);
    const TPlanSnapshot before = h.Snapshot();
    // Each case pairs clipboard text with a fragment of the one error message it must produce.
    const struct {
        QString Code;
        const char* Words;
    } cases[] = {
        {QStringLiteral("Human Warrior, level 10"), "the clipboard holds none"},
        {QStringLiteral("expcalc1:AKUAZUh1bWFuAWdXYXJyaW9yBAoFhhg3GCgYKBgoGCgYKAdIkYf55zZN3bMszA"),
         "Cannot open the plan code: The code is damaged or cut short"},
        {QStringLiteral("expcalc9:AKUA"), "made by a newer version"},
    };
    for (const auto& [code, words] : cases) {
        // Errors are cleared per case, so the count of one below covers only this paste.
        h.Errors().clear();
        QApplication::clipboard()->setText(code);
        h.Trigger("PastePlanCode");
        // A failed paste leaves the plan exactly as it was.
        EXPECT_EQ(h.Snapshot(), before);
        ASSERT_EQ(h.Errors().size(), 1) << code.toStdString();
        EXPECT_TRUE(h.Errors().front().contains(QLatin1String(words))) << h.Errors().front().toStdString();
    }
}

// A code of other data: opened on the data folder used lately that holds
// its race and class, or refused with the plan file's message.
TEST(PlanCodes, ACodeOfOtherDataFindsItsDataOrSaysWhatIsMissing) {
    // Clears the recently used data folders, so the first window knows of no folder holding the
    // Riverfolk data.
    ForgetTestSettings();
    const std::string code = FormatPlanCode(
        {.Race = "Riverfolk", .Class = "Ferryman", .Level = 12, .Values = {35, 40, 40, 45, 35, 40}}, false);
    QString offered;
    {
        TAppHarness h(kExamples);
        // The offer callback records the message and declines, so OpenPlanCode must fail and
        // report why.
        h.Window().SetOfferDataFolder([&offered](const QString& text) {
            offered = text;
            return false;
        });
        EXPECT_FALSE(h.Window().OpenPlanCode(QString::fromStdString(code)));
        EXPECT_TRUE(
            offered.startsWith(QStringLiteral("Cannot open the plan code: The race \"Riverfolk\" is not in the "
                                              "data on show")))
            << offered.toStdString();
    }
    QTemporaryDir root;
    const QString river = QDir(root.path()).filePath(QStringLiteral("river"));
    // Builds a data folder holding only the race and class files copied from the riverlands
    // fixtures.
    QDir().mkpath(river);
    for (const char* name : {"tarnrace.xml", "tarnclass.xml"}) {
        QFile::copy(QStringLiteral(EXPCALC_APP_FIXTURES "/riverlands/") + QLatin1String(name),
                    QDir(river).filePath(QLatin1String(name)));
    }
    {
        TAppHarness h(kExamples);
        ASSERT_TRUE(h.Window().OpenDataFolder(river));
        // Opening the river folder and then the examples puts the river folder among those used
        // lately while the examples stay on show.
        ASSERT_TRUE(h.Window().OpenDataFolder(kExamples));
        ASSERT_TRUE(h.Window().OpenPlanCode(QString::fromStdString(code))) << h.Errors().join('\n').toStdString();
        // The expected path is passed through cleanPath, since the temporary path may not match
        // the folder's normalized form.
        EXPECT_EQ(h.Window().DataFolder(), QDir::cleanPath(river));
        EXPECT_EQ(h.Snapshot().RaceName, "Riverfolk");
        EXPECT_TRUE(h.Window().NoteLine().contains(QStringLiteral("The data of the plan are on show")));
    }
}

TEST(PlanCodes, ACodeOfChangedDataSaysSo) {
    TAppHarness h(kExamples);
    TPlanFile plan{.Race = "Human", .Class = "Warrior", .Level = 3, .Values = {40, 40, 40, 40, 40, 40}};
    // A fingerprint that the examples' data do not match. The code still opens, but the note line
    // warns that figures may differ.
    plan.DataFingerprint = "0123456789abcdef";
    ASSERT_TRUE(h.Window().OpenPlanCode(QString::fromStdString(FormatPlanCode(plan, false))));
    EXPECT_EQ(h.Window().NoteLine(),
              QStringLiteral("The data files differ from those the code was made with: figures may differ."));
}

// Sends enter then drop synchronously, and both must be accepted. The ASSERTs return only from
// this helper, so each caller's later checks still run. processEvents lets any work the drop
// queued finish before the caller checks.
void Drop(QWidget& target, QMimeData& data) {
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    ASSERT_TRUE(drop.isAccepted());
    QApplication::processEvents();
}

TEST(PlanCodes, DroppingAFileOrACodeOpensIt) {
    TAppHarness maker(kExamples);
    MakePlan(maker);
    const QString path = QDir(maker.DataPath()).filePath(QStringLiteral("dropped.expplan"));
    ASSERT_TRUE(maker.Window().SavePlan(path));

    TAppHarness h(kExamples);
    QMimeData file;
    // A local file URL is dropped like a file from a file manager. The window opens the plan and
    // keeps its path.
    file.setUrls({QUrl::fromLocalFile(path)});
    Drop(h.Window(), file);
    EXPECT_EQ(h.Snapshot(), maker.Snapshot());
    EXPECT_EQ(h.Window().PlanPath(), path);

    // Answers Discard, should the window ask before the dropped code replaces the plan on show.
    h.Window().SetAskUnsaved([](const QString&) { return TUnsavedAnswer::Discard; });
    QMimeData code;
    const TPlanFile other{.Race = "Stonekin", .Class = "Skald", .Level = 9, .Values = {55, 30, 45, 25, 50, 20}};
    // Surrounding spaces and newlines must be ignored when a dropped text is read as a code.
    code.setText(QStringLiteral("\n ") + QString::fromStdString(FormatPlanCode(other, false)) + QStringLiteral(" \n"));
    Drop(h.Window(), code);
    EXPECT_EQ(h.Snapshot().RaceName, "Stonekin");
    EXPECT_EQ(h.Snapshot().Figures.Level, 9);

    // Words that are no code are not taken.
    QMimeData words;
    words.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    // The event is marked not accepted before it is sent, so an accepted result could only come
    // from the window.
    enter.setAccepted(false);
    QApplication::sendEvent(&h.Window(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(PlanCodes, TheDialogSaysWhatIsWrongAsTheCodeIsTyped) {
    TPlanCodeDialog dialog;
    // With the edit still empty, the Open button starts disabled.
    QPushButton* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    EXPECT_FALSE(open->isEnabled());
    const std::string code =
        FormatPlanCode({.Race = "Human", .Class = "Warrior", .Level = 10, .Values = {55, 40, 40, 40, 40, 40}}, false);
    // Twenty characters hold the 9-character prefix and only part of the payload, so the verdict
    // must be that the code is cut short.
    QTest::keyClicks(&dialog.Edit(), QString::fromStdString(code.substr(0, 20)));
    EXPECT_TRUE(dialog.Verdict().startsWith(QStringLiteral("The code is damaged or cut short")))
        << dialog.Verdict().toStdString();
    EXPECT_FALSE(open->isEnabled());
    // Typing the rest completes the same code, and the verdict names its plan.
    QTest::keyClicks(&dialog.Edit(), QString::fromStdString(code.substr(20)));
    EXPECT_EQ(dialog.Verdict(), QStringLiteral("Human Warrior at level 10."));
    EXPECT_TRUE(open->isEnabled());
    // Setting the text without keystrokes must update the verdict too.
    dialog.Edit().setText(QStringLiteral("https://example.org"));
    EXPECT_TRUE(dialog.Verdict().startsWith(QStringLiteral("This is no plan code"))) << dialog.Verdict().toStdString();
    EXPECT_FALSE(open->isEnabled());
}

// Throws instead of using ASSERT, because ASSERT cannot be used in a function that returns a
// reference. gtest reports the exception as a test failure.
TNotesPanel& Notes(TAppHarness& h) {
    auto* panel = h.Window().findChild<TNotesPanel*>();
    if (panel == nullptr) {
        throw std::runtime_error("no notes panel");
    }
    return *panel;
}

// Typing makes one undo step until it pauses; the note is saved with the
// plan, kept in the last session and copied into a code when asked.
TEST(PlanNotes, EditedUndoneSavedAndKept) {
    ForgetTestSettings();
    TAppHarness h(kExamples);
    h.Trigger("ShowNotes");
    TNotesPanel& notes = Notes(h);
    ASSERT_TRUE(notes.isVisible());
    QPlainTextEdit& edit = notes.Editor();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("Tank"));
    // Emitting the pause by hand ends the first undo step without waiting for a real pause. This
    // is why the two undos below each remove one piece of text.
    emit notes.typingPaused();
    QTest::keyClicks(&edit, QStringLiteral(", then heal"));
    EXPECT_EQ(h.Window().Note(), QStringLiteral("Tank, then heal"));
    // "Tank, then heal" is 4 plus 11, which makes 15 characters.
    EXPECT_EQ(notes.CounterText(), QStringLiteral("15 / 10,000 characters"));
    h.Window().UndoStack().undo();
    EXPECT_EQ(h.Window().Note(), QStringLiteral("Tank"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Tank"));
    h.Window().UndoStack().undo();
    // The second undo empties both the editor and the note.
    EXPECT_EQ(edit.toPlainText(), QString());
    h.Window().UndoStack().redo();
    h.Window().UndoStack().redo();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Tank, then heal"));

    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("noted.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path));
    EXPECT_EQ(ReadPlanFile(path.toStdString()).Note, "Tank, then heal");
    // Only the with-note command puts the note into the code. Plain CopyPlanCode leaves the note
    // empty.
    h.Trigger("CopyPlanCodeWithNote");
    EXPECT_EQ(ParsePlanCode(Clipboard().toStdString()).Note, "Tank, then heal");
    h.Trigger("CopyPlanCode");
    EXPECT_EQ(ParsePlanCode(Clipboard().toStdString()).Note, "");

    // The note of another plan replaces it; the last session keeps it.
    h.Window().SetAskUnsaved([](const QString&) { return TUnsavedAnswer::Discard; });
    h.Trigger("NewPlan");
    // A new plan replaces the note with its own empty one.
    EXPECT_EQ(edit.toPlainText(), QString());
    // This note is never saved to a file. Closing the window is what stores it in the last
    // session.
    QTest::keyClicks(&edit, QStringLiteral("session note"));
    h.Window().close();
    TAppHarness again(kExamples);
    ASSERT_TRUE(again.Window().RestoreLastSession());
    EXPECT_EQ(Notes(again).Editor().toPlainText(), QStringLiteral("session note"));
    // isVisibleTo checks the panel against its window, which the test itself never shows.
    EXPECT_TRUE(Notes(again).isVisibleTo(&again.Window()));
}

// The Notes command is checked exactly while the panel shows, however the
// panel was shown or hidden, from the first time on.
TEST(PlanNotes, TheCommandFollowsThePanel) {
    TAppHarness h(kExamples);
    // The command is found by its object name, the same name Trigger uses.
    auto* command = h.Window().findChild<QAction*>(QStringLiteral("ShowNotes"));
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->isChecked());
    h.Trigger("ShowNotes");
    EXPECT_TRUE(Notes(h).isVisible());
    EXPECT_TRUE(command->isChecked());
    // The dock widget's own close button, found by the object name Qt gives it. Clicking it hides
    // the panel the way a user would, not through the command.
    auto* closeButton = Notes(h).findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(closeButton, nullptr);
    closeButton->click();
    EXPECT_FALSE(Notes(h).isVisible());
    EXPECT_FALSE(command->isChecked());
    h.Trigger("ShowNotes");
    EXPECT_TRUE(Notes(h).isVisible());
    EXPECT_TRUE(command->isChecked());
    // Triggering the checked command again hides the panel.
    h.Trigger("ShowNotes");
    EXPECT_FALSE(Notes(h).isVisible());
    EXPECT_FALSE(command->isChecked());
}

TEST(PlanNotes, HeldToThePlanFilesLength) {
    TAppHarness h(kExamples);
    h.Trigger("ShowNotes");
    QPlainTextEdit& edit = Notes(h).Editor();
    edit.setFocus();
    // Fills the note to two below the cap (9,998 here), then pastes five more characters. Only
    // "bc" fits, so the note ends in "abc" and "def" is dropped.
    QApplication::clipboard()->setText(QString(static_cast<qsizetype>(kPlanNoteMaxChars) - 2, QLatin1Char('a')));
    edit.paste();
    QApplication::clipboard()->setText(QStringLiteral("bcdef"));
    edit.paste();
    EXPECT_EQ(h.Window().Note().size(), static_cast<qsizetype>(kPlanNoteMaxChars));
    EXPECT_TRUE(h.Window().Note().endsWith(QStringLiteral("abc")));
    EXPECT_EQ(Notes(h).CounterText(), QStringLiteral("10,000 / 10,000 characters"));
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("full.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path));
    // The saved file holds the note exactly as capped, with nothing cut further.
    EXPECT_EQ(QString::fromStdString(ReadPlanFile(path.toStdString()).Note), h.Window().Note());
}

// The sheet's text as a PDF reader gives it, one line per line.
QString PdfText(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // EXPECT is used here instead of ASSERT because the function returns a value.
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

int PdfPages(const QString& text) {
    // pdftotext ends each page with a form feed, so the count of form feeds is the page count.
    return static_cast<int>(text.count(QLatin1Char('\f')));
}

// Every word and figure the window shows (as its summary holds them) is on
// the sheet, so are the note and the chart's rows around the level.
void ExpectSheetHoldsThePlan(TAppHarness& h, const QString& note) {
    const QString pdf = QDir(h.DataPath()).filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(h.Window().ExportPdf(pdf)) << h.Errors().join('\n').toStdString();
    const QString text = PdfText(pdf);
    // The sheet's text is split into whole words on any whitespace, so layout and line breaks do
    // not matter.
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const TPlanSnapshot snapshot = h.Snapshot();
    // Each word of the window's summary must be on the sheet as a whole word. Order and position
    // are not checked.
    for (const QString& word :
         PlanSummaryText(snapshot).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(words.contains(word)) << word.toStdString() << " is not on the sheet:\n" << text.toStdString();
    }
    for (const QString& word : note.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(words.contains(word)) << word.toStdString();
    }
    const std::int32_t level = snapshot.Figures.Level;
    // Checks the chart rows 12 levels below and above the plan's level and the level itself, kept
    // within 1 to 200. Level 77 gives 65, 77 and 89; level 200 gives 188, 200 and 200 again.
    for (const std::int32_t around : {std::max(1, level - 12), level, std::min(200, level + 12)}) {
        // Chart rows are indexed from zero, so level n is row n − 1.
        const TChartRow row = ChartRows(snapshot.Figures.ChartAdjust)[static_cast<std::size_t>(around - 1)];
        // The level must be followed by its experience in grouped form. The grouped text is
        // escaped because its separators may be regex characters.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("\\b%1\\s+%2\\b").arg(around).arg(QRegularExpression::escape(GroupedText(row.Experience))))))
            << "chart row " << around;
    }
    // A plan's sheet takes two pages, whatever the names or level.
    EXPECT_EQ(PdfPages(text), 2) << text.toStdString();
}

// Print loads its module on first use: a dialog the user cancels prints
// nothing and says nothing; a missing or damaged module is reported in
// words and the plan stays on show.
TEST(PlanSheet, PrintThroughItsModule) {
    QTemporaryDir folder;
    // The module is placed under the file name the program looks for, inside a folder only this
    // test uses.
    const QString module = QDir(folder.path()).filePath(PrintModuleFileName());
    std::string whole;
    {
        std::ifstream in(EXPCALC_PRINT_MODULE, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The built module must be larger than 4,096 bytes, so the 4,096-byte case really is cut
    // short.
    ASSERT_GT(whole.size(), std::size_t{4096});
    struct TCase {
        const char* name;
        std::optional<std::size_t> bytes;  // of the module put there; none: no module
        const char* words;                 // of the one message; empty: none
    };
    const TCase cases[] = {
        {"missing", std::nullopt, "Cannot print: its module expcalc-print.so is not installed"},
        {"cut short", std::size_t{4096}, "Cannot print: The print module"},
        {"whole", whole.size(), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first leaves no module for the missing case, and gives each other case
        // a freshly written one.
        QFile::remove(module);
        if (c.bytes) {
            // Writes the first bytes of the built module, or all of them in the whole case.
            std::ofstream(module.toStdString(), std::ios::binary) << whole.substr(0, *c.bytes);
        }
        // Set before the harness is made and before print first loads the module, so it is loaded
        // from this folder.
        SetModuleFolder(folder.path());
        TAppHarness h(kExamples);
        MakePlan(h);
        bool dialogShown = false;
        // A zero timer fires once the modal print dialog's own event loop runs. It records that a
        // dialog appeared and closes it, just as a user cancelling would.
        QTimer::singleShot(0, [&dialogShown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialogShown = true;
                dialog->close();
            }
        });
        h.Trigger("PrintPlan");
        // Points module loading back at the build's module folder for the tests after this one.
        SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
        if (QString(c.words).isEmpty()) {
            EXPECT_TRUE(dialogShown);
            EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
        } else {
            EXPECT_FALSE(dialogShown);
            ASSERT_EQ(h.Errors().size(), 1);
            EXPECT_TRUE(h.Errors().front().startsWith(QLatin1String(c.words))) << h.Errors().front().toStdString();
        }
        // The plan stays on show, whether printing failed or was cancelled.
        EXPECT_TRUE(h.Snapshot().HasPlan);
    }
}

TEST(PlanSheet, ThePdfHoldsEveryFigureOfTheWindow) {
    TAppHarness h(kExamples);
    MakePlan(h);
    h.Trigger("ShowNotes");
    // The note is typed into the editor and then passed to the check, which looks for each of its
    // words on the sheet.
    QTest::keyClicks(&Notes(h).Editor(), QStringLiteral("Ward the gate before level 80"));
    ExpectSheetHoldsThePlan(h, QStringLiteral("Ward the gate before level 80"));
}

TEST(PlanSheet, LongNamesAndTheFirstAndLastLevels) {
    QTemporaryDir root;
    const QString longRace = QStringLiteral("Stormborn Highland Wanderer of the Seven Northern Valleys");
    const QString longClass = QStringLiteral("Keeper of the Ancient Shrine and Warden of the Lower Marshes");
    for (const char* name : {"tarnrace.xml", "tarnclass.xml"}) {
        QByteArray bytes = ReadAll(kExamples + QLatin1Char('/') + QLatin1String(name));
        // Copies the example race and class files into a new folder, renaming Human and Warrior to
        // long names that test line wrapping on the sheet.
        bytes.replace("<name>Human</name>", "<name>" + longRace.toUtf8() + "</name>");
        bytes.replace("<name>Warrior</name>", "<name>" + longClass.toUtf8() + "</name>");
        ASSERT_TRUE(WriteAll(QDir(root.path()).filePath(QLatin1String(name)), bytes));
    }
    TAppHarness h(root.path());
    // Confirms the renamed data were loaded before checking the sheet.
    ASSERT_EQ(QString::fromStdString(h.Snapshot().RaceName), longRace);
    ExpectSheetHoldsThePlan(h, QString());
    // Level 200 is the last level the chart check allows, so its rows above are clamped to 200.
    h.Form().ClickLevel(200);
    ExpectSheetHoldsThePlan(h, QString());
}

}  // namespace
}  // namespace expcalc::test
