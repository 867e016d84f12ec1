// Choosing the data folder in the running window, reading it again when its
// files change on disk, and messages that say where the files were looked
// for.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>

#include "app/data_watcher.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);
constexpr int kWaitMs = 5000;  // far beyond the watcher's settling time

QString Advice(const QString& searched) {
    return QStringLiteral(
               "Looked for %1. Start expcalc in the folder that holds tarnrace.xml and tarnclass.xml, "
               "or choose one with Data > Open Data Folder\u2026")
        .arg(QDir::toNativeSeparators(searched));
}

// Everything the form shows, as text.
QStringList ShownTexts(const TFormControls& form) {
    QStringList texts;
    for (int n = 1; n <= kLastEdit; ++n) {
        texts << form.Edit[static_cast<std::size_t>(n)]->text();
    }
    texts << form.Label3->text() << form.Label4->text() << form.Label18->text();
    for (const QComboBox* list : {form.ComboBox1, form.ComboBox2}) {
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
        }
        texts << QString::number(list->currentIndex());
    }
    for (int row = 0; row < form.ListView1->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = form.ListView1->topLevelItem(row);
        texts << QStringList{item->text(0), item->text(1), item->text(2), item->isSelected() ? "*" : ""}.join(' ');
    }
    for (const TUpDown* upDown : form.UpDown) {
        texts << QStringLiteral("%1..%2 at %3").arg(upDown->Min()).arg(upDown->Max()).arg(upDown->Position());
    }
    return texts;
}

QAction* Action(TAppHarness& h, const char* name) {
    return h.Window().findChild<QAction*>(QString::fromLatin1(name));
}

// The sample data in a folder of its own, the race file's text edited.
class TSampleCopy {
public:
    explicit TSampleCopy(const std::function<QByteArray(QByteArray)>& editRaces = {}) {
        QFile::copy(kExamples + "/tarnclass.xml", Path("tarnclass.xml"));
        const QByteArray races = ReadAll(kExamples + "/tarnrace.xml");
        WriteAll(Path("tarnrace.xml"), editRaces ? editRaces(races) : races);
    }
    QString Folder() const { return dir_.path(); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir dir_;
};

QByteArray MoveFirstRaceToTheEnd(QByteArray races) {
    const qsizetype start = races.indexOf("  <race>");
    const qsizetype end = races.indexOf("</race>\n", start) + qsizetype{8};
    const QByteArray first = races.mid(start, end - start);
    races.remove(start, end - start);
    return races.insert(races.indexOf("</races>"), first);
}

QByteArray ElfChart(QByteArray races, const char* chart) {
    return races.replace("<name>Highborn Elf</name>\n    <chart>35</chart>",
                         QByteArray("<name>Highborn Elf</name>\n    <chart>") + chart + "</chart>");
}

// As an editor saves: a new file renamed over the old one.
bool SaveLikeAnEditor(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Started where there are no data files, the window says where it looked and
// what to do; the folder chosen then shows exactly what a start there shows.
TEST(DataFolder, EmptyStartThenOpenDataFolderShowsWhatANormalStartShows) {
    TPlanSnapshot normal;
    QStringList normalTexts;
    {
        TAppHarness started(kExamples);
        normal = started.Snapshot();
        normalTexts = ShownTexts(started.Form());
    }
    TAppHarness h{QString()};
    ASSERT_EQ(h.Errors().size(), 1);
    const QStringList lines = h.Errors().front().split('\n');
    EXPECT_TRUE(lines.front().startsWith("File was not found")) << lines.front().toStdString();
    // No line of a file that is not there.
    EXPECT_FALSE(h.Errors().front().contains("Line:"));
    EXPECT_EQ(lines.back(), Advice(QDir(h.DataPath()).absoluteFilePath("tarnrace.xml")));
    EXPECT_FALSE(h.Snapshot().HasPlan);
    // The window without data offers the way to it on its pages too.
    QAction* fromPage = Action(h, "OpenDataFolderFromPage");
    ASSERT_NE(fromPage, nullptr);
    EXPECT_TRUE(fromPage->isVisible());
    EXPECT_TRUE(h.Window().findChild<QMenu*>("PageMenu")->actions().contains(fromPage));
    EXPECT_EQ(QDir(h.Window().DataFolder()), QDir(h.DataPath()));

    QSignalSpy changed(&h.Window().PlanView(), &TPlanView::planChanged);
    ASSERT_TRUE(h.Window().OpenDataFolder(kExamples));
    EXPECT_EQ(changed.count(), 1);  // one action
    EXPECT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(h.Snapshot(), normal);
    EXPECT_EQ(ShownTexts(h.Form()), normalTexts);
    EXPECT_FALSE(fromPage->isVisible());
    EXPECT_EQ(h.Window().UndoStack().count(), 0);
    const QString folder = QDir::cleanPath(kExamples);
    EXPECT_EQ(h.Window().DataFolder(), folder);
    EXPECT_TRUE(h.Window().findChild<QLabel*>("DataFolder")->toolTip().contains(QDir::toNativeSeparators(folder)));

    // The folder is offered again among the recent ones.
    auto* recent = h.Window().findChild<QMenu*>("RecentDataFolders");
    ASSERT_NE(recent, nullptr);
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_EQ(recent->actions().front()->text(), QDir::toNativeSeparators(folder));
}

// A faulty folder is reported once and leaves the data, the plan, the undo
// steps and the folder on show as they were.
TEST(DataFolder, FaultyFolderChangesNothingAndIsReportedOnce) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(3);
    h.Form().ClickLevel(64);
    h.Form().TypeInto(2, QStringLiteral("61"));
    const TPlanSnapshot plan = h.Snapshot();
    const QStringList texts = ShownTexts(h.Form());
    const int steps = h.Window().UndoStack().count();
    const QString folder = h.Window().DataFolder();
    QTemporaryDir empty;
    const QString nowhere = empty.filePath("no such folder");
    const struct {
        QString Folder;
        const char* FirstLine;
        QString Searched;  // the file looked for in vain, if any
    } cases[] = {
        {WindowFixture("race_fault"), "Node \"cp\" not found", {}},
        {WindowFixture("empty_races"), "The file holds no races", {}},
        {WindowFixture("class_missing"), "File was not found",
         QDir::cleanPath(WindowFixture("class_missing") + "/tarnclass.xml")},
        {empty.path(), "File was not found", empty.filePath("tarnrace.xml")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        h.Errors().clear();
        EXPECT_FALSE(h.Window().OpenDataFolder(c.Folder));
        ASSERT_EQ(h.Errors().size(), 1);
        const QStringList lines = h.Errors().front().split('\n');
        EXPECT_TRUE(lines.front().startsWith(QString::fromUtf8(c.FirstLine))) << lines.front().toStdString();
        if (c.Searched.isEmpty()) {
            EXPECT_FALSE(h.Errors().front().contains("Start expcalc"));
        } else {
            EXPECT_EQ(lines.back(), Advice(c.Searched));
        }
        EXPECT_EQ(h.Snapshot(), plan);
        EXPECT_EQ(ShownTexts(h.Form()), texts);
        EXPECT_EQ(h.Window().UndoStack().count(), steps);
        EXPECT_EQ(h.Window().DataFolder(), folder);
    }
}

// The plan a start puts on show was made by nobody: another folder's data
// that lack its race show without a message, and the real last session stays.
TEST(DataFolder, AnUntouchedStartRaisesNoAlarmAndKeepsTheLastSession) {
    QTemporaryDir dir;
    const auto settings = std::make_shared<TAppSettings>(dir.filePath(QStringLiteral("expcalc.conf")), nullptr);
    settings->KeepLastSession({QStringLiteral("the plan of last night"), QStringLiteral("/plans/night.expplan")});
    TAppHarness h(kExamples, settings);
    ASSERT_TRUE(h.Window().OpenDataFolder(QStringLiteral(EXPCALC_APP_FIXTURES "/riverlands")));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    ASSERT_TRUE(settings->Read().LastSession.has_value());
    EXPECT_EQ(settings->Read().LastSession->PlanText, QStringLiteral("the plan of last night"));

    // A plan the user made is kept, and the message says when it comes back.
    h.Form().ChooseRace(1);
    ASSERT_TRUE(h.Window().OpenDataFolder(kExamples));
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().contains(QStringLiteral("once the data hold its race and class again")))
        << h.Errors().front().toStdString();
    EXPECT_NE(settings->Read().LastSession->PlanText, QStringLiteral("the plan of last night"));
}

// The plan on show goes with its race's and class's names into the new
// data; where a name is missing, the new data shows as after start-up and
// the user is told which name it lacks.
TEST(DataFolder, PlanIsKeptByNamesOtherwiseTheNewDataStartsAfresh) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(2);  // Highborn Elf
    h.Form().ChooseClass(3);
    h.Form().ClickLevel(77);
    h.Form().TypeInto(1, QStringLiteral("95"));
    const QString planFile = QDir(h.DataPath()).filePath("elf.expplan");
    ASSERT_TRUE(h.Window().SavePlan(planFile));
    ASSERT_GT(h.Window().UndoStack().count(), 0);
    const TPlanSnapshot before = h.Snapshot();

    const TSampleCopy reordered([](QByteArray races) { return ElfChart(MoveFirstRaceToTheEnd(races), "50"); });
    ASSERT_TRUE(h.Window().OpenDataFolder(reordered.Folder()));
    const TPlanSnapshot kept = h.Snapshot();
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(kept.RaceName, "Highborn Elf");
    EXPECT_EQ(kept.RaceIndex, 1);
    EXPECT_EQ(kept.ClassName, before.ClassName);
    EXPECT_EQ(kept.Figures.Level, 77);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        EXPECT_EQ(kept.Figures.Attributes[row].Value, before.Figures.Attributes[row].Value) << row;
    }
    // Every figure follows the new data.
    EXPECT_EQ(kept.Figures.RacePercent, 50);
    EXPECT_EQ(h.Form().Label3->text(), "50 %");
    EXPECT_EQ(kept.Figures.TotalPercent, before.Figures.TotalPercent + 15);
    EXPECT_EQ(h.Form().ListView1->topLevelItem(76)->text(1), QLocale().toString(kept.Figures.Experience));
    // The undo steps named entries of the old lists.
    EXPECT_EQ(h.Window().UndoStack().count(), 0);
    // The plan file holds names and values: it is on show unchanged.
    EXPECT_EQ(h.Window().PlanPath(), planFile);
    EXPECT_FALSE(h.Window().isWindowModified());

    // A value beyond the maximum is kept as entered, and so are the changes
    // the plan file lacks.
    h.Form().TypeInto(0, QStringLiteral("150"));
    const TPlanSnapshot changed = h.Snapshot();
    ASSERT_TRUE(h.Window().OpenDataFolder(reordered.Folder()));
    EXPECT_EQ(h.Snapshot(), changed);
    EXPECT_EQ(h.Form().Current(0)->text(), "150");
    EXPECT_TRUE(h.Window().isWindowModified());

    const TSampleCopy renamed([](QByteArray races) { return races.replace("Highborn Elf", "High Elf"); });
    TPlanSnapshot fresh;
    {
        TAppHarness started(renamed.Folder());
        fresh = started.Snapshot();
    }
    ASSERT_TRUE(h.Window().OpenDataFolder(renamed.Folder()));
    EXPECT_EQ(h.Errors(), QStringList{"The new data has no race \"Highborn Elf\": the first race and class are on "
                                      "show. The plan before is kept as the last session: once the data hold its "
                                      "race and class again, File > Open Recent > Last session brings it back."});
    EXPECT_EQ(h.Snapshot(), fresh);
    // A new plan, which no save puts into the plan file of the old one.
    EXPECT_TRUE(h.Window().PlanPath().isEmpty());
    // With the race back, so is the plan, still marked as changed.
    ASSERT_TRUE(h.Window().OpenDataFolder(reordered.Folder()));
    ASSERT_TRUE(h.Window().RestoreLastSession()) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), changed);
    EXPECT_TRUE(h.Window().isWindowModified());
}

// A data author's saves are read once they are whole; a faulty one is
// reported once and leaves the data on show.
TEST(DataWatch, SavedFilesArePickedUpAndAFaultySaveIsReportedOnce) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(2);
    h.Form().ClickLevel(30);
    const QString races = QDir(h.DataPath()).filePath("tarnrace.xml");
    const QString classes = QDir(h.DataPath()).filePath("tarnclass.xml");
    const QByteArray sample = ReadAll(races);

    ASSERT_TRUE(SaveLikeAnEditor(races, ElfChart(sample, "55")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "55 %"; }, kWaitMs));
    EXPECT_EQ(h.Snapshot().Figures.Level, 30);
    // Said on the note line, as nobody asked for it.
    EXPECT_TRUE(h.Window().NoteLine().contains(QStringLiteral("read again"))) << h.Window().NoteLine().toStdString();
    // The file renamed into place is watched as the old one was.
    ASSERT_TRUE(WriteAll(races, ElfChart(sample, "60")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "60 %"; }, kWaitMs));
    ASSERT_TRUE(WriteAll(classes, ReadAll(classes).replace("<name>Warrior</name>\n    <chart>100</chart>",
                                                           "<name>Warrior</name>\n    <chart>101</chart>")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label4->text() == "101 %"; }, kWaitMs));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();

    const TPlanSnapshot good = h.Snapshot();
    ASSERT_TRUE(WriteAll(races, "<races><race><name>A</name></rase></races>"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.Errors().isEmpty(); }, kWaitMs));
    QTest::qWait(3 * TDataWatcher::kSettleMs);
    // An editor's own file beside it is no change of the data.
    ASSERT_TRUE(WriteAll(QDir(h.DataPath()).filePath(".tarnrace.xml.swp"), "swap"));
    QTest::qWait(3 * TDataWatcher::kSettleMs);
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().startsWith("Start-end tags mismatch")) << h.Errors().front().toStdString();
    EXPECT_EQ(h.Snapshot(), good);

    // A save in progress, then its end: read whole, no message.
    const QByteArray repaired = ElfChart(sample, "65");
    {
        QFile file(races);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(repaired.left(repaired.size() / 2));
        file.flush();
        QTest::qWait(100);
        file.write(repaired.mid(repaired.size() / 2));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "65 %"; }, kWaitMs));
    EXPECT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(h.Snapshot().RaceName, "Highborn Elf");
    EXPECT_EQ(h.Snapshot().Figures.Level, 30);
}

// F5 reads the files at once, also from an attribute value; the watcher
// does not read the same files again, so a fault is told once.
TEST(DataWatch, ReloadKeyReadsAtOnceAndTheWatcherNotAgain) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(2);
    const QString races = QDir(h.DataPath()).filePath("tarnrace.xml");
    const QByteArray sample = ReadAll(races);
    TCurrentEdit* edit = h.Form().Current(0);
    edit->setFocus();
    const QString value = edit->text();

    ASSERT_TRUE(WriteAll(races, ElfChart(sample, "70")));
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(h.Form().Label3->text(), "70 %");
    EXPECT_EQ(edit->text(), value);

    ASSERT_TRUE(WriteAll(races, sample.left(sample.size() / 2)));
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(h.Errors().size(), 1);
    QTest::qWait(3 * TDataWatcher::kSettleMs);
    EXPECT_EQ(h.Errors().size(), 1);
    EXPECT_EQ(h.Form().Label3->text(), "70 %");
}

// A save made while a dialog waits for the user is read when it closes.
TEST(DataWatch, SaveDuringADialogIsReadWhenItCloses) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(2);
    const QString races = QDir(h.DataPath()).filePath("tarnrace.xml");
    QDialog dialog(&h.Window());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(WriteAll(races, ElfChart(ReadAll(races), "75")));
    QTest::qWait(3 * TDataWatcher::kSettleMs);
    EXPECT_EQ(h.Form().Label3->text(), "35 %");
    dialog.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "75 %"; }, kWaitMs));
}

// Version control and sync tools remove the folder and create it again, or
// rename a new folder over it: the watch comes back with the folder, and
// the next change is read too.
TEST(DataWatch, FolderRemovedOrReplacedIsWatchedAgain) {
    TAppHarness h(kExamples);
    h.Form().ChooseRace(2);
    const QString folder = h.DataPath();
    const QString races = QDir(folder).filePath("tarnrace.xml");
    const QByteArray sample = ReadAll(races);
    const QByteArray classes = ReadAll(QDir(folder).filePath("tarnclass.xml"));
    const auto fill = [&](const QString& path, const char* chart) {
        return QDir().mkpath(path) && WriteAll(QDir(path).filePath("tarnclass.xml"), classes) &&
               WriteAll(QDir(path).filePath("tarnrace.xml"), ElfChart(sample, chart));
    };

    // As a checkout does: gone and back at once.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(fill(folder, "80"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "80 %"; }, kWaitMs));
    ASSERT_TRUE(WriteAll(races, ElfChart(sample, "81")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "81 %"; }, kWaitMs));

    // A new folder renamed over the old one.
    const QString fresh = folder + ".new";
    const QString old = folder + ".old";
    ASSERT_TRUE(fill(fresh, "90"));
    ASSERT_TRUE(QDir().rename(folder, old));
    ASSERT_TRUE(QDir().rename(fresh, folder));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "90 %"; }, kWaitMs));
    ASSERT_TRUE(WriteAll(races, ElfChart(sample, "91")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "91 %"; }, kWaitMs));
    QDir(old).removeRecursively();

    // Reload watches anew too.
    h.Trigger("ReloadData");
    ASSERT_TRUE(SaveLikeAnEditor(races, ElfChart(sample, "92")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form().Label3->text() == "92 %"; }, kWaitMs));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// A data file mended while the start-up message is still open is read as
// soon as the message closes.
TEST(DataWatch, FileMendedWhileTheStartUpMessageIsOpenIsRead) {
    TScratchDir dir;
    CopyFixtureFolder(QStringLiteral("race_fault"), dir);
    const QString races = QDir(QtPath(dir.Path())).filePath("tarnrace.xml");
    QStringList errors;
    TMainWindow window(QtPath(dir.Path()), [&](const QString& text) {
        errors << text;
        WriteAll(races, ReadAll(WindowFixture("basic") + "/tarnrace.xml"));
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(window.PlanView().Snapshot().HasPlan);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.PlanView().Snapshot().HasPlan; }, kWaitMs));
    EXPECT_EQ(window.PlanView().Snapshot().RaceName, "Lowlander");
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
}  // namespace expcalc::test
