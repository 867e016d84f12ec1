// The comparison window, loaded from its module as a user opens it: the
// table sorts by numbers, filters by names and applies a row as one undo
// step; pinned plans show their differences; the curves tab draws them;
// its CSV is the command line's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QValueAxis>
#include <algorithm>

#include "app/compare_launcher.h"
#include "app/module_loader.h"
#include "data/plan_file.h"
#include "form/plan_view.h"
#include "support/app_harness.h"
#include "text/figure_text.h"

namespace expcalc::test {
namespace {

const QString kSortPlan = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/compare_sort.expplan");
const QString kWarriorPlan = QStringLiteral(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan");

// Column of the comparison table, by its heading.
int Column(const QAbstractItemModel& model, const QString& caption) {
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == caption) {
            return column;
        }
    }
    throw std::runtime_error("no column " + caption.toStdString());
}

// A figure as the table writes it, back to a number; none for an empty cell.
std::optional<qint64> Number(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() || c == QLatin1Char('-')) {
            digits += c;
        }
    }
    return digits.isEmpty() ? std::nullopt : std::optional<qint64>(digits.toLongLong());
}

class CompareWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetTestSettings();
        SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    }
    void TearDown() override { ForgetTestSettings(); }

    // Opens the comparison window as View > Compare Races and Classes does.
    static QWidget* OpenCompare(TAppHarness& h) {
        h.Trigger("CompareRacesAndClasses");
        TCompareWindowApi* api = h.Window().CompareLauncher().Api();
        if (api == nullptr) {
            throw std::runtime_error("no comparison module: " + h.Errors().join('\n').toStdString());
        }
        return api->Window();
    }
    template <class Widget>
    static Widget* Find(QWidget* window, const char* name) {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no ") + name);
        }
        return widget;
    }
};

TEST_F(CompareWindowTest, SortsByNumbersFiltersByNamesAndAppliesARowAsOneStep) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kSortPlan));
    // Nothing of the comparison is loaded before the user asks for it.
    EXPECT_FALSE(h.Window().CompareLauncher().IsLoaded());
    QWidget* window = OpenCompare(h);
    auto* table = Find<QTableView>(window, "CompareTable");
    QAbstractItemModel& model = *table->model();
    ASSERT_EQ(model.rowCount(), 96);

    // Seven-digit amounts before eight-digit ones: numbers, not text.
    const int required = Column(model, QStringLiteral("Exp. at Level Required"));
    table->sortByColumn(required, Qt::AscendingOrder);
    std::vector<qint64> amounts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.data(model.index(row, required)).toString();
        amounts.push_back(Number(text).value());
        EXPECT_EQ(model.data(model.index(row, required), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                  Qt::AlignRight);
    }
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    ASSERT_LT(amounts.front(), 10'000'000);
    ASSERT_GE(amounts.back(), 10'000'000);
    table->sortByColumn(required, Qt::DescendingOrder);
    EXPECT_EQ(Number(model.data(model.index(0, required)).toString()), amounts.back());

    // The filter narrows to the rows whose race or class names hold it.
    auto* filter = Find<QLineEdit>(window, "CompareFilter");
    QTest::keyClicks(filter, QStringLiteral("elf"));
    EXPECT_EQ(model.rowCount(), 12);
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.data(model.index(row, 0)).toString(), "Highborn Elf");
    }
    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("WARRIOR"));
    EXPECT_EQ(model.rowCount(), 8);

    // Enter on a row: its race and class on show, one undo step back.
    const TPlanSnapshot before = h.Snapshot();
    const int steps = h.Window().UndoStack().count();
    table->setCurrentIndex(model.index(3, 0));
    const QString race = model.data(model.index(3, 0)).toString();
    QTest::keyClick(table, Qt::Key_Return);
    const TPlanSnapshot after = h.Snapshot();
    EXPECT_EQ(QString::fromStdString(after.RaceName), race);
    EXPECT_EQ(after.ClassName, "Warrior");
    EXPECT_EQ(h.Window().UndoStack().count(), steps + 1);
    // The table follows the plan: its row is now the marked one.
    bool marked = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row, 0), Qt::FontRole).value<QFont>().bold()) {
            marked = true;
            EXPECT_EQ(model.data(model.index(row, 0)).toString(), race);
            EXPECT_TRUE(model.data(model.index(row, 0), Qt::AccessibleDescriptionRole).toString().contains("on show"));
        }
    }
    EXPECT_TRUE(marked);
    h.Window().UndoStack().undo();
    EXPECT_EQ(h.Snapshot(), before);

    // Ctrl+C: the chosen rows under the headings, tab-separated, as shown.
    table->selectionModel()->clearSelection();
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Race\tClass\tTotal %\t")) << lines[0].toStdString();
    EXPECT_EQ(lines[1].split('\t').value(required), model.data(model.index(0, required)).toString());
    EXPECT_EQ(lines[2].split('\t').value(1), "Warrior");
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

// Values a race choice brings into its range are marked short, and named in
// words where a user or a screen reader looks for them; a value that only
// follows the base to the new race's base is no news and is not marked.
TEST_F(CompareWindowTest, MovedValuesAreMarkedShortAndNamedInWords) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    {
        // A fresh plan: every value at Human's base follows the base.
        QWidget* window = OpenCompare(h);
        QAbstractItemModel& model = *Find<QTableView>(window, "CompareTable")->model();
        const int moved = Column(model, QStringLiteral("Moved"));
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.data(model.index(row, moved)).toString(), QString()) << row;
        }
    }
    TPlanSelection selection = SelectionOf(h.Snapshot());
    selection.Attributes[0] = {100, 100};  // STR at Human's maximum
    h.Window().PlanView().Apply(selection);
    QWidget* window = OpenCompare(h);
    QAbstractItemModel& model = *Find<QTableView>(window, "CompareTable")->model();
    const int moved = Column(model, QStringLiteral("Moved"));
    int rowsMoved = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString mark = model.data(model.index(row, moved)).toString();
        const QString words = model.data(model.index(row, 0), Qt::AccessibleDescriptionRole).toString();
        EXPECT_EQ(model.data(model.index(row, 0), Qt::ToolTipRole).toString(), words);
        EXPECT_EQ(mark.isEmpty(), !words.contains("moves")) << words.toStdString();
        EXPECT_LE(mark.size(), 23) << mark.toStdString();  // six names at most
        if (mark.contains("STR")) {
            ++rowsMoved;
            EXPECT_TRUE(words.contains("STR from 100 to its maximum of ")) << words.toStdString();
        }
    }
    EXPECT_GT(rowsMoved, 0);
}

// A name sort orders as the locale does, accents and letter case included,
// equal names in data order; descending is the same order reversed.
TEST_F(CompareWindowTest, NameSortsFollowTheLocaleWithAccentsAndLetterCase) {
    TAppHarness h(QStringLiteral(EXPCALC_APP_FIXTURES "/accented_names"));
    QWidget* window = OpenCompare(h);
    auto* table = Find<QTableView>(window, "CompareTable");
    QAbstractItemModel& model = *table->model();
    ASSERT_EQ(model.rowCount(), 15 * 5);
    const int raceColumn = Column(model, QStringLiteral("Race"));
    const int classColumn = Column(model, QStringLiteral("Class"));
    // The rows in data order, as (race, class).
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.emplace_back(model.data(model.index(row, raceColumn)).toString(),
                          model.data(model.index(row, classColumn)).toString());
    }
    const auto expectOrder = [&](int column, Qt::SortOrder order) {
        std::vector<std::pair<QString, QString>> expected = rows;
        const auto name = [column, raceColumn](const std::pair<QString, QString>& row) {
            return column == raceColumn ? row.first : row.second;
        };
        std::stable_sort(expected.begin(), expected.end(), [&name](const auto& a, const auto& b) {
            return QString::localeAwareCompare(name(a), name(b)) < 0;
        });
        if (order == Qt::DescendingOrder) {
            std::reverse(expected.begin(), expected.end());
        }
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto& want = expected[static_cast<std::size_t>(row)];
            ASSERT_EQ(model.data(model.index(row, raceColumn)).toString(), want.first) << "row " << row;
            ASSERT_EQ(model.data(model.index(row, classColumn)).toString(), want.second) << "row " << row;
        }
    };
    for (const int column : {raceColumn, classColumn}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", order " << order);
            table->sortByColumn(column, order);
            expectOrder(column, order);
        }
    }
    // A new plan keeps the sort, the new rows in the same order.
    TPlanSelection selection = SelectionOf(h.Snapshot());
    selection.Level = 40;
    h.Window().PlanView().Apply(selection);
    expectOrder(classColumn, Qt::DescendingOrder);
}

// Plan changes while the window is closed cost nothing there; opened again,
// it shows the plan on show.
TEST_F(CompareWindowTest, AClosedWindowCatchesUpWhenShownAgain) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QWidget* window = OpenCompare(h);
    auto* table = Find<QTableView>(window, "CompareTable");
    QAbstractItemModel& model = *table->model();
    const int raceColumn = Column(model, QStringLiteral("Race"));
    const auto boldRace = [&model, raceColumn] {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, raceColumn), Qt::FontRole).value<QFont>().bold()) {
                return model.data(model.index(row, raceColumn)).toString();
            }
        }
        return QString();
    };
    const QString before = boldRace();
    ASSERT_FALSE(before.isEmpty());
    window->close();
    TPlanSelection selection = SelectionOf(h.Snapshot());
    selection.Race = 1;
    h.Window().PlanView().Apply(selection);
    const QString after = QString::fromStdString(h.Snapshot().RaceName);
    ASSERT_NE(after, before);
    EXPECT_EQ(boldRace(), before);  // not worked out while closed
    ASSERT_EQ(OpenCompare(h), window);
    EXPECT_EQ(boldRace(), after);
}

// At the window's first size the answers are in view beside the race and
// class; scrolled to the last column, the race and class still head the row.
TEST_F(CompareWindowTest, AnswersAreInViewAndNamesStayWhenScrolled) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QWidget* window = OpenCompare(h);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* table = Find<QTableView>(window, "CompareTable");
    QAbstractItemModel& model = *table->model();
    QHeaderView* header = table->horizontalHeader();
    for (const char* caption : {"Level Required", "Exp. at Level Required", "CP's Remaining"}) {
        const int column = Column(model, QString::fromLatin1(caption));
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        EXPECT_LE(right, table->viewport()->width()) << caption;
        EXPECT_GE(header->sectionViewportPosition(column), 0) << caption;
    }
    EXPECT_TRUE(table->verticalHeader()->isVisible());
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("Human, Warrior"));
    table->scrollTo(model.index(0, header->logicalIndex(header->count() - 1)));
    QTest::qWait(20);
    EXPECT_TRUE(table->verticalHeader()->isVisible());
    EXPECT_GT(table->verticalHeader()->width(), 0);
    // The bold row of the plan on show fits its columns on one line.
    EXPECT_FALSE(table->wordWrap());
}

// The row headings take the width the widest of them needs, as a header
// measuring every heading would give it: with the widest names in the
// middle of the data, a bold plan row, and filters that keep or hide them.
TEST_F(CompareWindowTest, RowHeadingsAreAsWideAsTheWidestHeading) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kSortPlan));
    QWidget* window = OpenCompare(h);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* table = Find<QTableView>(window, "CompareTable");
    auto* filter = Find<QLineEdit>(window, "CompareFilter");
    for (const char* text : {"", "Marsh", "Keeper", "Human", "zzz"}) {
        filter->setText(QString::fromUtf8(text));
        QHeaderView everyHeading(Qt::Vertical);
        everyHeading.setFont(table->verticalHeader()->font());
        everyHeading.setModel(table->model());
        // Without rows either header may say -1 or 0: no width.
        EXPECT_EQ(std::max(table->verticalHeader()->sizeHint().width(), 0),
                  std::max(everyHeading.sizeHint().width(), 0))
            << text;
    }
}

TEST_F(CompareWindowTest, PinnedPlansShowTheirDifferencesAndCurves) {
    QTemporaryDir dir;
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        ASSERT_TRUE(h.Window().OpenPlan(kWarriorPlan));  // STR 55 at level 10
        h.Trigger("PinPlan");
        TPlanSelection stronger = SelectionOf(h.Snapshot());
        stronger.Attributes[0] = {70, 70};
        stronger.Level = 9;
        h.Window().PlanView().Apply(stronger);
        h.Trigger("PinPlan");
        // A plan file pinned without opening it.
        h.Window().CompareLauncher().Api()->PinPlanFile(kSortPlan);
        ASSERT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();

        QWidget* window = h.Window().CompareLauncher().Api()->Window();
        auto* pins = Find<QTableWidget>(window, "PinnedTable");
        ASSERT_EQ(pins->columnCount(), 3);
        const auto cell = [pins](const char* caption, int column) {
            for (int row = 0; row < pins->rowCount(); ++row) {
                if (pins->verticalHeaderItem(row)->text() == caption) {
                    return pins->item(row, column);
                }
            }
            throw std::runtime_error(std::string("no row ") + caption);
        };
        EXPECT_EQ(cell("STR", 0)->text(), "55");
        EXPECT_EQ(cell("STR", 1)->text(), "70 (+15)");
        // Pins of the plan on show are named by its race and class, told
        // apart by a number; a pinned file by its name.
        EXPECT_EQ(pins->horizontalHeaderItem(0)->text(), "Human / Warrior");
        EXPECT_EQ(pins->horizontalHeaderItem(1)->text(), "Human / Warrior (2)");
        EXPECT_EQ(pins->horizontalHeaderItem(2)->text(), "compare_sort.expplan");
        EXPECT_EQ(cell("STR", 1)->data(Qt::AccessibleTextRole).toString(), "70, 15 more than Human / Warrior");
        EXPECT_EQ(cell("Level", 1)->text(), "9 (-1)");
        EXPECT_EQ(cell("Level", 1)->data(Qt::AccessibleTextRole).toString(), "9, 1 less than Human / Warrior");
        EXPECT_EQ(cell("INT", 1)->text(), "40");  // the same: no mark
        EXPECT_EQ(cell("INT", 2)->text(), "55 (+15)");
        // The experience at level 9 against level 10's, grouped and signed.
        const QString experience = cell("Exp. at Level", 1)->text();
        EXPECT_TRUE(experience.contains("(-")) << experience.toStdString();
        EXPECT_NE(cell("STR", 1)->foreground().color(), cell("STR", 0)->foreground().color());

        // One curve per pinned plan while no table row is chosen; the
        // curves are drawn when their tab is first shown.
        EXPECT_EQ(window->findChild<QChartView*>("CurvesChart"), nullptr);
        Find<QTabWidget>(window, "CompareTabs")->setCurrentWidget(Find<QWidget>(window, "CurvesTab"));
        auto* chart = Find<QChartView>(window, "CurvesChart");
        Find<QTableView>(window, "CompareTable")->clearSelection();
        int lines = 0;
        for (QAbstractSeries* series : chart->chart()->series()) {
            lines += qobject_cast<QLineSeries*>(series) != nullptr && series->type() == QAbstractSeries::SeriesTypeLine;
        }
        EXPECT_EQ(lines, 3);
        EXPECT_TRUE(chart->accessibleDescription().contains("table"));

        // Move the third first; then apply it: one undo step.
        pins->setCurrentCell(3, 2);
        Find<QPushButton>(window, "MovePinFirst")->click();
        EXPECT_EQ(cell("INT", 0)->text(), "55");
        const int steps = h.Window().UndoStack().count();
        pins->setCurrentCell(3, 0);
        Find<QPushButton>(window, "ApplyPin")->click();
        EXPECT_EQ(h.Window().UndoStack().count(), steps + 1);
        EXPECT_EQ(h.Snapshot().Figures.Attributes[1].Value.Value, 55);
        // Removed, it goes from the curves too.
        Find<QPushButton>(window, "RemovePin")->click();
        EXPECT_EQ(pins->columnCount(), 2);
    }
    // Pins outlive the session.
    TAppHarness again(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QWidget* window = OpenCompare(again);
    EXPECT_EQ(Find<QTableWidget>(window, "PinnedTable")->columnCount(), 2);
}

// A pin keeps what it needs within its share of the settings file: a long
// note is left out with a word, a plan too large to keep is refused.
TEST_F(CompareWindowTest, PinsKeepWithinTheirShareOfTheSettings) {
    QTemporaryDir dir;
    TPlanFile plan = ReadPlanFile(kWarriorPlan.toStdString());
    plan.Note.clear();
    for (std::size_t i = 0; i < kPlanNoteMaxChars; ++i)
        plan.Note += "\U0001F409";  // 40,000 bytes
    const QString longNote = dir.filePath(QStringLiteral("long note.expplan"));
    ASSERT_TRUE(WriteAll(longNote, QByteArray::fromStdString(FormatPlanFile(plan))));
    plan.Note.clear();
    // A route of every level, with positions where the arrows stood: all kept.
    TPlanFile route = plan;
    for (std::int32_t level = 1; level <= kLastLevel; ++level)
        route.Stages.push_back({level, plan.Values, plan.Values});
    route.Level = kLastLevel;
    const QString everyLevel = dir.filePath(QStringLiteral("every level.expplan"));
    ASSERT_TRUE(WriteAll(everyLevel, QByteArray::fromStdString(FormatPlanFile(route))));
    plan.Race = std::string(900 * 1024, 'r');
    const QString hugeRace = dir.filePath(QStringLiteral("huge race.expplan"));
    ASSERT_TRUE(WriteAll(hugeRace, QByteArray::fromStdString(FormatPlanFile(plan))));

    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QWidget* window = OpenCompare(h);
    auto* pins = Find<QTableWidget>(window, "PinnedTable");
    h.Window().CompareLauncher().Api()->PinPlanFile(longNote);
    ASSERT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    ASSERT_EQ(pins->columnCount(), 1);
    const QString word = pins->horizontalHeaderItem(0)->toolTip();
    EXPECT_TRUE(word.contains(QStringLiteral("too long to keep with the pin"))) << word.toStdString();

    h.Window().CompareLauncher().Api()->PinPlanFile(everyLevel);
    ASSERT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    ASSERT_EQ(pins->columnCount(), 2);

    h.Window().CompareLauncher().Api()->PinPlanFile(hugeRace);
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors().front().startsWith(QStringLiteral("Cannot pin the plan: the plan is too large to pin")))
        << h.Errors().front().toStdString();
    EXPECT_EQ(pins->columnCount(), 2);
    // What was kept reads back, the route whole.
    const QStringList kept = TAppSettings(TestSettingsFile()).Read().PinnedPlans;
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(ParsePlanFile(kept[1].toStdString()).Stages.size(), route.Stages.size());
}

// A pinned file on other data is costed on the data it records, as opening
// it would find them; one naming the second of a name the data hold once
// says so in words; the names outlive the session.
TEST_F(CompareWindowTest, PinnedFilesFindTheirDataAndAreNamedByTheirFiles) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("riverlands"));
    for (const char* name : {"tarnrace.xml", "tarnclass.xml"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(EXPCALC_APP_FIXTURES "/riverlands/") + QLatin1String(name),
                                dir.filePath(QStringLiteral("riverlands/") + QLatin1String(name))));
    }
    const QString river = dir.filePath("river.expplan");
    ASSERT_TRUE(WriteAll(river, R"({"format": "expcalc-plan", "version": 1, "race": "Riverfolk", "class": "Ferryman",
        "level": 12, "attributes": {"STR": 35, "INT": 40, "WIL": 40, "AGL": 45, "HEA": 35, "CHA": 40},
        "data": {"relative": "riverlands"}})"));
    const QString twin = dir.filePath("twin.expplan");
    ASSERT_TRUE(WriteAll(twin, R"({"format": "expcalc-plan", "version": 1, "race": "Human", "class": "Warrior",
        "classEntry": 2, "level": 3, "attributes": {"STR": 40, "INT": 40, "WIL": 40, "AGL": 40, "HEA": 40,
        "CHA": 40}})"));
    const auto check = [](QTableWidget* pins, TAppHarness& h) {
        ASSERT_EQ(pins->columnCount(), 2);
        EXPECT_EQ(pins->horizontalHeaderItem(0)->text(), "river.expplan");
        EXPECT_EQ(pins->horizontalHeaderItem(1)->text(), "twin.expplan");
        EXPECT_EQ(pins->item(0, 0)->text(), "Riverfolk");
        EXPECT_EQ(pins->item(2, 0)->text(), "12");  // Level
        EXPECT_TRUE(pins->horizontalHeaderItem(0)->toolTip().contains("own data"))
            << pins->horizontalHeaderItem(0)->toolTip().toStdString();
        EXPECT_EQ(pins->item(2, 1)->text(), "not in the data");
        EXPECT_EQ(pins->item(3, 1)->text(),
                  "the data on show hold one class \"Warrior\"; the plan is of the second of that name");
        EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    };
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        QWidget* window = OpenCompare(h);
        h.Window().CompareLauncher().Api()->PinPlanFile(river);
        h.Window().CompareLauncher().Api()->PinPlanFile(twin);
        auto* pins = Find<QTableWidget>(window, "PinnedTable");
        check(pins, h);
        // The legend names the file (the curves are drawn once their tab shows).
        Find<QTabWidget>(window, "CompareTabs")->setCurrentWidget(Find<QWidget>(window, "CurvesTab"));
        QStringList names;
        for (QAbstractSeries* series : Find<QChartView>(window, "CurvesChart")->chart()->series()) {
            names << series->name();
        }
        EXPECT_TRUE(names.contains("river.expplan")) << names.join(", ").toStdString();
        // Its entries count in other data: not applied, and the user told why.
        const int steps = h.Window().UndoStack().count();
        pins->setCurrentCell(2, 0);
        Find<QPushButton>(window, "ApplyPin")->click();
        EXPECT_EQ(h.Window().UndoStack().count(), steps);
        ASSERT_EQ(h.Errors().size(), 1);
        EXPECT_TRUE(h.Errors().front().startsWith("Cannot apply river.expplan")) << h.Errors().front().toStdString();
    }
    TAppHarness again(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    check(Find<QTableWidget>(OpenCompare(again), "PinnedTable"), again);
}

// The curves read at a glance: amounts in grouped digits, the plan's levels
// over most of the axis, two pins of one race and class in two pens, a
// dark panel under a dark palette, the nearest curve read within a finger's
// breadth.
TEST_F(CompareWindowTest, CurvesAreReadable) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kWarriorPlan));  // level 10
    QWidget* window = OpenCompare(h);
    h.Trigger("PinPlan");
    h.Trigger("PinPlan");
    window->resize(1000, 700);
    window->show();
    auto* tabs = Find<QTabWidget>(window, "CompareTabs");
    tabs->setCurrentIndex(2);
    auto* view = Find<QChartView>(window, "CurvesChart");
    Find<QTableView>(window, "CompareTable")->clearSelection();
    QChart* chart = view->chart();
    QList<QLineSeries*> lines;
    for (QAbstractSeries* series : chart->series()) {
        if (series->type() == QAbstractSeries::SeriesTypeLine) {
            lines << static_cast<QLineSeries*>(series);
        }
    }
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->name(), "Human / Warrior");
    EXPECT_EQ(lines[1]->name(), "Human / Warrior (2)");
    EXPECT_NE(lines[0]->pen().style(), lines[1]->pen().style());

    QStringList labels;
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
        if (auto* amounts = qobject_cast<QCategoryAxis*>(axis)) {
            labels = amounts->categoriesLabels();
        }
    }
    ASSERT_FALSE(labels.isEmpty());
    const QString thousand = GroupedText(1000);
    EXPECT_TRUE(labels.contains(thousand)) << labels.join(" | ").toStdString();
    for (const QString& label : labels) {
        EXPECT_FALSE(label.contains(QLatin1Char('e'))) << label.toStdString();
    }

    // Level 10 and its Level Required within the axis, not in its first 5 %.
    auto* levels = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    ASSERT_NE(levels, nullptr);
    EXPECT_LE(levels->max(), 40);
    EXPECT_GE(levels->max(), 10);
    Find<QCheckBox>(window, "CurvesAllLevels")->setChecked(true);
    levels = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    EXPECT_EQ(levels->max(), kLastLevel);
    Find<QCheckBox>(window, "CurvesAllLevels")->setChecked(false);

    // The nearest point within reach is read; a point far from all is not.
    QTest::qWait(50);
    auto* pointed = Find<QLabel>(window, "CurvesPointed");
    const auto pointAt = [view, pointed](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        return pointed->text();
    };
    // Drawn again since: the first curve's line as it is now.
    auto* line = static_cast<QLineSeries*>(chart->series().front());
    const QPointF onCurve = chart->mapToPosition(line->at(8), line);  // level 10: level 1 is not drawn
    const QPoint inView = view->mapFromScene(chart->mapToScene(onCurve));
    EXPECT_TRUE(pointAt(inView + QPoint(0, 12)).contains("level 10")) << pointed->text().toStdString();
    EXPECT_FALSE(pointAt(QPoint(2, 2)).contains("Human")) << pointed->text().toStdString();

    auto* curves = Find<QWidget>(window, "Curves");
    QPalette dark = curves->palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    curves->setPalette(dark);
    EXPECT_LT(chart->backgroundBrush().color().lightness(), 64);
    EXPECT_GT(chart->axes(Qt::Vertical).front()->labelsBrush().color().lightness(), 192);
}

// The window comes back as large as it was closed.
TEST_F(CompareWindowTest, TheWindowRemembersItsSize) {
    const QSize closed(830, 470);
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        QWidget* window = OpenCompare(h);
        window->show();
        window->resize(closed);
        QTest::qWait(20);
        ASSERT_EQ(window->size(), closed);
        window->close();
    }
    TAppHarness again(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    EXPECT_EQ(OpenCompare(again)->size(), closed);
}

TEST_F(CompareWindowTest, ExportEqualsTheCommandLine) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(h.Window().OpenPlan(kSortPlan));
    OpenCompare(h);
    const QString path = QDir(h.DataPath()).filePath("comparison.csv");
    ASSERT_TRUE(h.Window().CompareLauncher().Api()->ExportComparison(path));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EXPCALC_PROGRAM), {"--compare", kSortPlan, EXPCALC_EXAMPLES_DIR});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray printed = process.readAllStandardOutput();
    EXPECT_EQ(printed.count('\n'), 97);
    EXPECT_EQ(printed, ReadAll(path));
    // For spreadsheets, the UTF-8 mark first when chosen, the same bytes after it.
    const QString marked = QDir(h.DataPath()).filePath("marked.csv");
    ASSERT_TRUE(h.Window().CompareLauncher().Api()->ExportComparison(marked, true));
    EXPECT_EQ(ReadAll(marked), QByteArray("\xEF\xBB\xBF") + printed);
}

TEST_F(CompareWindowTest, AMissingModuleIsReportedNotFatal) {
    QTemporaryDir empty;
    SetModuleFolder(empty.path());
    if (QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(CompareModuleFileName()))) {
        GTEST_SKIP() << "a module lies beside the test program";
    }
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    h.Trigger("CompareRacesAndClasses");
    EXPECT_EQ(h.Window().CompareLauncher().Api(), nullptr);
    ASSERT_FALSE(h.Errors().isEmpty());
    EXPECT_TRUE(h.Errors().front().contains("Cannot open the comparison")) << h.Errors().front().toStdString();
}

// Alt+F opens File wherever the focus is, the filter included: the filter
// has a key of its own.
TEST_F(CompareWindowTest, AltFOpensTheFileMenu) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QWidget* window = OpenCompare(h);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* filter = Find<QLineEdit>(window, "CompareFilter");
    filter->setFocus();
    QMenu* file = window->findChild<QMenuBar*>()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->title(), QStringLiteral("&File"));
    QTest::keyClick(filter, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
    file->close();
    // The filter is reached by Alt+T.
    QTest::keyClick(window, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(filter->hasFocus());
}

}  // namespace
}  // namespace expcalc::test
