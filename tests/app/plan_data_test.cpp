// Plans that find their data: a plan made on one data folder opens on it
// from another, moved together with its data, or says where it looked; and
// plans that bring back exactly the entry and the figures they were saved
// with.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "app/app_settings.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "data/plan_code.h"
#include "data/plan_file.h"
#include "support/app_harness.h"
#include "support/riverlands.h"

namespace expcalc::test {
namespace {

const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);

// A Riverfolk Warden (the second of that name) at level 77, saved at `plan`.
TPlanSnapshot SaveRiverPlan(const QString& dataFolder, const QString& plan) {
    TAppHarness h(kExamples);
    EXPECT_TRUE(h.Window().OpenDataFolder(dataFolder));
    h.Form().ChooseRace(0);
    h.Form().ChooseClass(2);
    h.Form().ClickLevel(77);
    h.Form().TypeInto(3, QStringLiteral("70"));
    EXPECT_TRUE(h.Window().SavePlan(plan)) << h.Errors().join('\n').toStdString();
    return h.Snapshot();
}

// That plan saved in a plans folder beside its data folder.
struct TRiverPlan {
    TRiverPlan() {
        QDir().mkpath(root.filePath(QStringLiteral("plans")));
        CopyRiverlands(data);
        saved = SaveRiverPlan(data, plan);
        file = ReadPlanFile(QFile::encodeName(plan).toStdString());
    }

    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("riverlands"));
    const QString plan = root.filePath(QStringLiteral("plans/river.expplan"));
    TPlanSnapshot saved;
    TPlanFile file;
};

// Started on the sample data with the plan, as the desktop's launcher
// starts it (in the sample folder, the plan's whole path) and as
// `expcalc SAMPLES river.expplan` does: the plan opens on its own data.
TEST(PlanData, OpensOnTheFolderItWasSavedWith) {
    const TRiverPlan river;
    const QString& data = river.data;
    const QString& plan = river.plan;
    const TPlanSnapshot& saved = river.saved;
    const TPlanFile& file = river.file;
    EXPECT_EQ(file.DataFolder, data.toStdString());
    EXPECT_EQ(file.DataFolderRelative, "") << "the data lie beside the plan's folder, not in or below it";
    EXPECT_EQ(file.ClassEntry, 2);
    EXPECT_EQ(file.DataFingerprint.size(), 16U);

    const TCommand command = ParseCommandLine({kExamples.toStdString(), plan.toStdString()});
    EXPECT_EQ(command.Kind, TCommandKind::Window);
    EXPECT_EQ(command.DataFolder, kExamples.toStdString());
    EXPECT_EQ(command.PlanFile, plan.toStdString());

    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().OpenPlan(plan)) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), saved);
    EXPECT_EQ(h.Window().DataFolder(), data);
    EXPECT_TRUE(h.Window().NoteLine().startsWith("The data of the plan are on show"))
        << h.Window().NoteLine().toStdString();
    EXPECT_FALSE(h.Window().isWindowModified());
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// Reads of data folders by the window, counted per folder (the search
// reads off the GUI thread).
class TReadCount {
public:
    TDataReader Reader() {
        return [this](const std::filesystem::path& folder) {
            {
                const std::lock_guard lock(mutex_);
                ++reads_[QDir::cleanPath(QFile::decodeName(folder.c_str()))];
            }
            return LoadDataFolder(folder);
        };
    }
    int Of(const QString& folder) {
        const std::lock_guard lock(mutex_);
        return reads_[QDir::cleanPath(folder)];
    }

private:
    std::mutex mutex_;
    std::map<QString, int> reads_;
};

// Whichever way a plan made on other data opens (a plan file, the last
// session, a plan code), the folder that holds its data is read once: the
// search's read is the one put on show.
TEST(PlanData, DataFoundElsewhereAreReadOnce) {
    const TRiverPlan river;

    struct TWay {
        const char* what;
        std::function<bool(TMainWindow&)> open;
    };
    const TWay ways[] = {
        {"plan file", [&](TMainWindow& window) { return window.OpenPlan(river.plan); }},
        {"last session", [&](TMainWindow& window) { return window.RestoreLastSession(); }},
        {"plan code",
         [&](TMainWindow& window) {
             return window.OpenPlanCode(QString::fromStdString(FormatPlanCode(river.file, false)));
         }},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.what);
        QTemporaryDir settingsDir;
        const auto settings =
            std::make_shared<TAppSettings>(settingsDir.filePath(QStringLiteral("expcalc.conf")), nullptr);
        settings->KeepLastSession({QString::fromStdString(FormatPlanFile(river.file)), river.plan});
        // Where a plan code's data are looked for.
        settings->AddRecentFolder(river.data);
        TAppHarness h(kExamples, settings);
        TReadCount reads;
        h.Window().SetDataReader(reads.Reader());
        ASSERT_TRUE(way.open(h.Window())) << h.Errors().join('\n').toStdString();
        EXPECT_EQ(h.Window().DataFolder(), river.data);
        EXPECT_EQ(h.Snapshot(), river.saved);
        EXPECT_EQ(reads.Of(river.data), 1);
        // The folder on show lacks the plan's race and is not read again.
        EXPECT_EQ(reads.Of(h.DataPath()), 0);
    }
}

// Without its folder, one message names the plan, the race, both folders
// and what to do; nothing changes.
TEST(PlanData, GoneFolderIsNamedInOneMessage) {
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("riverlands"));
    const QString plan = root.filePath(QStringLiteral("river.expplan"));
    CopyRiverlands(data);
    SaveRiverPlan(data, plan);
    QDir(data).removeRecursively();

    TAppHarness h(kExamples);
    const TPlanSnapshot before = h.Snapshot();
    EXPECT_FALSE(h.Window().OpenPlan(plan));
    ASSERT_EQ(h.Errors().size(), 1);
    const QString& message = h.Errors().front();
    EXPECT_TRUE(message.startsWith(
        QStringLiteral(u"Cannot open river.expplan: The race \"Riverfolk\" is not in the data on show (") +
        h.DataPath() + ")"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(data + ", no longer exists")) << message.toStdString();
    EXPECT_TRUE(message.contains("Data > Open Data Folder")) << message.toStdString();
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_EQ(h.Window().DataFolder(), h.DataPath());
}

// A plan may come from anyone: its recorded folders are taken only where
// they stay below the plan's folder (the relative one) or are whole paths
// (the absolute one). What is left out is said in the note line, and
// nothing outside is read or shown.
TEST(PlanData, AStrangersPlanStaysInsideItsFolder) {
    struct TCase {
        const char* name;
        const char* relative;
        const char* folder;  // "" for none; "DATA" for the real data folder's path made relative
        const char* word;
    };
    const TCase cases[] = {
        {"relativeOneUp", "../riverlands", "", "leads outside the plan's folder"},
        {"relativeFarAbove", "../../../../../../../../../../../../riverlands", "", "leads outside the plan's folder"},
        {"relativeInsideThenOut", "sub/../../riverlands", "", "leads outside the plan's folder"},
        {"folderNotWhole", "", "riverlands", "is no whole path"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("riverlands"));
        CopyRiverlands(data);
        QDir().mkpath(root.filePath(QStringLiteral("plans")));
        const QString plan = root.filePath(QStringLiteral("plans/stranger.expplan"));
        SaveRiverPlan(data, plan);
        TPlanFile file = ReadPlanFile(QFile::encodeName(plan).toStdString());
        file.DataFolderRelative = c.relative;
        file.DataFolder = c.folder;
        ASSERT_TRUE(WriteAll(plan, QByteArray::fromStdString(FormatPlanFile(file))));

        TAppHarness h(kExamples);
        QString offered;
        h.Window().SetOfferDataFolder([&offered](const QString& text) {
            offered = text;
            return false;
        });
        EXPECT_FALSE(h.Window().OpenPlan(plan));
        EXPECT_EQ(h.Window().DataFolder(), h.DataPath());
        EXPECT_TRUE(h.Window().NoteLine().contains(QLatin1String(c.word))) << h.Window().NoteLine().toStdString();
        EXPECT_FALSE(offered.contains(QStringLiteral("/.."))) << offered.toStdString();
        EXPECT_FALSE(offered.contains(data)) << offered.toStdString();
    }
}

// Opening a plan whose recorded folder holds large data files reads them
// off the window's thread: the event loop turns (a timer fires) meanwhile.
TEST(PlanData, LargeCandidateFoldersKeepTheWindowTurning) {
    QTemporaryDir root;
    const QString big = root.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    {
        // Many races of the sample data's first kind: tens of megabytes.
        std::ifstream in(QStringLiteral(EXPCALC_EXAMPLES_DIR "/tarnrace.xml").toStdString());
        const std::string races((std::istreambuf_iterator<char>(in)), {});
        const std::size_t start = races.find("<race>");
        const std::string race = races.substr(start, races.find("</race>") + 7 - start);
        std::ofstream out(QDir(big).filePath(QStringLiteral("tarnrace.xml")).toStdString());
        out << "<races>\n";
        for (std::size_t size = 0; size < (std::size_t{24} << 20); size += race.size())
            out << race << "\n";
        out << "</races>\n";
        QFile::copy(QStringLiteral(EXPCALC_EXAMPLES_DIR "/tarnclass.xml"), QDir(big).filePath("tarnclass.xml"));
    }
    const QString data = root.filePath(QStringLiteral("riverlands"));
    CopyRiverlands(data);
    const QString plan = root.filePath(QStringLiteral("river.expplan"));
    SaveRiverPlan(data, plan);
    TPlanFile file = ReadPlanFile(QFile::encodeName(plan).toStdString());
    file.DataFolder = big.toStdString();
    file.DataFolderRelative.clear();
    ASSERT_TRUE(WriteAll(plan, QByteArray::fromStdString(FormatPlanFile(file))));

    TAppHarness h(kExamples);
    h.Window().SetOfferDataFolder([](const QString&) { return false; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(5);
    EXPECT_FALSE(h.Window().OpenPlan(plan));  // the big folder has no Riverfolk
    EXPECT_GT(ticks, 0);
}

// A plan saved in its data folder (or above it) finds the data where they
// went together, also when the old place is gone.
TEST(PlanData, MovedTogetherWithItsData) {
    QTemporaryDir root;
    const QString first = root.filePath(QStringLiteral("campaign"));
    const QString plan = first + QStringLiteral("/river.expplan");
    CopyRiverlands(first + QStringLiteral("/data"));
    const TPlanSnapshot saved = SaveRiverPlan(first + QStringLiteral("/data"), plan);
    EXPECT_EQ(ReadPlanFile(QFile::encodeName(plan).toStdString()).DataFolderRelative, "data");
    const QString moved = root.filePath(QStringLiteral("campaign, copied"));
    ASSERT_TRUE(QDir().rename(first, moved));

    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().OpenPlan(moved + QStringLiteral("/river.expplan"))) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), saved);
    EXPECT_EQ(h.Window().DataFolder(), moved + QStringLiteral("/data"));
}

// Data files changed since the plan was saved: it opens, and says so.
TEST(PlanData, ChangedDataAreNoted) {
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("riverlands"));
    const QString plan = root.filePath(QStringLiteral("river.expplan"));
    CopyRiverlands(data);
    SaveRiverPlan(data, plan);

    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().OpenDataFolder(data));
    ASSERT_TRUE(h.Window().OpenPlan(plan));
    EXPECT_EQ(h.Window().NoteLine(), "");
    QFile classes(QDir(data).filePath(QStringLiteral("tarnclass.xml")));
    ASSERT_TRUE(classes.open(QIODevice::Append));
    classes.write("<!-- Warden's chart checked -->\n");
    classes.close();
    ASSERT_TRUE(h.Window().ReloadData());
    ASSERT_TRUE(h.Window().OpenPlan(plan));
    EXPECT_TRUE(h.Window().NoteLine().contains("changed since the plan was saved"))
        << h.Window().NoteLine().toStdString();
}

// The second of two races (and classes) of one name comes back as the
// second, from the plan file, with Undo and from the last session.
TEST(PlanData, SecondOfTwoEqualNamesComesBack) {
    QTemporaryDir root;
    CopyRiverlands(root.path());
    const QString plan = root.filePath(QStringLiteral("twin.expplan"));
    TPlanSnapshot saved;
    {
        TAppHarness h(kExamples);
        ASSERT_TRUE(h.Window().OpenDataFolder(root.path()));
        h.Form().ChooseRace(2);
        h.Form().ChooseClass(2);
        h.Form().ClickLevel(120);
        h.Form().TypeInto(0, QStringLiteral("99"));
        saved = h.Snapshot();
        ASSERT_EQ(saved.RaceIndex, 2);
        ASSERT_TRUE(h.Window().SavePlan(plan));

        h.Window().NewPlan();
        ASSERT_TRUE(h.Window().OpenPlan(plan)) << h.Errors().join('\n').toStdString();
        EXPECT_EQ(h.Snapshot(), saved);
        h.Form().ChooseRace(1);
        h.Window().UndoStack().undo();
        EXPECT_EQ(h.Snapshot(), saved);
        ASSERT_TRUE(h.Window().close());
    }
    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().RestoreLastSession()) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), saved);
    // The session came from the plan file: it is the file on show again.
    EXPECT_EQ(h.Window().PlanPath(), plan);
    EXPECT_FALSE(h.Window().isWindowModified());

    // Written by hand without saying which: the first, and a word on it.
    TPlanFile hand = ReadPlanFile(QFile::encodeName(plan).toStdString());
    hand.RaceEntry = 0;
    hand.ClassEntry = 0;
    hand.Values = {50, 40, 40, 50, 50, 40};
    const QString handPath = root.filePath(QStringLiteral("by hand.expplan"));
    ASSERT_TRUE(WriteAll(handPath, QByteArray::fromStdString(FormatPlanFile(hand))));
    ASSERT_TRUE(h.Window().OpenPlan(handPath)) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot().RaceIndex, 1);
    EXPECT_EQ(h.Snapshot().ClassIndex, 1);
    EXPECT_TRUE(h.Window().NoteLine().contains(QStringLiteral(u"2 races named \"Twin\"")))
        << h.Window().NoteLine().toStdString();
}

// A range with no value (base above max): where the arrows stood comes back
// with the plan file, Undo and the last session, and with it the Info page.
TEST(PlanData, ArrowsInARangeWithNoValueComeBack) {
    QTemporaryDir root;
    CopyRiverlands(root.path());
    const QString plan = root.filePath(QStringLiteral("stoneback.expplan"));
    TPlanSnapshot saved;
    {
        TAppHarness h(kExamples);
        ASSERT_TRUE(h.Window().OpenDataFolder(root.path()));
        // Stoneback's Strength holds no value: the arrows stay where the
        // Riverfolk's 80 put them, and the encumbrance goes on from there.
        h.Form().TypeInto(0, QStringLiteral("80"));
        h.Form().ChooseRace(3);
        h.Form().ClickLevel(30);
        saved = h.Snapshot();
        ASSERT_EQ(saved.Figures.Attributes[0].Value.Position, 80);
        ASSERT_TRUE(h.Window().SavePlan(plan)) << h.Errors().join('\n').toStdString();
        h.Form().ChooseRace(0);
        h.Form().TypeInto(0, QStringLiteral("40"));
        h.Form().ChooseRace(3);
        h.Window().UndoStack().undo();
        h.Window().UndoStack().undo();
        h.Window().UndoStack().undo();
        EXPECT_EQ(h.Snapshot(), saved) << "Undo";
        h.Window().NewPlan();
        ASSERT_TRUE(h.Window().OpenPlan(plan)) << h.Errors().join('\n').toStdString();
        EXPECT_EQ(h.Snapshot(), saved) << "plan file";
        ASSERT_TRUE(h.Window().close());
    }
    TAppHarness h(kExamples);
    ASSERT_TRUE(h.Window().RestoreLastSession()) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), saved) << "last session";
}

}  // namespace
}  // namespace expcalc::test
