#pragma once
// The comparison of races and classes as a table model: one row per race
// and class, the figures as the calculator writes them, sorted by their
// numbers (not their text) and filtered by race and class names.

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

#include "rules/goal_solver.h"
#include "rules/plan_comparison.h"

namespace expcalc {

enum class TComparisonColumn {
    Race,
    Class,
    TotalPercent,
    Moved,
    CPUsed,
    LevelRequired,
    CPAvailable,
    CPRemaining,
    ExperienceAtLevel,
    ExperienceAtLevelRequired,
    HPLow,
    HPHigh,
    HPAverage,
    ManaKai,
    ManaRegen,
    Encumbrance,
    // The goal's answer for the row's race and class (SolveGoalTable):
    // empty where the goal is out of reach, or when no goal is set.
    GoalLevel,
    GoalExperience,
    Count
};

class TComparisonTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A row's number in a column, for sorting: names sort by their data
    // order within the proxy's own text order, "no value" below every number.
    struct TKey {
        bool HasValue = false;
        qint64 Value = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Costs `plan` (its race and class point into `races` and `classes`)
    // with every race and class; the row of the plan's own pair is marked.
    void SetPlan(const TCharacterPlan& plan, const std::vector<TRaceData>& races,
                 const std::vector<TClassData>& classes);

    // The goal whose answers fill the goal columns; none empties them.
    void SetGoal(std::optional<TGoal> goal);
    const std::optional<TGoal>& Goal() const { return goal_; }
    const std::vector<TGoalRow>& GoalRows() const { return goalRows_; }
    // Why the goal is out of reach for a row, in words; empty when reached.
    QString GoalReason(int row) const;
    static bool IsGoalColumn(int column);

    const TPlanComparison& Comparison() const { return comparison_; }
    TKey Key(int row, int column) const;
    QString RaceName(int row) const;
    QString ClassName(int row) const;
    const QStringList& RaceNames() const { return raceNames_; }
    const QStringList& ClassNames() const { return classNames_; }
    bool IsPlanOnShow(int row) const;
    // The rows whose headings ("Race, Class") are the widest in `metrics`:
    // the widest race name's with the widest class name's, and the plan's
    // own (shown in bold); none without rows.
    std::vector<int> WidestHeadingRows(const QFontMetrics& metrics) const;
    // A row as the calculator writes its figures, one text per column.
    QStringList RowTexts(int row) const;
    static QStringList ColumnCaptions();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString CellText(int row, TComparisonColumn column) const;
    QString MovedWords(int row) const;
    // The values the row's race brought into its range, as bits by row: a
    // value that merely follows the old race's base to the new race's base
    // is no news and is left out.
    std::uint8_t NewsMoves(int row) const;
    // The short mark the Moved column shows: the names of those values.
    QString MovedMark(int row) const;

    void SolveGoal();

    TPlanComparison comparison_;
    const std::vector<TRaceData>* races_ = nullptr;
    const std::vector<TClassData>* classes_ = nullptr;
    std::optional<TGoal> goal_;
    std::vector<TGoalRow> goalRows_;  // one per row while a goal is set
    // The data goalRows_ were worked out on.
    std::vector<TRaceData> solvedRaces_;
    std::vector<TClassData> solvedClasses_;
    QStringList raceNames_;
    QStringList classNames_;
    int planRow_ = -1;
};

// Sorts by the model's numbers and keeps the rows whose race or class name
// holds the filter text (any case).
class TComparisonProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetNameFilter(const QString& text);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TComparisonTableModel* Table() const;
    // The sort keys of `column`'s rows, once per sort.
    void TakeKeys(int column);

    QString filter_;
    // The sort column's figures (for a name, its place in the locale's
    // order), taken once per sort rather than once per comparison.
    int keysColumn_ = -1;
    std::vector<TComparisonTableModel::TKey> keys_;
};

}  // namespace expcalc
