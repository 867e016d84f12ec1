/*
 * Turns one plan, costed against every race and class, into a table with one row per race and
 * class pair, and sorts and filters that table by its figures and names. SetPlan rebuilds the rows
 * and keeps pointers to the caller's race and class vectors, which SolveGoal, GoalReason and
 * NewsMoves read later. Goal answers are cached in goalRows_ beside copies of the data they were
 * solved on, so a new plan over the same data reuses them. The proxy asks Key for each row's
 * number, collects one key per row for the whole sort in TakeKeys, and collects them again when
 * the model resets.
 */
#include "compare/comparison_table_model.h"

#include <QCollator>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <numeric>

#include "text/figure_text.h"

namespace expcalc {

namespace {

using TColumn = TComparisonColumn;

// Names and move marks are aligned left; every other column is a figure and is aligned right.
bool IsText(TColumn column) {
    return column == TColumn::Race || column == TColumn::Class || column == TColumn::Moved;
}

// No value gives an empty cell rather than a zero.
QString OptionalGrouped(const std::optional<std::int64_t>& value) {
    return value ? GroupedText(*value) : QString();
}

// Each name's place in the locale's order, equal names equal: one
// collation key per name, so that a sort compares numbers, not texts.
std::vector<qint64> NameRanks(const QStringList& names) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        keys.push_back(QCollator::defaultSortKey(name));
    }
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The indices are sorted, not the keys, so each rank can be written back to the name's own
    // position.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<qint64> ranks(keys.size());
    qint64 rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The rank goes up only when a key differs from the one before it, so equal names share
        // one rank and the ranks have no gaps: for names {b, a, b} the order is a, b, b and the
        // ranks are [1, 0, 1].
        if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) != 0) {
            ++rank;
        }
        ranks[order[i]] = rank;
    }
    return ranks;
}

}  // namespace

void TComparisonTableModel::SetPlan(const TCharacterPlan& plan, const std::vector<TRaceData>& races,
                                    const std::vector<TClassData>& classes) {
    // Every change sits between the reset calls, so views and the proxy read the new rows only
    // once all of them are in place.
    beginResetModel();
    comparison_ = ComparePlan(plan, races, classes);
    raceNames_.clear();
    classNames_.clear();
    for (const TRaceData& race : races) {
        raceNames_ << QString::fromStdString(race.Name);
    }
    for (const TClassData& cls : classes) {
        classNames_ << QString::fromStdString(cls.Name);
    }
    // Only the addresses are kept, so these vectors must outlive the model and must not move while
    // it is in use.
    races_ = &races;
    classes_ = &classes;
    // The goal's answers depend on the data alone, not on the plan.
    if (goal_ && (races != solvedRaces_ || classes != solvedClasses_)) {
        SolveGoal();
    }
    planRow_ = -1;
    // The plan's race and class must point into `races` and `classes`, and their offsets give the
    // row in race-major order: race index 2 and class index 1 with 4 classes give row 2 * 4 + 1 =
    // 9.
    if (plan.Race != nullptr && plan.Class != nullptr && !races.empty() && !classes.empty()) {
        planRow_ = static_cast<int>((plan.Race - races.data()) * static_cast<std::ptrdiff_t>(classes.size()) +
                                    (plan.Class - classes.data()));
    }
    endResetModel();
}

// The order must match TComparisonColumn, because headerData looks the caption up by section
// number.
QStringList TComparisonTableModel::ColumnCaptions() {
    return {QStringLiteral("Race"),           QStringLiteral("Class"),
            QStringLiteral("Total %"),        QStringLiteral("Moved"),
            QStringLiteral("Used"),           QStringLiteral("Level Required"),
            QStringLiteral("CP's Available"), QStringLiteral("CP's Remaining"),
            QStringLiteral("Exp. at Level"),  QStringLiteral("Exp. at Level Required"),
            QStringLiteral("HP Low"),         QStringLiteral("HP High"),
            QStringLiteral("HP Average"),     QStringLiteral("Mana / Kai"),
            QStringLiteral("Regeneration"),   QStringLiteral("Encumbrance"),
            QStringLiteral("Level for goal"), QStringLiteral("Experience for goal")};
}

// The goal is solved again even over unchanged data; an empty goal clears the goal columns.
void TComparisonTableModel::SetGoal(std::optional<TGoal> goal) {
    beginResetModel();
    goal_ = std::move(goal);
    SolveGoal();
    endResetModel();
}

// The cache and its copies are cleared first, so a missing goal, missing data or an empty
// comparison leaves the goal columns empty and makes the next SetPlan solve again.
void TComparisonTableModel::SolveGoal() {
    goalRows_.clear();
    solvedRaces_.clear();
    solvedClasses_.clear();
    if (goal_ && races_ != nullptr && classes_ != nullptr && !comparison_.Rows.empty()) {
        goalRows_ = SolveGoalTable(*goal_, *races_, *classes_);
        // These copies exist so that SetPlan can tell whether later data differs from what
        // goalRows_ were solved on.
        solvedRaces_ = *races_;
        solvedClasses_ = *classes_;
    }
}

bool TComparisonTableModel::IsGoalColumn(int column) {
    return column == static_cast<int>(TColumn::GoalLevel) || column == static_cast<int>(TColumn::GoalExperience);
}

// goalRows_ keeps only whether a row missed, so the reason text comes from solving once more for
// that one race and class with the free function, not the member.
QString TComparisonTableModel::GoalReason(int row) const {
    const auto index = static_cast<std::size_t>(row);
    if (!goal_ || index >= goalRows_.size() || goalRows_[index].Miss == TGoalMiss::None) {
        return {};
    }
    const TGoalRow& r = goalRows_[index];
    const TGoalAnswer answer = expcalc::SolveGoal(*goal_, (*races_)[static_cast<std::size_t>(r.Race)],
                                                  (*classes_)[static_cast<std::size_t>(r.Class)]);
    return QStringLiteral("Out of reach: %1.").arg(QString::fromStdString(answer.Reason));
}

int TComparisonTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(comparison_.Rows.size());
}

int TComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(TColumn::Count);
}

QString TComparisonTableModel::RaceName(int row) const {
    // QStringList::value gives an empty name for an index outside the list, but the row itself
    // must be valid because Rows is indexed directly.
    return raceNames_.value(comparison_.Rows[static_cast<std::size_t>(row)].Race);
}

QString TComparisonTableModel::ClassName(int row) const {
    return classNames_.value(comparison_.Rows[static_cast<std::size_t>(row)].Class);
}

bool TComparisonTableModel::IsPlanOnShow(int row) const {
    // planRow_ is -1 when no plan pair is set, so no row counts as the plan.
    return row == planRow_;
}

std::vector<int> TComparisonTableModel::WidestHeadingRows(const QFontMetrics& metrics) const {
    if (comparison_.Rows.empty()) {
        return {};
    }
    // Each row is one race with one class, in the order of the races and
    // within each the order of the classes (ComparePlan).
    const auto widest = [&metrics](const QStringList& names) {
        int widestIndex = 0;
        // Starting below zero lets the first name win even when its width is zero; on equal widths
        // the earlier name is kept.
        int widestAdvance = -1;
        for (int index = 0; index < names.size(); ++index) {
            if (const int advance = metrics.horizontalAdvance(names[index]); advance > widestAdvance) {
                widestIndex = index;
                widestAdvance = advance;
            }
        }
        return widestIndex;
    };
    // The row index uses the same race-major formula as planRow_: widest race 1 and widest class 3
    // with 5 classes give row 8.
    std::vector<int> rows{widest(raceNames_) * static_cast<int>(classNames_.size()) + widest(classNames_)};
    // The plan's row is added because it is drawn in bold and may come out wider; it is not added
    // twice.
    if (planRow_ >= 0 && planRow_ != rows.front()) {
        rows.push_back(planRow_);
    }
    return rows;
}

// Race and Class return their data indexes, which the proxy swaps for name ranks; CP figures and
// Moved come from the row's race entry, so every class of one race shares them, and Moved returns
// its bit mask as the number.
TComparisonTableModel::TKey TComparisonTableModel::Key(int row, int column) const {
    const auto index = static_cast<std::size_t>(row);
    const TComparisonRow& r = comparison_.Rows[index];
    const TCPFigures& cp = comparison_.Races[static_cast<std::size_t>(r.Race)].Figures.CP;
    const auto optional = [](const std::optional<std::int64_t>& value) { return value ? TKey{true, *value} : TKey{}; };
    switch (static_cast<TColumn>(column)) {
        case TColumn::Race: return {true, r.Race};
        case TColumn::Class: return {true, r.Class};
        case TColumn::TotalPercent: return {true, r.TotalPercent};
        case TColumn::Moved: return {true, comparison_.Races[static_cast<std::size_t>(r.Race)].Moved};
        case TColumn::CPUsed: return {true, cp.UsedTotal};
        case TColumn::LevelRequired: return {true, cp.LevelRequired};
        case TColumn::CPAvailable: return {true, cp.Available};
        case TColumn::CPRemaining: return {true, cp.Remaining};
        case TColumn::ExperienceAtLevel: return optional(r.ExperienceAtLevel);
        case TColumn::ExperienceAtLevelRequired: return optional(r.ExperienceAtLevelRequired);
        case TColumn::HPLow: return {true, r.Info.HPLow};
        case TColumn::HPHigh: return {true, r.Info.HPHigh};
        case TColumn::HPAverage: return {true, r.Info.HPAverage};
        case TColumn::ManaKai: return {true, r.Info.ManaKai};
        case TColumn::ManaRegen: return {true, r.Info.ManaRegen};
        case TColumn::Encumbrance: return {true, r.Info.Encumbrance.Total};
        case TColumn::GoalLevel:
        case TColumn::GoalExperience: {
            // Goal cells have no value when no goal is set, because goalRows_ is then empty, or
            // when the goal is out of reach for the row.
            if (index >= goalRows_.size() || goalRows_[index].Miss != TGoalMiss::None) {
                return {};
            }
            const TGoalRow& goal = goalRows_[index];
            return {true, static_cast<TColumn>(column) == TColumn::GoalLevel ? goal.Level : goal.Experience};
        }
        // Count is not a real column and gets an empty key.
        case TColumn::Count: break;
    }
    return {};
}

QString TComparisonTableModel::CellText(int row, TColumn column) const {
    const auto index = static_cast<std::size_t>(row);
    const TComparisonRow& r = comparison_.Rows[index];
    switch (column) {
        case TColumn::Race: return RaceName(row);
        case TColumn::Class: return ClassName(row);
        case TColumn::TotalPercent: return PercentText(r.TotalPercent);
        case TColumn::Moved: return QString::fromStdString(comparison_.MovedText(index));
        case TColumn::ExperienceAtLevel: return OptionalGrouped(r.ExperienceAtLevel);
        case TColumn::ExperienceAtLevelRequired: return OptionalGrouped(r.ExperienceAtLevelRequired);
        case TColumn::GoalLevel:
        case TColumn::GoalExperience: {
            const TKey key = Key(row, static_cast<int>(column));
            if (!key.HasValue) {
                return {};
            }
            // A goal level is written as a plain figure and goal experience with grouped digits.
            return column == TColumn::GoalLevel ? FigureText(key.Value) : GroupedText(key.Value);
        }
        // The default case covers only the columns whose keys always hold a value.
        default: return FigureText(Key(row, static_cast<int>(column)).Value);
    }
}

// Bit i stands for attribute i; the race's Moved bits come back unchanged when nothing moved or
// when there is no plan race or no data to compare with.
std::uint8_t TComparisonTableModel::NewsMoves(int row) const {
    const auto index = static_cast<std::size_t>(row);
    const std::int32_t raceIndex = comparison_.Rows[index].Race;
    const TComparisonRace& side = comparison_.Races[static_cast<std::size_t>(raceIndex)];
    if (side.Moved == 0 || comparison_.Plan.Race == nullptr || races_ == nullptr) {
        return side.Moved;
    }
    const TAttributeValues oldBase = StartingValues(*comparison_.Plan.Race);
    const TAttributeValues newBase = StartingValues((*races_)[static_cast<std::size_t>(raceIndex)]);
    std::uint8_t news = 0;
    for (std::size_t attribute = 0; attribute < kAttributeRows; ++attribute) {
        // A move is only following the base when the plan held the old race's starting value and
        // the row holds the new race's: a plan at old base 40 and a row at new base 45 drops that
        // bit.
        const bool followed = comparison_.Plan.Attributes[attribute].Value == oldBase[attribute].Value &&
                              side.Values[attribute].Value == newBase[attribute].Value;
        if ((side.Moved & (1U << attribute)) != 0 && !followed) {
            news = static_cast<std::uint8_t>(news | (1U << attribute));
        }
    }
    return news;
}

QString TComparisonTableModel::MovedMark(int row) const {
    // No news gives an empty mark, so the Moved cell stays blank.
    const std::uint8_t news = NewsMoves(row);
    QStringList keys;
    for (std::size_t attribute = 0; attribute < kAttributeRows; ++attribute) {
        if ((news & (1U << attribute)) != 0) {
            keys << QString::fromLatin1(kAttributeRowInfo[attribute].Key);
        }
    }
    return keys.join(QLatin1Char(' '));
}

QString TComparisonTableModel::MovedWords(int row) const {
    const auto index = static_cast<std::size_t>(row);
    const TComparisonRace& side = comparison_.Races[static_cast<std::size_t>(comparison_.Rows[index].Race)];
    const std::uint8_t news = NewsMoves(row);
    QStringList moves;
    for (std::size_t attribute = 0; attribute < kAttributeRows; ++attribute) {
        if ((news & (1U << attribute)) == 0) {
            continue;
        }
        const std::int32_t from = comparison_.Plan.Attributes[attribute].Value;
        const std::int32_t to = side.Values[attribute].Value;
        // Where it lands: the new race's base (below it, or following the
        // old base) or its maximum.
        const TAttributeRange range = side.Figures.Attributes[attribute].Range;
        moves << QStringLiteral("%1 from %2 to %3 %4")
                     .arg(QString::fromLatin1(kAttributeRowInfo[attribute].Key), GroupedText(from),
                          to == range.Min ? QStringLiteral("its base of") : QStringLiteral("its maximum of"),
                          GroupedText(to));
    }
    return QStringLiteral("Choosing %1 moves %2.").arg(RaceName(row), moves.join(QStringLiteral(", ")));
}

QStringList TComparisonTableModel::RowTexts(int row) const {
    QStringList texts;
    for (int column = 0; column < static_cast<int>(TColumn::Count); ++column) {
        // CellText, unlike data, writes Moved in full rather than as the short mark.
        texts << CellText(row, static_cast<TColumn>(column));
    }
    return texts;
}

QVariant TComparisonTableModel::data(const QModelIndex& index, int role) const {
    // Rows is indexed without a bounds check further down, so rows past the end are turned away
    // here.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const auto column = static_cast<TColumn>(index.column());
    switch (role) {
        // Moved shows a short mark; the words are in the tooltip, the whole
        // moves in the copied rows and the CSV.
        case Qt::DisplayRole: return column == TColumn::Moved ? MovedMark(row) : CellText(row, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (IsText(column) ? Qt::AlignLeft : Qt::AlignRight));
        case Qt::FontRole:
            if (IsPlanOnShow(row)) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
        // The tooltip and the accessible description give the same sentences: the goal's reason
        // (goal columns only), the plan marker, then the moves; with none of them the result is an
        // empty variant and no tooltip appears.
        case Qt::AccessibleDescriptionRole: {
            QStringList words;
            if (IsGoalColumn(index.column())) {
                if (const QString reason = GoalReason(row); !reason.isEmpty()) {
                    words << reason;
                }
            }
            if (IsPlanOnShow(row)) {
                words << QStringLiteral("The plan on show.");
            }
            if (NewsMoves(row) != 0) {
                words << MovedWords(row);
            }
            return words.isEmpty() ? QVariant() : QVariant(words.join(QLatin1Char(' ')));
        }
        default: return {};
    }
}

QVariant TComparisonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        // value gives an empty caption for sections outside the list.
        return ColumnCaptions().value(section);
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsText(static_cast<TColumn>(section)) ? Qt::AlignLeft : Qt::AlignRight));
    }
    // Each row is headed by its race and class, which stay in view however
    // far the table scrolls.
    if (orientation == Qt::Vertical && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 &&
        section < rowCount()) {
        return RaceName(section) + QStringLiteral(", ") + ClassName(section);
    }
    if (orientation == Qt::Vertical && role == Qt::FontRole && IsPlanOnShow(section)) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TComparisonProxy::SetNameFilter(const QString& text) {
    // Trimming means spaces alone do not filter; invalidateFilter runs filterAcceptsRow again for
    // every row.
    filter_ = text.trimmed();
    invalidateFilter();
}

void TComparisonProxy::sort(int column, Qt::SortOrder order) {
    // The keys are collected before the base sort, which calls lessThan many times over.
    TakeKeys(column);
    QSortFilterProxyModel::sort(column, order);
}

void TComparisonProxy::TakeKeys(int column) {
    const TComparisonTableModel* table = Table();
    keys_.clear();
    // The column is recorded even when it is out of range; keys_ stays empty then, so lessThan
    // finds no matching count and falls back.
    keysColumn_ = column;
    if (table == nullptr || column < 0 || column >= table->columnCount()) {
        return;
    }
    const auto kind = static_cast<TComparisonColumn>(column);
    const int rows = table->rowCount();
    keys_.reserve(static_cast<std::size_t>(rows));
    if (kind == TComparisonColumn::Race || kind == TComparisonColumn::Class) {
        // A name's key is its place among the names, taken once per name.
        const bool race = kind == TComparisonColumn::Race;
        // The name lists are built from the same race and class vectors as the rows' indexes, so a
        // row's race or class index picks its rank directly.
        const std::vector<qint64> ranks = NameRanks(race ? table->RaceNames() : table->ClassNames());
        for (int row = 0; row < rows; ++row) {
            const TComparisonRow& r = table->Comparison().Rows[static_cast<std::size_t>(row)];
            keys_.push_back({true, ranks[static_cast<std::size_t>(race ? r.Race : r.Class)]});
        }
        return;
    }
    for (int row = 0; row < rows; ++row) {
        keys_.push_back(table->Key(row, column));
    }
}

void TComparisonProxy::setSourceModel(QAbstractItemModel* model) {
    // Figures taken before a new plan belong to the old one.
    if (sourceModel() != nullptr) {
        // Handlers on the old model would otherwise clear or collect keys while this proxy sorts
        // the new one.
        disconnect(sourceModel(), nullptr, this, nullptr);
    }
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // Cleared before the rows change, so keys from the old rows are never read against the
            // new ones.
            keys_.clear();
            keysColumn_ = -1;
        });
        // Before the proxy sorts the new rows again (its own handler comes
        // after this one): the keys of the new rows, once each.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            // A sortColumn of -1 means unsorted, and then no keys are needed.
            if (sortColumn() >= 0) {
                TakeKeys(sortColumn());
            }
        });
    }
    QSortFilterProxyModel::setSourceModel(model);
}

const TComparisonTableModel* TComparisonProxy::Table() const {
    // The source model must be a TComparisonTableModel, since this cast does not check.
    return static_cast<const TComparisonTableModel*>(sourceModel());
}

bool TComparisonProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const TComparisonTableModel* table = Table();
    const int column = left.column();
    const auto kind = static_cast<TComparisonColumn>(column);
    // Keys are used only when they belong to this column and there is exactly one per current row.
    const bool taken = column == keysColumn_ && keys_.size() == static_cast<std::size_t>(table->rowCount());
    if (!taken && (kind == TComparisonColumn::Race || kind == TComparisonColumn::Class)) {
        const QString a = kind == TComparisonColumn::Race ? table->RaceName(left.row()) : table->ClassName(left.row());
        const QString b =
            kind == TComparisonColumn::Race ? table->RaceName(right.row()) : table->ClassName(right.row());
        // Without keys, names are compared by locale collation, and equal names fall back to data
        // order.
        const int order = QString::localeAwareCompare(a, b);
        if (order != 0) {
            return order < 0;
        }
        return left.row() < right.row();
    }
    // Keys are taken for every sort this proxy starts or follows; a sort
    // without them compares the rows' own figures.
    const TComparisonTableModel::TKey a =
        taken ? keys_[static_cast<std::size_t>(left.row())] : table->Key(left.row(), column);
    const TComparisonTableModel::TKey b =
        taken ? keys_[static_cast<std::size_t>(right.row())] : table->Key(right.row(), column);
    if (a.HasValue != b.HasValue) {
        // A goal out of reach goes last whichever way the column sorts;
        // elsewhere no value sorts below every number.
        if (TComparisonTableModel::IsGoalColumn(column)) {
            // In descending order the view reverses what lessThan returns, so there the missing
            // value has to count as the smaller one to end up last.
            return sortOrder() == Qt::AscendingOrder ? !b.HasValue : !a.HasValue;
        }
        // In any other column, a missing value sorts below every number.
        return !a.HasValue;
    }
    if (a.Value != b.Value) {
        return a.Value < b.Value;
    }
    return left.row() < right.row();  // equal figures keep data order
}

bool TComparisonProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // An empty filter accepts every row; otherwise a row passes when its race or its class name
    // contains the text, in any case.
    if (filter_.isEmpty()) {
        return true;
    }
    const TComparisonTableModel* table = Table();
    return table->RaceName(sourceRow).contains(filter_, Qt::CaseInsensitive) ||
           table->ClassName(sourceRow).contains(filter_, Qt::CaseInsensitive);
}

}  // namespace expcalc
