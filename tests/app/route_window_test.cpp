// The levelling route in the window: every route edit one named undo step,
// each stage the figures the calculator shows for it, the route kept by
// plan files and the last session, and `expcalc --route` the same figures.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QUndoStack>

#include "app/compare_launcher.h"
#include "app/module_loader.h"
#include "app/route_curves.h"
#include "app/route_table_model.h"
#include "app/route_window.h"
#include "data/plan_file.h"
#include "rules/route.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

QString UndoText(TAppHarness& h) {
    return h.Window().findChild<QAction*>(QStringLiteral("Undo"))->text();
}

const TRouteState& Route(TAppHarness& h) {
    return h.Window().History().Route();
}

// The stage on show is the plan on show.
void ExpectShownIsSelected(TAppHarness& h) {
    const TRouteState& route = Route(h);
    ASSERT_LT(route.Selected, route.Stages.size());
    const TPlanSelection shown = SelectionOf(h.Snapshot());
    EXPECT_EQ(route.Stages[route.Selected].Level, shown.Level);
    EXPECT_EQ(route.Stages[route.Selected].Attributes, shown.Attributes);
}

// Plans saved and opened here go to the recent plans and the last session
// of the test settings: each test starts and leaves them empty.
class RouteWindow : public ::testing::Test {
protected:
    void SetUp() override { ForgetTestSettings(); }
    void TearDown() override { ForgetTestSettings(); }
};

TEST_F(RouteWindow, EachRouteEditIsOneNamedUndoStep) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QUndoStack& stack = h.Window().UndoStack();
    std::vector<TRouteState> states{Route(h)};
    std::vector<TPlanSnapshot> shown{h.Snapshot()};
    // Each action is one step more, named so, with its stage on show.
    const auto step = [&](const QString& name) {
        EXPECT_EQ(UndoText(h), QStringLiteral("&Undo ") + name);
        EXPECT_EQ(stack.count(), static_cast<int>(states.size()));
        ExpectShownIsSelected(h);
        states.push_back(Route(h));
        shown.push_back(h.Snapshot());
    };
    const auto type = [&](int row, int value) {
        h.Form().TypeInto(row, QString::number(value));
        h.Form().ListView1->setFocus();
        step(QStringLiteral("Change ") + QString::fromLatin1(kAttributeRowInfo[static_cast<std::size_t>(row)].Key));
    };
    type(0, 60);
    TRouteWindow& window = h.Window().ShowRoute();
    ASSERT_EQ(Route(h).Stages.size(), 1U);

    window.AddStage(30);
    step("Add stage at level 30");
    EXPECT_EQ(Route(h).Stages.size(), 2U);
    EXPECT_EQ(h.Snapshot().Figures.Level, 30);

    // The calculator changes the selected stage, and only it.
    type(4, 70);
    EXPECT_EQ(Route(h).Stages[1].Attributes[4].Value, 70);
    EXPECT_EQ(Route(h).Stages[0].Attributes[4].Value, 40);

    // Edited in place: the level of the stage at 30 typed as 20.
    TRouteTableModel& model = window.Model();
    ASSERT_TRUE(model.setData(model.index(1, TRouteTableModel::kLevelColumn), 20));
    step("Edit stage at level 20");
    EXPECT_EQ(h.Snapshot().Figures.Level, 20);
    ASSERT_TRUE(model.setData(model.index(0, TRouteTableModel::kFirstValueColumn + 1), 45));  // INT at level 1
    step("Edit stage at level 1");
    EXPECT_EQ(Route(h).Stages[0].Attributes[1].Value, 45);
    EXPECT_EQ(h.Snapshot().Figures.Level, 20);  // the selected stage stays on show
    EXPECT_FALSE(model.setData(model.index(0, TRouteTableModel::kLevelColumn), 201));

    // Selecting a stage in the table puts it on show.
    window.Table().setCurrentIndex(model.index(0, 0));
    step("Select stage at level 1");
    EXPECT_EQ(h.Snapshot().Figures.Level, 1);
    EXPECT_EQ(h.Snapshot().Figures.Attributes[1].Value.Value, 45);

    window.RemoveStage(1);
    step("Remove stage at level 20");
    EXPECT_EQ(Route(h).Stages.size(), 1U);
    window.RemoveStage(0);  // a route keeps its one stage
    EXPECT_EQ(stack.count(), static_cast<int>(states.size()) - 1);

    type(0, 80);
    type(4, 75);
    const TAttributeValues targets = SelectionOf(h.Snapshot()).Attributes;
    window.FillRoute(TFillOrder::InOrder, {4});
    step("Fill route");
    const TRouteFill fill = FillRoute(h.Window().PlanView().Races().front(), targets, TFillOrder::InOrder, {4});
    EXPECT_EQ(Route(h).Stages, fill.Stages);
    EXPECT_EQ(Route(h).Selected, fill.Stages.size() - 1);
    EXPECT_EQ(window.Model().rowCount(), static_cast<int>(fill.Stages.size()));

    // Back through every step, and forward again.
    for (std::size_t index = states.size() - 1; index-- > 0;) {
        stack.undo();
        EXPECT_EQ(h.Snapshot(), shown[index]) << "undo to " << index;
        EXPECT_EQ(Route(h), states[index]) << "undo to " << index;
    }
    for (std::size_t index = 1; index < states.size(); ++index) {
        stack.redo();
        EXPECT_EQ(h.Snapshot(), shown[index]) << "redo to " << index;
        EXPECT_EQ(Route(h), states[index]) << "redo to " << index;
    }
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// The figures of a spread of stages against the calculator with each on show.
TEST_F(RouteWindow, EachStageShowsWhatTheCalculatorShowsForIt) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().ChooseRace(1);
    h.Form().ChooseClass(3);
    for (int row = 0; row < 6; ++row) {
        h.Form().TypeInto(row,
                          QString::number(Route(h).Stages[0].Attributes[static_cast<std::size_t>(row)].Value + 30));
        h.Form().ListView1->setFocus();
    }
    TRouteWindow& window = h.Window().ShowRoute();
    window.FillRoute(TFillOrder::Cheapest);
    const TRouteTableModel& model = window.Model();
    const std::size_t count = Route(h).Stages.size();
    ASSERT_GE(count, 4U);
    for (const std::size_t index : {std::size_t{0}, count / 3, count / 2, count - 1}) {
        SCOPED_TRACE(index);
        window.SelectStage(index);
        const TPlanSnapshot snapshot = h.Snapshot();
        EXPECT_EQ(model.Stages()[index].Figures, snapshot.Figures);
        // The table's own text: the level, HP average and Remaining.
        const auto cell = [&](int column) {
            return model.data(model.index(static_cast<int>(index), column)).toString();
        };
        EXPECT_EQ(cell(TRouteTableModel::kLevelColumn), QString::number(snapshot.Figures.Level));
        EXPECT_EQ(cell(TRouteTableModel::kHPAverageColumn), QString::number(snapshot.Figures.Info.HPAverage));
        EXPECT_EQ(cell(TRouteTableModel::kRemainingColumn), QString::number(snapshot.Figures.CP.Remaining));
        EXPECT_EQ(cell(TRouteTableModel::kHeavyColumn), QString::number(snapshot.Figures.Info.Encumbrance.Heavy));
    }
}

// The route is in the file, comes back on opening and in the last session,
// and the command line prints the figures the table shows.
TEST_F(RouteWindow, RouteSurvivesSaveOpenAndTheLastSessionAndEqualsTheCommandLine) {
    TRouteState saved;
    QString path;
    QTemporaryDir folder;
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        h.Form().TypeInto(0, QStringLiteral("90"));  // 50 points: more than level 1 affords
        h.Form().ListView1->setFocus();
        TRouteWindow& window = h.Window().ShowRoute();
        window.AddStage(25);
        h.Form().TypeInto(4, QStringLiteral("130"));  // above the maximum
        h.Form().ListView1->setFocus();
        window.AddStage(60);
        window.SelectStage(1);
        saved = Route(h);
        path = folder.filePath(QStringLiteral("route.expplan"));
        // A value outside the race's range is not saved; brought back, it is.
        EXPECT_FALSE(h.Window().SavePlan(path));
        ASSERT_EQ(h.Errors().size(), 1);
        EXPECT_TRUE(h.Errors().front().contains("HEA 130 lies outside")) << h.Errors().front().toStdString();
        h.Errors().clear();
        h.Form().TypeInto(4, QStringLiteral("100"));
        h.Form().ListView1->setFocus();
        // HEA 130 still at level 60, a stage not on show.
        EXPECT_FALSE(h.Window().SavePlan(path));
        EXPECT_TRUE(h.Errors().back().contains("Stage 3: HEA 130 lies outside")) << h.Errors().back().toStdString();
        ASSERT_TRUE(window.Model().setData(window.Model().index(2, TRouteTableModel::kFirstValueColumn + 4), 95));
        window.SelectStage(1);
        h.Errors().clear();
        saved = Route(h);
        ASSERT_TRUE(h.Window().SavePlan(path)) << h.Errors().join('\n').toStdString();
        const TPlanFile file = ParsePlanFile(ReadAll(path).toStdString());
        EXPECT_EQ(file.Stages.size(), 3U);
        EXPECT_EQ(file.Level, 25);

        // The command line: one line per stage, the table's figures.
        QProcess process;
        process.start(QStringLiteral(EXPCALC_PROGRAM), {"--route", path, EXPCALC_EXAMPLES_DIR});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0],
                  "stage,level,STR,INT,WIL,AGL,HEA,CHA,cp_used,cp_available,cp_remaining,level_required,hp_low,"
                  "hp_high,hp_average,mana_kai,regeneration,encumbrance,problems");
        const TRouteTableModel& model = window.Model();
        const int columns[] = {TRouteTableModel::kLevelColumn,          TRouteTableModel::kFirstValueColumn,
                               TRouteTableModel::kFirstValueColumn + 1, TRouteTableModel::kFirstValueColumn + 2,
                               TRouteTableModel::kFirstValueColumn + 3, TRouteTableModel::kFirstValueColumn + 4,
                               TRouteTableModel::kFirstValueColumn + 5, TRouteTableModel::kUsedColumn,
                               TRouteTableModel::kAvailableColumn,      TRouteTableModel::kRemainingColumn,
                               TRouteTableModel::kLevelRequiredColumn,  TRouteTableModel::kHPLowColumn,
                               TRouteTableModel::kHPHighColumn,         TRouteTableModel::kHPAverageColumn,
                               TRouteTableModel::kManaKaiColumn,        TRouteTableModel::kRegenerationColumn,
                               TRouteTableModel::kEncumbranceColumn};
        for (int row = 0; row < 3; ++row) {
            const QStringList fields = lines[row + 1].split(',');
            ASSERT_GE(fields.size(), 19);
            EXPECT_EQ(fields[0], QString::number(row + 1));
            for (std::size_t field = 0; field < std::size(columns); ++field) {
                EXPECT_EQ(fields[static_cast<int>(field) + 1], model.data(model.index(row, columns[field])).toString())
                    << "stage " << row + 1 << " field " << field + 1;
            }
            const QString problems = model.data(model.index(row, TRouteTableModel::kProblemsColumn)).toString();
            EXPECT_EQ(lines[row + 1].section(',', 18), problems.contains(',') ? '"' + problems + '"' : problems);
        }
        EXPECT_NE(
            model.data(model.index(0, TRouteTableModel::kProblemsColumn)).toString().indexOf("CP short at level 1"),
            -1);

        h.Window().NewPlan();
        EXPECT_EQ(Route(h).Stages.size(), 1U);
        ASSERT_TRUE(h.Window().OpenPlan(path)) << h.Errors().join('\n').toStdString();
        EXPECT_EQ(Route(h), saved);
        ExpectShownIsSelected(h);
        h.Window().UndoStack().undo();
        EXPECT_EQ(Route(h).Stages.size(), 1U);
        h.Window().UndoStack().redo();
        EXPECT_EQ(Route(h), saved);
        ASSERT_TRUE(h.Window().close());
    }
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    EXPECT_EQ(Route(h).Stages.size(), 1U);
    ASSERT_TRUE(h.Window().RestoreLastSession()) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(Route(h), saved);
    EXPECT_EQ(h.Window().PlanPath(), path);
    EXPECT_FALSE(h.Window().isWindowModified());
}

TEST_F(RouteWindow, TheViewMenuShowsTheRouteWithItsShortcut) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    auto* action = h.Window().findChild<QAction*>(QStringLiteral("LevellingRoute"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    action->trigger();
    auto* window = h.Window().findChild<TRouteWindow*>(QStringLiteral("RouteWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Model().rowCount(), 1);
}

// A pin of the plan on show keeps its route, in the settings too.
TEST_F(RouteWindow, APinOfThePlanOnShowKeepsItsRoute) {
    SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(0, QStringLiteral("70"));
    h.Form().ListView1->setFocus();
    h.Window().ShowRoute().FillRoute(TFillOrder::Cheapest);
    const TRouteState route = Route(h);
    ASSERT_GT(route.Stages.size(), 1U);
    TCompareWindowApi* api = h.Window().CompareLauncher().Api();
    ASSERT_NE(api, nullptr) << h.Errors().join('\n').toStdString();
    api->PinPlanOnShow();
    const QStringList pins = TAppSettings(TestSettingsFile()).Read().PinnedPlans;
    ASSERT_EQ(pins.size(), 1);
    const TPlanFile pinned = ParsePlanFile(pins.front().toStdString());
    TPlanFile expected;
    KeepStages(expected, route.Stages);
    EXPECT_EQ(pinned.Stages, expected.Stages);
}

// One series per figure, stepping at the stages; saved as PNG and SVG.
TEST_F(RouteWindow, FiguresAlongTheRouteHaveASeriesPerFigureAndAreSaved) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(4, QStringLiteral("90"));
    h.Form().ListView1->setFocus();
    TRouteWindow& window = h.Window().ShowRoute();
    window.FillRoute(TFillOrder::Cheapest);
    const TCurvesDrawing drawing = window.Curves().Drawing();
    EXPECT_EQ(drawing.Series, std::vector<QString>({"Experience needed (log)", "HP average", "Mana or kai",
                                                    "Regeneration", "Encumbrance"}));
    // The HP average line steps where a stage raises HEA: as many steps as
    // stages after the first that change it, and the level's own rises.
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("route.png"));
    const QString svg = folder.filePath(QStringLiteral("route.svg"));
    ASSERT_TRUE(window.SaveCurves(png));
    ASSERT_TRUE(window.SaveCurves(svg));
    EXPECT_TRUE(ReadAll(png).startsWith("\x89PNG"));
    const QByteArray drawn = ReadAll(svg);
    EXPECT_TRUE(drawn.startsWith("<?xml")) << drawn.left(100).toStdString();
    EXPECT_EQ(drawn.count("<polyline"), static_cast<qsizetype>(drawing.Strokes.size()));
    EXPECT_TRUE(drawn.contains("HP average"));
    EXPECT_FALSE(window.SaveCurves(folder.filePath(QStringLiteral("no/such/folder/route.png"))));
}

}  // namespace
}  // namespace expcalc::test
