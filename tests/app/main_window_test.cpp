// The program's window as a user meets it: the form under a menu bar, plan
// files, undo and redo, the last session and the chart export.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <functional>
#include <random>

#include "data/plan_file.h"
#include "extras/figure_tab_stops.h"
#include "rules/chart_csv.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

TEST(MainWindow, FormKeepsItsDesignSizeUnderTheMenuBarAndOKCloses) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Errors().isEmpty());
    EXPECT_EQ(h.Window().windowTitle(), "Experience Calculator");
    const QWidget* form = h.Form().Window;
    EXPECT_EQ(form->size(), QSize(TTExpCalcForm::kDesignClientWidth, TTExpCalcForm::kDesignClientHeight));
    EXPECT_EQ(form->mapTo(&h.Window(), QPoint(0, 0)).y(), h.Window().menuBar()->height());
    QStringList menus;
    for (QAction* menu : h.Window().menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Data", "&Help"}));
    QTest::mouseClick(h.Form().Button1, Qt::LeftButton);
    EXPECT_FALSE(h.Window().isVisible());
}

// A plan saved, everything changed, the plan opened: every figure is back.
TEST(PlanFiles, SaveChangeEverythingAndOpenAgain) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().ChooseRace(2);
    h.Form().ChooseClass(4);
    h.Form().ClickLevel(77);
    h.Form().TypeInto(0, QStringLiteral("70"));
    h.Form().ClickArrow(3, true);
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("elf.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path)) << h.Errors().join('\n').toStdString();
    const TPlanSnapshot saved = h.Snapshot();
    EXPECT_EQ(h.Window().windowFilePath(), path);
    EXPECT_TRUE(h.Window().windowTitle().startsWith("elf.expplan"));
    EXPECT_FALSE(h.Window().isWindowModified());

    h.Form().ChooseRace(5);
    h.Form().ChooseClass(0);
    h.Form().ClickLevel(3);
    h.Form().TypeInto(1, QStringLiteral("90"));
    EXPECT_TRUE(h.Window().isWindowModified());
    ASSERT_NE(h.Snapshot(), saved);

    h.Window().SetAskUnsaved([](const QString&) { return TUnsavedAnswer::Discard; });
    ASSERT_TRUE(h.Window().OpenPlan(path)) << h.Errors().join('\n').toStdString();
    EXPECT_EQ(h.Snapshot(), saved);
    EXPECT_EQ(h.Form().Label18->text(), QString::number(saved.Figures.TotalPercent) + " %");
    EXPECT_FALSE(h.Window().isWindowModified());
    EXPECT_TRUE(h.Errors().isEmpty());
}

// Broken plans are refused with a message that names the file and the
// problem, and nothing of them is put on show.
TEST(PlanFiles, BrokenPlansLeaveTheWindowAsItWas) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().ClickLevel(12);
    h.Form().TypeInto(0, QStringLiteral("60"));
    const TPlanSnapshot before = h.Snapshot();
    const QByteArray good = QByteArray::fromStdString(
        FormatPlanFile({.Race = "Ashborn", .Class = "Skald", .Level = 40, .Values = {50, 50, 50, 50, 50, 50}}));
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Words;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), "is not a plan"},
        {"newer", QByteArray(good).replace("\"version\": 1", "\"version\": 7"), "newer version"},
        {"unknown race", QByteArray(good).replace("Ashborn", "Sky Whale"), "race \"Sky Whale\" is not in"},
        {"unknown class", QByteArray(good).replace("Skald", "Bard"), "class \"Bard\" is not in"},
        {"out of range", QByteArray(good).replace("\"STR\": 50", "\"STR\": 111"),
         "STR 111 lies outside Ashborn's range"},
        {"level", QByteArray(good).replace("\"level\": 40", "\"level\": 201"), "level 201"},
        {"not JSON", "<plan race=\"Human\"/>", "is not a plan"},
        {"other JSON", "{\"race\": \"Human\"}", "not an Experience Calculator plan"},
        {"empty", "", "empty"},
        {"junk", QByteArray(10 * 1024 * 1024, 'x'), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = QDir(h.DataPath()).filePath(QStringLiteral("broken.expplan"));
        ASSERT_TRUE(WriteAll(path, c.Bytes));
        h.Errors().clear();
        EXPECT_FALSE(h.Window().OpenPlan(path));
        ASSERT_EQ(h.Errors().size(), 1);
        EXPECT_TRUE(h.Errors().front().startsWith("Cannot open broken.expplan: ")) << h.Errors().front().toStdString();
        EXPECT_TRUE(h.Errors().front().contains(QString::fromUtf8(c.Words))) << h.Errors().front().toStdString();
        EXPECT_EQ(h.Snapshot(), before);
        EXPECT_TRUE(h.Window().PlanPath().isEmpty());
    }
    // The good one opens.
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("good.expplan"));
    ASSERT_TRUE(WriteAll(path, good));
    EXPECT_TRUE(h.Window().OpenPlan(path));
    EXPECT_EQ(h.Snapshot().RaceName, "Ashborn");
    EXPECT_EQ(h.Snapshot().Figures.Level, 40);
}

// A save that cannot be written says so and leaves the old file as it was.
TEST(PlanFiles, FailedSaveKeepsTheOldFile) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kept.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path));
    const QByteArray old = ReadAll(path);
    h.Form().TypeInto(0, QStringLiteral("77"));
    QFile::setPermissions(
        folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // Root writes into any folder: the save runs as nobody in a child.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                std::_Exit(3);
            }
            const bool saved = h.Window().SavePlan(path);
            std::_Exit(
                !saved && h.Errors().size() == 1 && h.Errors().front().startsWith("Cannot save kept.expplan") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadAll(path), old);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(PlanFiles, ValuesOutsideTheRangeAreNotSaved) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(0, QStringLiteral("120"));  // Human STR 40..100: costed as typed
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("over.expplan"));
    EXPECT_FALSE(h.Window().SavePlan(path));
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().contains(QStringLiteral(u"STR 120 lies outside Human's range 40 to 100")));
    EXPECT_FALSE(QFile::exists(path));
}

// File > New plan and Reset Attributes go back to the values the window
// starts with, also where a race's base lies below 0, above its max or its
// whole range below 0 (the first race of the awkward data).
TEST(MainWindow, NewPlanAndResetGoBackToTheStartingValues) {
    TAppHarness h(QStringLiteral("awkward"));
    const TPlanSnapshot start = h.Snapshot();
    ASSERT_TRUE(start.HasPlan);
    const auto values = [](const TPlanSnapshot& plan) {
        QStringList texts;
        for (const auto& row : plan.Figures.Attributes) {
            texts << QString::number(row.Value.Value) + "/" + QString::number(row.Value.Position);
        }
        return texts.join(' ').toStdString();
    };
    const auto moveEveryValue = [&] {
        for (int row = 0; row < 6; ++row) {
            h.Form().ClickArrow(row, true);
        }
        h.Form().TypeInto(2, QStringLiteral("7"));
    };
    moveEveryValue();
    ASSERT_NE(values(h.Snapshot()), values(start));
    h.Window().ResetAttributes();
    EXPECT_EQ(values(h.Snapshot()), values(start));
    moveEveryValue();
    h.Form().ClickLevel(9);
    h.Window().NewPlan();
    EXPECT_EQ(h.Snapshot(), start);
}

// Undo and redo walk back and forth through every earlier plan exactly.
TEST(UndoRedo, RandomActionsComeBackExactly) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    std::mt19937 random(20261217);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<TPlanSnapshot> history{h.Snapshot()};
    QUndoStack& stack = h.Window().UndoStack();
    for (int action = 0; action < 30; ++action) {
        const int row = pick(0, 5);
        switch (pick(0, 5)) {
            case 0: h.Form().ChooseRace(pick(0, h.Form().ComboBox1->count() - 1)); break;
            case 1: h.Form().ChooseClass(pick(0, h.Form().ComboBox2->count() - 1)); break;
            case 2: h.Form().ClickLevel(pick(1, 200)); break;
            case 3: h.Form().TypeInto(row, QString::number(pick(10, 130))); break;
            case 4: h.Form().ClickArrow(row, pick(0, 1) == 1); break;
            default: h.Window().ResetAttributes(); break;
        }
        h.Form().ListView1->setFocus();  // each action a step of its own
        if (h.Snapshot() != history.back()) {
            history.push_back(h.Snapshot());
        }
    }
    ASSERT_EQ(stack.count(), static_cast<int>(history.size()) - 1);
    for (auto earlier = history.rbegin() + 1; earlier != history.rend(); ++earlier) {
        stack.undo();
        ASSERT_EQ(h.Snapshot(), *earlier) << "undo to step " << (history.rend() - earlier - 1);
    }
    for (std::size_t later = 1; later < history.size(); ++later) {
        stack.redo();
        ASSERT_EQ(h.Snapshot(), history[later]) << "redo to step " << later;
    }
}

TEST(UndoRedo, TypingIntoOneValueIsOneStep) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    const TPlanSnapshot start = h.Snapshot();
    h.Form().TypeInto(0, QStringLiteral("55"));  // "5", then "55"
    EXPECT_EQ(h.Window().UndoStack().count(), 1);
    h.Trigger("Undo");
    EXPECT_EQ(h.Snapshot(), start);
    EXPECT_EQ(h.Form().Current(0)->text(), "40");
}

// Typed back to the value on show ("4", then "40" over 40): no step.
TEST(UndoRedo, TypingTheValueOnShowIsNoStep) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(0, QStringLiteral("55"));
    h.Form().ListView1->setFocus();
    h.Form().TypeInto(0, QStringLiteral("55"));
    EXPECT_EQ(h.Window().UndoStack().count(), 1);
    h.Form().ListView1->setFocus();
    h.Form().TypeInto(1, QStringLiteral("40"));
    EXPECT_EQ(h.Window().UndoStack().count(), 1);
}

// A command is a step of its own, named in the Edit menu, even when it
// changes only the value typed just before it, with the focus still there.
TEST(UndoRedo, CommandsAreStepsOfTheirOwnBetweenTyping) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(0, QStringLiteral("55"));
    h.Window().ResetAttributes();  // STR back to its base, nothing else
    EXPECT_EQ(h.Form().Current(0)->text(), "40");
    EXPECT_EQ(h.Window().findChild<QAction*>(QStringLiteral("Undo"))->text(), "&Undo Reset attributes");
    h.Form().TypeInto(0, QStringLiteral("60"));
    ASSERT_EQ(h.Window().UndoStack().count(), 3);
    for (const char* shown : {"40", "55", "40"}) {
        h.Trigger("Undo");
        EXPECT_EQ(h.Form().Current(0)->text(), shown);
    }
}

// The Edit menu names a user's step by what changed; PageUp's ten steps of
// a value are one step.
TEST(UndoRedo, StepsAreNamedByWhatChanged) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    const struct {
        const char* name;
        std::function<void()> change;
        const char* undo;
    } cases[] = {
        {"race", [&h] { h.Form().ChooseRace(2); }, "&Undo Change Race"},
        {"class", [&h] { h.Form().ChooseClass(3); }, "&Undo Change Class"},
        {"level", [&h] { h.Form().ClickLevel(20); }, "&Undo Change Level"},
        {"page",
         [&h] {
             h.Form().Current(0)->setFocus();
             QTest::keyClick(h.Form().Current(0), Qt::Key_PageUp);
         },
         "&Undo Change STR"},
    };
    for (const auto& c : cases) {
        const int steps = h.Window().UndoStack().count();
        c.change();
        h.Form().ListView1->setFocus();
        EXPECT_EQ(h.Window().UndoStack().count(), steps + 1) << c.name;
        EXPECT_EQ(h.Window().findChild<QAction*>(QStringLiteral("Undo"))->text(), c.undo) << c.name;
    }
}

// The Info page's figures: skipped by Tab, as the calculator always did,
// until assistive technology is active; then Tab reaches each of them, in
// reading order, right after the page's tab.
TEST(InfoFigures, TabReachesThemWhenAScreenReaderIsActive) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Window().show();
    QTabWidget* pages = h.Form().PageControl1;
    ASSERT_NE(pages, nullptr);
    const auto figures = [pages] {
        pages->setCurrentIndex(0);
        pages->setCurrentIndex(1);
        QCoreApplication::processEvents();
        return pages->currentWidget()->findChildren<QLineEdit*>();
    };
    QList<QLineEdit*> edits = figures();
    ASSERT_EQ(edits.size(), 9);
    for (const QLineEdit* edit : edits) {
        EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus) << edit->accessibleName().toStdString();
    }

    // The platform's answer while a screen reader runs (offscreen has none).
    edits = figures();
    auto* stops = pages->findChild<TFigureTabStops*>();
    ASSERT_NE(stops, nullptr);
    stops->Apply(true);
    QStringList reached;
    QWidget* next = pages->tabBar()->nextInFocusChain();
    for (int widget = 0; widget < 500 && reached.size() < 9; ++widget, next = next->nextInFocusChain()) {
        if (next->isVisible() && (next->focusPolicy() & Qt::TabFocus)) {
            reached << next->accessibleName();
        }
    }
    EXPECT_EQ(reached,
              QStringList({"HP Range", "HP Range upper end", "Average", "Mana / Kai", "Mana Regen",
                           "Encumberance Total", "Encumberance Light", "Encumberance Medium", "Encumberance Heavy"}));
}

// Closing keeps the plan; a new window starts as always and offers it back.
TEST(LastSession, ClosedPlanComesBackOnRequest) {
    TPlanSnapshot closed;
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        h.Form().ChooseRace(3);
        h.Form().ClickLevel(150);
        h.Form().TypeInto(4, QStringLiteral("99"));
        h.Form().TypeInto(0, QStringLiteral("200"));  // beyond the maximum: kept as entered
        closed = h.Snapshot();
        ASSERT_TRUE(h.Window().close());
    }
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    EXPECT_EQ(h.Form().ComboBox1->currentIndex(), 0);  // start-up as always
    EXPECT_EQ(h.Snapshot().Figures.Level, 1);
    auto* recent = h.Window().findChild<QMenu*>(QStringLiteral("OpenRecent"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();  // the user opens File > Open Recent
    auto* last = h.Window().findChild<QAction*>(QStringLiteral("LastSession"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isEnabled());
    last->trigger();
    EXPECT_EQ(h.Snapshot(), closed);
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// A modified plan file asks before the window closes; Cancel keeps it open.
TEST(LastSession, UnsavedPlanFileAsksBeforeClosing) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    const QString path = QDir(h.DataPath()).filePath(QStringLiteral("mine.expplan"));
    ASSERT_TRUE(h.Window().SavePlan(path));
    h.Form().TypeInto(2, QStringLiteral("66"));
    QStringList asked;
    TUnsavedAnswer answer = TUnsavedAnswer::Cancel;
    h.Window().SetAskUnsaved([&](const QString& name) {
        asked << name;
        return answer;
    });
    EXPECT_FALSE(h.Window().close());
    EXPECT_EQ(asked, QStringList({"mine.expplan"}));
    answer = TUnsavedAnswer::Save;
    EXPECT_TRUE(h.Window().close());
    const TPlanFile saved = ParsePlanFile(ReadAll(path).toStdString());
    EXPECT_EQ(saved.Values[2], 66);
}

TEST(ChartExport, CsvOfThePlanOnShow) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().ChooseRace(2);
    h.Form().ChooseClass(3);
    EXPECT_EQ(h.Window().SuggestedCsvName(), "Highborn Elf - Hedge Wizard.csv");
    const QString path = QDir(h.DataPath()).filePath(h.Window().SuggestedCsvName());
    ASSERT_TRUE(h.Window().ExportChart(path));
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    ASSERT_EQ(lines.size(), 202);  // heading, 200 rows, nothing after the last line end
    EXPECT_EQ(lines[0], "Level,Experience,Difference\r");
    EXPECT_EQ(lines[1], "1,0,0\r");
    // Plain integers, as the chart shows them without separators.
    QString shown = h.Form().ListView1->topLevelItem(199)->text(1);
    EXPECT_EQ(lines[200].split(',')[1], shown.remove(',').toLatin1());
    EXPECT_EQ(ReadAll(path).toStdString(), ChartCsv(h.Snapshot().Figures.ChartAdjust));
}

TEST(Shortcuts, WindowCommandsPassTheAttributeEditsButUndoStaysTheirs) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Form().TypeInto(0, QStringLiteral("50"));
    ASSERT_EQ(h.Window().UndoStack().count(), 1);
    TCurrentEdit* edit = h.Form().Current(0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);  // discarded, as in every Current edit
    EXPECT_EQ(edit->text(), "50");
    EXPECT_EQ(h.Window().UndoStack().index(), 1);
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);  // New plan passes
    EXPECT_EQ(edit->text(), "40");
}

}  // namespace
}  // namespace expcalc::test
