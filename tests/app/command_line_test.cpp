// The program's command line, run as a data author or a script runs it:
// no display, no Qt platform named.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "data/data_folder.h"
#include "data/plan_code.h"
#include "data/plan_file.h"
#include "rules/goal_solver.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

// The result of one run of the program. A run that timed out or crashed keeps Status at -1 and
// both texts empty, so no expectation of status 0, 1 or 2 can pass by accident.
struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Starts EXPCALC_PROGRAM with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM taken out of an
// otherwise inherited environment. The program must therefore choose its own way to run with no
// display, as it does from a script.
TRun RunProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EXPCALC_PROGRAM), arguments);
    // After 30 seconds without an end, the default TRun comes back: Status -1 and nothing read.
    if (!process.waitForFinished(30000)) {
        return {};
    }
    // A crash is reported as -1 instead of the exit code, so a crashed program cannot look like
    // status 0. Both streams are read only after the end and decoded as UTF-8.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The exact text pins the format of --check: one line on stdout, each data file followed by its
// count of records.
TEST(CommandLine, CheckCountsTheSampleData) {
    const TRun run = RunProgram({"--check", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "tarnrace.xml: 8 races, tarnclass.xml: 12 classes\n");
}

// Each faulty folder must give status 1 with nothing on stdout, and stderr must begin with the
// fault's message. What follows the message is not checked here.
TEST(CommandLine, CheckReportsEachFaultWithItsMessage) {
    QTemporaryDir malformed;
    // The class file is a valid copy, so the malformed race file's fault is the one reached. That
    // file's "</rase>" is an XML tag mismatch, caught before any record is read.
    QFile::copy(WindowFixture("basic") + "/tarnclass.xml", malformed.filePath("tarnclass.xml"));
    QFile race(malformed.filePath("tarnrace.xml"));
    ASSERT_TRUE(race.open(QIODevice::WriteOnly));
    race.write("<races><race><name>A</name></rase></races>");
    race.close();
    const struct {
        QString Folder;
        const char* FirstLine;
    } cases[] = {
        {WindowFixture("race_fault"), "Node \"cp\" not found"},
        {WindowFixture("class_missing"), "File was not found"},
        {WindowFixture("empty_races"), "The file holds no races"},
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

// The specified message of each fault, byte for byte, then where it lies;
// ordinary values and names are quoted as they are, so the messages can be
// searched for in a build log.
TEST(CommandLine, CheckPrintsEachFaultsMessageByteForByte) {
    const QByteArray head = "<?xml version=\"1.0\"?>\n<races>\n<race>\n<name>Lowlander</name>\n";
    const QByteArray fields =
        "<chart>0</chart><cp>50</cp><hpperlevel>3</hpperlevel>\n"
        "<basestr>40</basestr><maxstr>100</maxstr>\n"
        "<baseint>40</baseint><maxint>100</maxint><basewil>40</basewil><maxwil>100</maxwil>\n"
        "<baseagl>40</baseagl><maxagl>100</maxagl><basehea>40</basehea><maxhea>100</maxhea>\n"
        "<basecha>40</basecha><maxcha>100</maxcha>\n";
    const QByteArray tail = "</race>\n</races>\n";
    // In the comment case, the comment after the first race counts as a second entry with no name.
    // That is why its place reads ", race 2" with no name in brackets.
    const struct {
        const char* What;
        QByteArray Race;
        QByteArray Message;  // what follows is "In <file>..." of the race file
        QByteArray Where;    // after "In <file>"
    } cases[] = {
        {"document element", QByteArray(head).replace("<races>", "<Races>") + fields + "</race>\n</Races>\n",
         "Node \"races\" not found", ""},
        {"required element", head + QByteArray(fields).replace("<cp>50</cp>", "") + tail, "Node \"cp\" not found",
         ", race 1 (Lowlander)"},
        {"comment among the entries", head + fields + "</race>\n<!-- more -->\n</races>\n", "Node \"name\" not found",
         ", race 2"},
        {"no single text node", head + QByteArray(fields).replace("<cp>50</cp>", "<cp><b>50</b></cp>") + tail,
         "Element does not contain a single text node", ", race 1 (Lowlander)"},
        {"blank after the digits", head + QByteArray(fields).replace("<maxstr>100<", "<maxstr>12 <") + tail,
         "'12 ' is not a valid integer value", ", line 6: race 1 (Lowlander), field maxstr"},
        {"letter o for a zero", head + QByteArray(fields).replace("<maxcha>100<", "<maxcha>1o0<") + tail,
         "'1o0' is not a valid integer value", ", line 9: race 1 (Lowlander), field maxcha"},
        {"ability without id", head + fields + "<abilities><ability>10</ability></abilities>\n" + tail,
         "'' is not a valid integer value", ", line 10: race 1 (Lowlander), field abilities, entry 1 id"},
    };
    // Each case gets a fresh folder holding the basic class file. QProcess is used directly so the
    // raw stderr bytes can be compared; unlike RunProgram, the environment here is left as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QTemporaryDir folder;
        QFile::copy(WindowFixture("basic") + "/tarnclass.xml", folder.filePath("tarnclass.xml"));
        ASSERT_TRUE(WriteAll(folder.filePath("tarnrace.xml"), c.Race));
        QProcess process;
        process.start(QStringLiteral(EXPCALC_PROGRAM), {"--check", folder.path()});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardError(),
                  c.Message + "\nIn " + folder.filePath("tarnrace.xml").toUtf8() + c.Where + "\n");
    }
    // The class file's own element.
    QTemporaryDir folder;
    // This time the race file is valid and the class record lacks titletext. The place is then
    // named in the class file as "class 1 (Mage)".
    QFile::copy(WindowFixture("basic") + "/tarnrace.xml", folder.filePath("tarnrace.xml"));
    ASSERT_TRUE(WriteAll(folder.filePath("tarnclass.xml"),
                         "<classes><class><name>Mage</name><chart>0</chart>"
                         "<minhp>1</minhp><maxhp>2</maxhp></class></classes>"));
    const TRun run = RunProgram({"--check", folder.path()});
    EXPECT_EQ(run.Err.toUtf8(),
              "Node \"titletext\" not found\nIn " + folder.filePath("tarnclass.xml").toUtf8() + ", class 1 (Mage)\n");
}

// Names from the command line reach the terminal as visible marks, never as
// the controls they hold.
TEST(CommandLine, NamesAreEchoedSafely) {
    // The race name carries a line feed and an escape sequence. The echo must show U+240A and
    // U+241B in their place, so the terminal neither breaks the line nor clears the screen.
    // Warrior is a valid class, so the race is the name refused.
    const TRun chart = RunProgram({"--chart", "Sky\nWhale\x1b[2J", "Warrior", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(chart.Status, 1);
    EXPECT_TRUE(
        chart.Err.startsWith(QString::fromUtf8("expcalc: no race named \"Sky\u240AWhale\u241B[2J\" in tarnrace.xml\n")))
        << chart.Err.toStdString();
    // A lone argument that is no existing folder is a usage error, status 2. Its carriage return
    // is shown as U+240D.
    const TRun folder = RunProgram({"/no/such\rfolder"});
    EXPECT_EQ(folder.Status, 2);
    EXPECT_TRUE(folder.Err.startsWith(QString::fromUtf8("expcalc: no such folder: /no/such\u240Dfolder\n")))
        << folder.Err.toStdString();
}

// The window on the example data exports the chart for race 5 and class 9. The command line, given
// the same names read from the two combo boxes, must print exactly the exported bytes.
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
    // For spreadsheets, the UTF-8 mark first when chosen, the same bytes after it.
    ASSERT_TRUE(h.Window().ExportChart(path, true));
    EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF") + run.Out.toUtf8());

    // An unknown race is a data error, status 1, not a usage error. The name is quoted as it was
    // given.
    const TRun unknown = RunProgram({"--chart", "Sky Whale", "Warrior", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_TRUE(unknown.Err.contains("no race named \"Sky Whale\"")) << unknown.Err.toStdString();
}

// A name of the wrong letter case is pointed to its right one, and every
// failed name lists the names there are.
TEST(CommandLine, AChartOfNoSuchNameListsTheNamesAndHintsAtLetterCase) {
    // "human" matches "Human" once letter case is ignored, so the message points to it. It also
    // lists the races in tarnrace.xml.
    const TRun lower = RunProgram({"--chart", "human", "warrior", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(lower.Status, 1);
    EXPECT_TRUE(lower.Err.contains("no race named \"human\"")) << lower.Err.toStdString();
    EXPECT_TRUE(lower.Err.contains("letter case too: did you mean \"Human\"?")) << lower.Err.toStdString();
    EXPECT_TRUE(lower.Err.contains(QRegularExpression("The races in tarnrace.xml: .*Human.*\n")))
        << lower.Err.toStdString();

    // "Sky Whale" matches no class in any letter case, so no hint is given, and only the list of
    // classes follows.
    const TRun cls = RunProgram({"--chart", "Human", "Sky Whale", EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(cls.Status, 1);
    EXPECT_FALSE(cls.Err.contains("did you mean")) << cls.Err.toStdString();
    EXPECT_TRUE(cls.Err.contains(QRegularExpression("The classes in tarnclass.xml: .*Warrior")))
        << cls.Err.toStdString();
}

// The four argument lists are one name too few for --chart, two folders for --check, an unknown
// option, and a missing folder. Each must end with status 2 and the usage text on stderr.
TEST(CommandLine, UsageErrorsAndHelp) {
    for (const QStringList& arguments : {QStringList{"--chart", "Human"}, QStringList{"--check", "a", "b"},
                                         QStringList{"--frobnicate"}, QStringList{"/no/such/folder"}}) {
        const TRun run = RunProgram(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("Usage: expcalc")) << run.Err.toStdString();
    }
    // Help goes to stdout with status 0. The --version output must be exactly the text
    // VersionText() builds.
    const TRun help = RunProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("--check") && help.Out.contains("--chart"));
    EXPECT_EQ(RunProgram({"--version"}).Out, QString::fromStdString(VersionText()));
}

// A plan that would not open in the window is not costed either; the data
// are read first, so their fault is the one reported.
TEST(CommandLine, CompareReportsWhatCannotBeRead) {
    // This copy of the sample plan names the race "Sky Whale", which the example data lack.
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
        {{"--compare", dir.path(), EXPCALC_EXAMPLES_DIR}, 1, "Is a directory"},
        {{"--compare", unknownRace, EXPCALC_EXAMPLES_DIR}, 1, "Sky Whale"},
        {{"--compare", good, WindowFixture("race_fault")}, 1, "Node \"cp\" not found"},
        {{"--compare"}, 2, "Usage: expcalc"},
        {{"--compare", good, EXPCALC_EXAMPLES_DIR, "extra"}, 2, "Usage: expcalc"},
    };
    // The cases are a missing file, a directory, an unknown race, a good plan on faulty data, and
    // too few or too many arguments. In every case stdout stays empty. The faulty-data case shows
    // that the data's fault wins over the plan.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
    // The good plan is costed on the example data, and the CSV heading comes first.
    const TRun run = RunProgram({"--compare", good, EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("race,class,total_percent,moved,")) << run.Out.left(200).toStdString();
}

// Without a data folder, a plan is compared on its own data where the
// current directory lacks them, as the window opens it.
TEST(CommandLine, CompareUsesThePlansOwnDataWhereTheCurrentFolderLacksThem) {
    // The plan is saved by the window into the harness's data folder. The program is then run from
    // an empty folder, with no data folder named and no display. Its output must equal the output
    // of a run that names the harness's data folder.
    QTemporaryDir elsewhere;
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(QStringLiteral(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan")));
    const QString saved = QDir(h.DataPath()).filePath(QStringLiteral("mine.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(saved)) << h.Errors().join('\n').toStdString();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(elsewhere.path());
    process.start(QStringLiteral(EXPCALC_PROGRAM), {QStringLiteral("--compare"), saved});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const TRun named = RunProgram({"--compare", saved, h.DataPath()});
    // The first process has already finished, so its stdout can be read after the second run.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), named.Out);
    EXPECT_FALSE(named.Out.isEmpty());
}

// ParseCommandLine is called in-process. An existing folder becomes DataFolder. A .expplan name
// that does not exist yet is still taken as PlanFile. Both open the window.
TEST(CommandLine, ArgumentsTellFoldersFromPlans) {
    const TCommand folder = ParseCommandLine({EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(folder.Kind, TCommandKind::Window);
    EXPECT_EQ(folder.DataFolder, EXPCALC_EXAMPLES_DIR);
    const TCommand plan = ParseCommandLine({"not-yet-saved.expplan"});
    EXPECT_EQ(plan.Kind, TCommandKind::Window);
    EXPECT_EQ(plan.PlanFile, "not-yet-saved.expplan");
}

// --solve: a goal that cannot be read names its term as a usage error; the
// answer is the solver's table of the data, byte for byte.
TEST(CommandLine, SolvePrintsTheGoalTableOrNamesTheTerm) {
    // Goals that cannot be read, and wrong argument counts, are usage errors, status 2, with the
    // bad term named. A goal on faulty data is a data error, status 1.
    const struct {
        QStringList Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {{"--solve"}, 2, "--solve takes a goal and at most one data folder"},
        {{"--solve", "hp>=30"}, 2, "unknown name \"hp\" in \"hp>=30\"; names are STR, INT,"},
        {{"--solve", "STR>=3,max=HEA"}, 2, "max= needs a level"},
        {{"--solve", "STR>=3", EXPCALC_EXAMPLES_DIR, "extra"}, 2, "Usage: expcalc"},
        {{"--solve", "STR>=3", WindowFixture("race_fault")}, 1, "Node \"cp\" not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
    // The expected answer is built in this process: the same data are loaded, the goal is read,
    // and the solver's table is formatted by GoalCsv. The program must print that text byte for
    // byte.
    const TDataFolder data = LoadDataFolder(EXPCALC_EXAMPLES_DIR);
    const char* text = "hp_average>=1500,regeneration>=8,STR>=70";
    const TGoal goal = ReadGoal(text).Goal;
    const TRun run = RunProgram({"--solve", text, EXPCALC_EXAMPLES_DIR});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.toStdString(), GoalCsv(goal, SolveGoalTable(goal, data.Races.records, data.Classes.records),
                                             data.Races.records, data.Classes.records));
    // Both kinds of rows are there: reached, and out of reach.
    EXPECT_TRUE(run.Out.contains(",\r\n"));
    EXPECT_TRUE(run.Out.contains(",regeneration\r\n") || run.Out.contains(",cp\r\n"));
}

// A plan file's code, and a code's plan as its file would hold it: the
// round trip through the program keeps the plan, the data's fingerprint
// joins it, the folder stays out, and the note only when asked for.
TEST(CommandLine, CodeAndDecodeTravelBothWays) {
    // The code is one line starting "expcalc1:" with a single newline at its end, and at most 100
    // characters once trimmed.
    const QString file = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan");
    const TRun code = RunProgram({"--code", file, EXPCALC_EXAMPLES_DIR});
    ASSERT_EQ(code.Status, 0) << code.Err.toStdString();
    ASSERT_TRUE(code.Out.startsWith("expcalc1:") && code.Out.endsWith('\n') && code.Out.count('\n') == 1);
    EXPECT_LE(code.Out.trimmed().size(), 100);
    // The decoded output is plan-file text. It must equal the file as read, with the note cleared,
    // because --code without --note leaves the note out. It must also hold a 16-character
    // fingerprint and no data folder. The fingerprint is copied over before the comparison, since
    // the file need not hold it.
    const TRun decoded = RunProgram({"--decode", code.Out.trimmed()});
    ASSERT_EQ(decoded.Status, 0) << decoded.Err.toStdString();
    TPlanFile expected = ReadPlanFile(file.toStdString());
    expected.Note.clear();
    const TPlanFile plan = ParsePlanFile(decoded.Out.toStdString());
    EXPECT_EQ(plan.DataFingerprint.size(), 16U);
    EXPECT_TRUE(plan.DataFolder.empty());
    expected.DataFingerprint = plan.DataFingerprint;
    EXPECT_EQ(plan, expected);

    // With --note the note travels too; the fixture's note is "sample".
    const TRun noted = RunProgram({"--code", "--note", file, EXPCALC_EXAMPLES_DIR});
    ASSERT_EQ(noted.Status, 0) << noted.Err.toStdString();
    EXPECT_EQ(ParsePlanCode(noted.Out.toStdString()).Note, "sample");
}

// good is a code made from a minimal plan. Cutting its last three characters must read as damaged.
// The "expcalc2:" prefix must read as a newer version, and a file name must read as no code at
// all. Missing arguments are usage errors, status 2.
TEST(CommandLine, CodesThatCannotBeMadeOrReadSayWhy) {
    QTemporaryDir dir;
    const QString unknownRace = dir.filePath("sky_whale.expplan");
    QByteArray plan = ReadAll(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan");
    plan.replace("\"Human\"", "\"Sky Whale\"");
    ASSERT_TRUE(WriteAll(unknownRace, plan));
    const std::string good = FormatPlanCode({.Race = "Human", .Class = "Warrior", .Level = 2}, false);
    const struct {
        QStringList Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {{"--code", unknownRace, EXPCALC_EXAMPLES_DIR},
         1,
         "sky_whale.expplan: The race \"Sky Whale\" is not in the loaded race data"},
        {{"--code", dir.filePath("none.expplan"), EXPCALC_EXAMPLES_DIR}, 1, "The file does not exist"},
        {{"--decode", QString::fromStdString(good.substr(0, good.size() - 3))},
         1,
         "expcalc: cannot read the plan code: The code is damaged or cut short"},
        {{"--decode", "expcalc2:AAAA"}, 1, "made by a newer version of the calculator (plan code 2"},
        {{"--decode", "human_warrior.expplan"}, 1, "This is no plan code"},
        {{"--decode"}, 2, "Usage: expcalc"},
        {{"--code"}, 2, "Usage: expcalc"},
        {{"--code", "--note"}, 2, "Usage: expcalc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = RunProgram(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
    const TRun help = RunProgram({"--help"});
    EXPECT_TRUE(help.Out.contains("--code") && help.Out.contains("--decode"));
}

// A code on the command line opens the window on it; a file that happens
// to be named like one is a file.
TEST(CommandLine, ArgumentsTellCodesFromFiles) {
    // A code alone opens the window on it. After a data folder, the folder and the code are both
    // kept.
    const std::string code = FormatPlanCode({.Race = "Human", .Class = "Warrior", .Level = 2}, false);
    const TCommand alone = ParseCommandLine({code});
    EXPECT_EQ(alone.Kind, TCommandKind::Window);
    EXPECT_EQ(alone.PlanCode, code);
    const TCommand onData = ParseCommandLine({EXPCALC_EXAMPLES_DIR, code});
    EXPECT_EQ(onData.Kind, TCommandKind::Window);
    EXPECT_EQ(onData.DataFolder, EXPCALC_EXAMPLES_DIR);
    EXPECT_EQ(onData.PlanCode, code);
    QTemporaryDir dir;
    // The working directory moves into the temporary folder so the relative name "expcalc1:notes"
    // finds the file there. An existing file of that name is taken as a plan file and leaves
    // PlanCode empty.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(WriteAll(dir.filePath("expcalc1:notes"), "{}"));
    const TCommand file = ParseCommandLine({"expcalc1:notes"});
    EXPECT_EQ(file.PlanFile, "expcalc1:notes");
    EXPECT_TRUE(file.PlanCode.empty());
    // The working directory must leave the temporary folder before that folder is removed at the
    // end of the scope.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
}

}  // namespace
}  // namespace expcalc::test
