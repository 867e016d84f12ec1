// `expcalc --route`, run as a script runs it: the stages of a plan, or the
// route filled toward its values, with the figures the route window shows;
// the data the window would use; the exit codes of what cannot be done.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "app/route_table_model.h"
#include "app/route_window.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

struct TRouteRun {
    int Status = -1;
    QString Out;
    QString Err;
};

TRouteRun RunRoute(const QStringList& arguments, const QString& folder = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(QStringLiteral(EXPCALC_PROGRAM), QStringList{"--route"} + arguments);
    if (!process.waitForFinished(30000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Each line after the heading is the table's row of that stage.
void ExpectRowsOfTable(const QString& csv, const TRouteTableModel& model) {
    const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), model.rowCount() + 1);
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        QStringList expected{QString::number(row + 1)};
        for (int column = TRouteTableModel::kLevelColumn; column <= TRouteTableModel::kEncumbranceColumn; ++column) {
            expected << model.data(model.index(row, column)).toString();
        }
        const QString problems = model.data(model.index(row, TRouteTableModel::kProblemsColumn)).toString();
        expected << (problems.contains(',') || problems.contains('"')
                         ? '"' + QString(problems).replace('"', "\"\"") + '"'
                         : problems);
        EXPECT_EQ(lines[row + 1], expected.join(','));
    }
}

const QString kPlan = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/route_human.expplan");

// Plans saved and opened here go to the recent plans and the last session
// of the test settings: each test starts and leaves them empty.
class RouteCommand : public ::testing::Test {
protected:
    void SetUp() override { ForgetTestSettings(); }
    void TearDown() override { ForgetTestSettings(); }
};

TEST_F(RouteCommand, FilledRoutesAreWhatTheWindowFills) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kPlan)) << h.Errors().join('\n').toStdString();
    TRouteWindow& window = h.Window().ShowRoute();
    ExpectRowsOfTable(RunRoute({kPlan, EXPCALC_EXAMPLES_DIR}).Out, window.Model());

    // The plan's values are those of its stage on show (level 20).
    window.FillRoute(TFillOrder::Cheapest);
    const TRouteRun cheapest = RunRoute({kPlan, EXPCALC_EXAMPLES_DIR, "--fill", "cheapest"});
    EXPECT_EQ(cheapest.Status, 0) << cheapest.Err.toStdString();
    ExpectRowsOfTable(cheapest.Out, window.Model());

    h.Window().UndoStack().undo();
    window.FillRoute(TFillOrder::InOrder, {4, 0, 1});
    const TRouteRun inOrder = RunRoute({kPlan, EXPCALC_EXAMPLES_DIR, "--fill", "hea,STR,Int"});
    EXPECT_EQ(inOrder.Status, 0) << inOrder.Err.toStdString();
    ExpectRowsOfTable(inOrder.Out, window.Model());
    EXPECT_NE(cheapest.Out, inOrder.Out);
}

// Without a data folder: the current directory's data, or the plan's own
// where those lack its race, as the window opens it.
TEST_F(RouteCommand, UsesThePlansOwnDataWhereTheCurrentFolderLacksThem) {
    QTemporaryDir elsewhere;
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kPlan));
    const QString saved = QDir(h.DataPath()).filePath(QStringLiteral("mine.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(saved)) << h.Errors().join('\n').toStdString();
    const TRouteRun run = RunRoute({saved}, elsewhere.path());
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    ExpectRowsOfTable(run.Out, h.Window().ShowRoute().Model());
}

TEST_F(RouteCommand, WhatCannotBeDoneExitsWithItsCode) {
    QTemporaryDir dir;
    QByteArray broken = ReadAll(kPlan);
    broken.replace("\"level\": 45", "\"level\": 15");
    ASSERT_TRUE(WriteAll(dir.filePath("broken.expplan"), broken));
    QByteArray outside = ReadAll(kPlan);
    outside.replace("\"STR\": 75", "\"STR\": 175");
    ASSERT_TRUE(WriteAll(dir.filePath("outside.expplan"), outside));
    const struct {
        QStringList Arguments;
        int Status;
        const char* Message;
    } cases[] = {
        {{}, 2, "--route takes a plan file"},
        {{kPlan, EXPCALC_EXAMPLES_DIR, "extra"}, 2, "--route takes a plan file"},
        {{kPlan, "--fill"}, 2, "--route takes a plan file"},
        {{kPlan, "--fill", "cheapest", "extra"}, 2, "--route takes a plan file"},
        {{kPlan, "--fill", "HEA,LUK"}, 2, "--fill takes cheapest or attributes in order"},
        {{kPlan, "--fill", "HEA,,STR"}, 2, "--fill takes cheapest or attributes in order"},
        {{dir.filePath("none.expplan"), EXPCALC_EXAMPLES_DIR}, 1, "The file does not exist"},
        {{dir.filePath("broken.expplan"), EXPCALC_EXAMPLES_DIR},
         1,
         "Stage 3: level 15 is not above stage 2's level 20"},
        {{dir.filePath("outside.expplan"), EXPCALC_EXAMPLES_DIR}, 1, "Stage 3: STR 175 lies outside"},
        {{kPlan, dir.path()}, 1, "tarnrace.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRouteRun run = RunRoute(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
    const TRouteRun help = RunRoute({});
    EXPECT_TRUE(help.Err.contains("expcalc --route PLAN_FILE")) << help.Err.toStdString();
}

}  // namespace
}  // namespace expcalc::test
