// Goals in the window: the Goals panel applies its answer as one undo step
// and the calculator then shows every minimum met; the comparison's goal
// columns sort by their numbers with the goals out of reach last and say
// why; they hold what `expcalc --solve` prints.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QUndoStack>

#include "app/compare_launcher.h"
#include "app/module_loader.h"
#include "extras/goals_panel.h"
#include "form/plan_view.h"
#include "rules/goal_solver.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

// Returns the index of the first column whose horizontal header text equals the caption. It throws
// rather than returning -1, so a renamed caption fails the test at once instead of reading a wrong
// column.
int Column(const QAbstractItemModel& model, const QString& caption) {
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == caption) {
            return column;
        }
    }
    throw std::runtime_error("no column " + caption.toStdString());
}

// A grouped figure ("1,234,567") back to its number; none for an empty cell.
std::optional<qint64> Number(const QString& text) {
    QString digits = text;
    // Keeps only digits and minus signs, so group separators and any words around the figure drop
    // out: "1,234,567" becomes "1234567". A cell with no digits gives nullopt, which the sort
    // check below expects of rows out of reach.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
    return digits.isEmpty() ? std::nullopt : std::optional<qint64>(digits.toLongLong());
}

// Stored test settings are cleared both before and after each test, so no test sees another's
// settings. The comparison module folder is set in SetUp, which gtest runs before each test body
// builds its harness.
class GoalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetTestSettings();
        SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    }
    void TearDown() override { ForgetTestSettings(); }
};

TEST_F(GoalsTest, ApplyIsOneStepAndMeetsEveryMinimum) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Trigger("Goals");
    TGoalsPanel& panel = h.Window().GoalsPanel();
    ASSERT_TRUE(panel.isVisible());
    auto* apply = panel.findChild<QPushButton*>(QStringLiteral("GoalApply"));
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());  // no goal yet

    // Each goal on the race and class on show, applied and undone.
    for (const char* text :
         {"hp_average>=1500,STR>=70", "hp_low>=300,level=60,max=encumbrance", "encumbrance>=4000,light>=700"}) {
        SCOPED_TRACE(text);
        const TGoal goal = ReadGoal(text).Goal;
        panel.SetGoal(goal);
        // The panel's own rendering of the goal must match GoalText of the same parsed goal.
        EXPECT_EQ(panel.GoalText().toStdString(), GoalText(goal));
        // Reached() must hold before applying; when it does not, the answer's Reason is printed.
        ASSERT_TRUE(panel.Answer() && panel.Answer()->Reached()) << panel.Answer()->Reason;
        ASSERT_TRUE(apply->isEnabled());
        const TPlanSnapshot before = h.Snapshot();
        // The stack index is taken before the click; exactly one more step afterwards means level
        // and attributes change together as a single undo step.
        const int steps = h.Window().UndoStack().index();
        apply->click();
        EXPECT_EQ(h.Window().UndoStack().index(), steps + 1);
        const TPlanSnapshot after = h.Snapshot();
        EXPECT_EQ(after.Figures.Level, panel.Answer()->Level);
        // After applying, the whole figure set on show equals the solver's answer, not only the
        // level.
        EXPECT_EQ(after.Figures, panel.Answer()->Figures);
        EXPECT_GE(after.Figures.CP.Remaining, 0);
        for (const TGoalMinimum& m : goal.Minimums) {
            // Each minimum is checked by reading its named figure from the applied figures, so an
            // answer that missed one minimum fails here.
            EXPECT_GE(GoalFigureOf(m.Figure, after.Figures), m.Value) << GoalFigureName(m.Figure);
        }
        h.Window().UndoStack().undo();
        // Undoing that one step must bring back the exact snapshot from before the click.
        EXPECT_EQ(h.Snapshot(), before);
    }

    // Out of reach: said in words, nothing to apply.
    panel.SetGoal(ReadGoal("hp_average>=100000").Goal);
    ASSERT_TRUE(panel.Answer());
    // A goal far past any reachable figure still yields an answer, but one marked not reached, so
    // Apply stays disabled.
    EXPECT_FALSE(panel.Answer()->Reached());
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(panel.findChild<QLabel*>(QStringLiteral("GoalAnswer"))
                    ->text()
                    .startsWith("Human, Warrior: out of reach: hp_average"));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// The point table's next point equals the calculator after one step up.
TEST_F(GoalsTest, PointTableShowsWhatTheNextPointsBuy) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    TGoalsPanel& panel = h.Window().GoalsPanel();
    // One index picks HEA both in the point table's attribute chooser and in the selection's
    // attribute array.
    const auto hea = static_cast<std::size_t>(TAttribute::Hea);
    panel.PointAttribute()->setCurrentIndex(static_cast<int>(hea));
    const TPlanSnapshot snapshot = h.Snapshot();
    TPlanSelection selection = SelectionOf(snapshot);
    const std::int32_t from = selection.Attributes[hea].Value;
    // HEA is raised by five in both value and position and applied, then the original selection is
    // restored. `raised` holds the calculator's own figures one step up, which the table's next
    // row must equal.
    selection.Attributes[hea] = {from + 5, static_cast<std::int16_t>(from + 5)};
    h.Window().PlanView().Apply(selection);
    const TPlanFigures raised = h.Snapshot().Figures;
    h.Window().PlanView().Apply(SelectionOf(snapshot));

    QTableWidget* table = panel.PointTable();
    // Finds the cell in this row under the given header text. An unknown caption returns the text
    // "no column", so the comparison fails instead of dereferencing a null item.
    const auto cell = [table](int row, const char* caption) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->horizontalHeaderItem(column)->text() == QLatin1String(caption)) {
                return table->item(row, column)->text();
            }
        }
        return QStringLiteral("no column");
    };
    // A positive change gets a leading "+", a negative one keeps the "-" from QString::number, and
    // zero shows as "0": 12 gives "+12", -3 gives "-3".
    const auto signedText = [](std::int64_t change) {
        return (change > 0 ? QStringLiteral("+") : QString()) + QString::number(change);
    };
    // Row 1 is the step five points up; row 3's "To" must show the attribute's maximum.
    const int next5 = 1;
    EXPECT_EQ(cell(next5, "To"), QString::number(from + 5));
    EXPECT_EQ(cell(next5, "CP"), signedText(raised.CP.UsedTotal - snapshot.Figures.CP.UsedTotal));
    EXPECT_EQ(cell(next5, "Level Required"), QString::number(raised.CP.LevelRequired));
    EXPECT_EQ(cell(next5, "CP's Remaining"), QString::number(raised.CP.Remaining));
    EXPECT_EQ(cell(next5, "HP Average"), signedText(raised.Info.HPAverage - snapshot.Figures.Info.HPAverage));
    EXPECT_EQ(cell(next5, "HP High"), signedText(raised.Info.HPHigh - snapshot.Figures.Info.HPHigh));
    EXPECT_EQ(cell(next5, "Encumbrance"), "");  // HEA does not move it
    EXPECT_EQ(cell(3, "To"), QString::number(snapshot.Figures.Attributes[hea].Max));
}

TEST_F(GoalsTest, GoalColumnsSortByNumbersOutOfReachLastAndEqualSolve) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Trigger("CompareRacesAndClasses");
    TCompareWindowApi* api = h.Window().CompareLauncher().Api();
    // A null Api means the comparison window did not come up; the harness errors say why.
    ASSERT_NE(api, nullptr) << h.Errors().join('\n').toStdString();
    QWidget* window = api->Window();
    auto* table = window->findChild<QTableView*>(QStringLiteral("CompareTable"));
    auto* goalField = window->findChild<QLineEdit*>(QStringLiteral("CompareGoal"));
    ASSERT_TRUE(table != nullptr && goalField != nullptr);
    QAbstractItemModel& model = *table->model();
    const int level = Column(model, QStringLiteral("Level for goal"));
    const int experience = Column(model, QStringLiteral("Experience for goal"));
    const char* goal = "hp_average>=1500,regeneration>=8,STR>=70";
    goalField->setText(QString::fromLatin1(goal));

    // The command line's answer, row for row in data order.
    QProcess process;
    // The command-line program solves the same goal over the same data folder. A run taking more
    // than 30 seconds fails the test.
    process.start(QStringLiteral(EXPCALC_PROGRAM), {"--solve", goal, EXPCALC_EXAMPLES_DIR});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Output lines end in CRLF. The first line is a heading, so each model row `row` matches line
    // row + 1.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), model.rowCount() + 1);
    int unreachable = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Fields 0 and 1 match the first two columns, field 2 the level and field 3 the
        // experience. A non-empty last field marks a row out of reach.
        const QStringList fields = lines[row + 1].split(',');
        SCOPED_TRACE(lines[row + 1].toStdString());
        EXPECT_EQ(model.data(model.index(row, 0)).toString(), fields[0]);
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), fields[1]);
        EXPECT_EQ(Number(model.data(model.index(row, level)).toString()), Number(fields[2]));
        EXPECT_EQ(Number(model.data(model.index(row, experience)).toString()), Number(fields[3]));
        const QString tip = model.data(model.index(row, experience), Qt::ToolTipRole).toString();
        // Rows the command line marks out of reach must give the reason in the experience cell's
        // tooltip; other rows must not mention it.
        if (!fields.last().isEmpty()) {
            ++unreachable;
            EXPECT_TRUE(tip.startsWith("Out of reach: ")) << tip.toStdString();
        } else {
            EXPECT_FALSE(tip.contains("Out of reach"));
        }
    }
    ASSERT_GT(unreachable, 0);
    // At least one row is out of reach and at least two are reachable, so the sort check has a
    // first and a last amount to compare.
    ASSERT_LT(unreachable, model.rowCount() - 1);
    // Another plan on show leaves the goal's answers as they were.
    const QString firstLevel = model.data(model.index(5, level)).toString();
    TPlanSelection selection = SelectionOf(h.Snapshot());
    selection.Level = 77;
    // Changing the level of the plan on show must not change the goal columns.
    h.Window().PlanView().Apply(selection);
    EXPECT_EQ(model.data(model.index(5, level)).toString(), firstLevel);
    EXPECT_EQ(Number(firstLevel), Number(lines[6].split(',')[2]));

    // Both ways the numbers are in order and the goals out of reach last.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        // In either order the reachable rows come first and the empty cells of rows out of reach
        // come last.
        table->sortByColumn(experience, order);
        std::vector<qint64> amounts;
        for (int row = 0; row < model.rowCount(); ++row) {
            const std::optional<qint64> amount = Number(model.data(model.index(row, experience)).toString());
            if (row < model.rowCount() - unreachable) {
                ASSERT_TRUE(amount.has_value()) << row;
                amounts.push_back(*amount);
            } else {
                EXPECT_FALSE(amount.has_value()) << row;
            }
        }
        if (order == Qt::DescendingOrder) {
            // Descending amounts are reversed, so one is_sorted check covers both orders.
            std::reverse(amounts.begin(), amounts.end());
        }
        EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
        // Twelve-digit amounts after six-digit ones: numbers, not text.
        EXPECT_GT(amounts.back(), 1000 * amounts.front());
    }

    // A goal that does not read empties the columns and says why.
    goalField->setText(QStringLiteral("hp>=3"));
    EXPECT_TRUE(model.data(model.index(0, level)).toString().isEmpty());
    EXPECT_TRUE(goalField->toolTip().contains("unknown name \"hp\"")) << goalField->toolTip().toStdString();
}

}  // namespace
}  // namespace expcalc::test
