// Where plans and exports go: the extension a bare name gets, the name and
// the folder the dialogs suggest, and Open Recent.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include "support/app_harness.h"

namespace expcalc::test {
namespace {

// The data folder each harness here starts on.
const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);

// Types `name` into the next file dialog, in `folder`, and accepts it.
void AnswerFileDialog(const QString& folder, const QString& name, QString* startedIn) {
    // Queued with a zero delay so it runs once the dialog's own event loop is turning. Call it
    // before the action that opens the dialog, since that action returns only after the dialog is
    // accepted.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        *startedIn = dialog->directory().absolutePath();
        dialog->setDirectory(folder);
        dialog->selectFile(name);
        // Accepting through the meta-object system closes the dialog and lets the action that
        // opened it go on.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(PlanDialogs, BareNamesGetTheirExtension) {
    TAppHarness h(kExamples);
    ForgetTestSettings();
    // Nothing saved yet: never the data folder (for an installed program a
    // folder under the install prefix).
    EXPECT_NE(h.Window().DialogStartFolder(), h.DataPath());
    EXPECT_TRUE(QFileInfo(h.Window().DialogStartFolder()).isWritable());

    h.Form().ChooseRace(1);
    h.Form().ChooseClass(3);
    // The name is made from the chosen race and class, joined by " - ".
    EXPECT_EQ(h.Window().SuggestedPlanName(), "Stonekin - Hedge Wizard.expplan");
    QTemporaryDir folder;
    QString startedIn;
    AnswerFileDialog(folder.path(), QStringLiteral("arc"), &startedIn);
    h.Trigger("SavePlanAs");
    // Typing "arc" must give arc.expplan, with no bare arc file and only one plan in the folder.
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("arc.expplan"))))
        << QDir(folder.path()).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("arc"))));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.expplan")}, QDir::Files).size(), 1);

    // The next dialog starts where the plan went.
    EXPECT_EQ(h.Window().DialogStartFolder(), folder.path());
    AnswerFileDialog(folder.path(), QStringLiteral("chart"), &startedIn);
    h.Trigger("ExportChart");
    // The second answer overwrites startedIn, so it now shows where the export dialog opened; the
    // chart gets .csv without it being typed.
    EXPECT_EQ(startedIn, folder.path());
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("chart.csv"))));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

TEST(PlanDialogs, OpenRecentShowsFoldersDropsVanishedFilesAndClears) {
    TAppHarness h(kExamples);
    ForgetTestSettings();
    QTemporaryDir one;
    QTemporaryDir two;
    const QString kept = QDir(one.path()).filePath(QStringLiteral("arc.expplan"));
    const QString gone = QDir(two.path()).filePath(QStringLiteral("arc.expplan"));
    // `kept` is saved first and `gone` second, and the newest entry is listed first, so listed[0]
    // is the file in `two`.
    ASSERT_TRUE(h.Window().SavePlan(kept));
    ASSERT_TRUE(h.Window().SavePlan(gone));
    auto* menu = h.Window().findChild<QMenu*>(QStringLiteral("OpenRecent"));
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow makes the menu rebuild its entries; only entries starting with
    // arc.expplan are counted.
    const auto entries = [menu] {
        emit menu->aboutToShow();
        QList<QAction*> found;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("arc.expplan"))) {
                found << action;
            }
        }
        return found;
    };
    QList<QAction*> listed = entries();
    ASSERT_EQ(listed.size(), 2);
    // Both files are named arc.expplan, so only the folder name in each entry's text tells them
    // apart.
    EXPECT_TRUE(listed[0]->text().contains(QFileInfo(two.path()).fileName())) << listed[0]->text().toStdString();
    EXPECT_TRUE(listed[1]->text().contains(QFileInfo(one.path()).fileName())) << listed[1]->text().toStdString();

    QFile::remove(gone);
    // Opening the removed file gives one error, and the next rebuild drops its entry.
    listed[0]->trigger();
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().contains("does not exist")) << h.Errors().front().toStdString();
    listed = entries();
    ASSERT_EQ(listed.size(), 1);
    // The tooltip holds the full path with native separators.
    EXPECT_EQ(listed[0]->toolTip(), QDir::toNativeSeparators(kept));

    // After clearing, no arc entries are left.
    h.Trigger("ClearRecent");
    EXPECT_TRUE(entries().isEmpty());
}

}  // namespace
}  // namespace expcalc::test
