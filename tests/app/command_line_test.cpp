// The program's command line, run as a data author or a script runs it:
// no display, no Qt platform named.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app_harness.h"
#include "command_line.h"

namespace expcalc::test {
namespace {

struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

TRun RunProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EXPCALC_PROGRAM), arguments);
    if (!process.waitForFinished(30000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString Fixture(const char* name) {
    return QStringLiteral(EXPCALC_WINDOW_FIXTURES "/") + QString::fromLatin1(name);
}

TEST(CommandLine, CheckCountsTheSampleData) {
    const TRun run = RunProgram({"--check", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "tarnrace.xml: 8 races, tarnclass.xml: 12 classes\n");
}

TEST(CommandLine, CheckReportsEachFaultWithItsMessage) {
    QTemporaryDir malformed;
    QFile::copy(Fixture("basic") + "/tarnclass.xml", malformed.filePath("tarnclass.xml"));
    QFile race(malformed.filePath("tarnrace.xml"));
    ASSERT_TRUE(race.open(QIODevice::WriteOnly));
    race.write("<races><race><name>A</name></rase></races>");
    race.close();
    const struct {
        QString Folder;
        const char* FirstLine;
    } cases[] = {
        {Fixture("race_fault"), "Node \"cp\" not found"},
        {Fixture("class_missing"), "File was not found"},
        {Fixture("empty_races"), "The file holds no races"},
        {malformed.path(), "Start-end tags mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        const TRun run = RunProgram({"--check", c.Folder});
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.startsWith(QString::fromUtf8(c.FirstLine))) << run.Err.toStdString();
    }
}

TEST(CommandLine, ChartEqualsTheWindowsExport) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().ChooseRace(5);
    h.Form().ChooseClass(9);
    const QString path = QDir(h.DataPath()).filePath("chart.csv");
    ASSERT_TRUE(h.Window().ExportChart(path));
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const TRun run =
        RunProgram({"--chart", h.Form().ComboBox1->itemText(5), h.Form().ComboBox2->itemText(9), EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.toUtf8(), exported.readAll());

    const TRun unknown = RunProgram({"--chart", "Sky Whale", "Warrior", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_TRUE(unknown.Err.contains("no race named \"Sky Whale\"")) << unknown.Err.toStdString();
}

TEST(CommandLine, UsageErrorsAndHelp) {
    for (const QStringList& arguments : {QStringList{"--chart", "Human"}, QStringList{"--check", "a", "b"},
                                         QStringList{"--frobnicate"}, QStringList{"/no/such/folder"}}) {
        const TRun run = RunProgram(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("Usage: expcalc")) << run.Err.toStdString();
    }
    const TRun help = RunProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("--check") && help.Out.contains("--chart"));
    EXPECT_EQ(RunProgram({"--version"}).Out, QString::fromStdString(VersionText()));
}

// A plan that would not open in the window is not costed either; the data
// are read first, so their fault is the one reported.
TEST(CommandLine, CompareReportsWhatCannotBeRead) {
    QTemporaryDir dir;
    const QString unknownRace = dir.filePath("sky_whale.expplan");
    QByteArray plan = ReadAll(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan");
    plan.replace("\"Human\"", "\"Sky Whale\"");
    ASSERT_TRUE(WriteAll(unknownRace, plan));
    const QString good = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan");
    const struct {
        QStringList Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {{"--compare", dir.filePath("none.expplan"), EXPCALC_EXAMPLES_DIR}, 1, "The file does not exist"},
        {{"--compare", dir.path(), EXPCALC_EXAMPLES_DIR}, 1, "It is not a regular file"},
        {{"--compare", unknownRace, EXPCALC_EXAMPLES_DIR}, 1, "Sky Whale"},
        {{"--compare", good, Fixture("race_fault")}, 1, "Node \"cp\" not found"},
        {{"--compare"}, 2, "Usage: expcalc"},
        {{"--compare", good, EXPCALC_EXAMPLES_DIR, "extra"}, 2, "Usage: expcalc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
    const TRun run = RunProgram({"--compare", good, EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("race,class,total_percent,moved,")) << run.Out.left(200).toStdString();
}

TEST(CommandLine, ArgumentsTellFoldersFromPlans) {
    const TCommand folder = ParseCommandLine({EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(folder.Kind, TCommandKind::Window);
    EXPECT_EQ(folder.DataFolder, EXPCALC_EXAMPLES_DIR);
    const TCommand plan = ParseCommandLine({"not-yet-saved.expplan"});
    EXPECT_EQ(plan.Kind, TCommandKind::Window);
    EXPECT_EQ(plan.PlanFile, "not-yet-saved.expplan");
}

}  // namespace
}  // namespace expcalc::test
