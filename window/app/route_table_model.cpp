/*
 * Serves a route's stages to Qt views as a table, one row per stage. Show copies the race, class
 * and route and works out every stage's figures up front inside a model reset, so data() only
 * reads stored figures. Figure maps a column to the one number it shows, with attribute columns
 * indexed from kFirstValueColumn. setData checks the typed number and builds a changed
 * TRouteStage, but leaves route_ as it is. The change goes out through stageChanged, and the table
 * shows it only after Show is called again.
 */
#include "app/route_table_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <limits>

#include "controls/problem_colours.h"

namespace expcalc {

namespace {

QString Words(const std::vector<std::string>& problems) {
    return QString::fromStdString(ProblemsLine(problems));
}

// Columns with no number, such as Problems, give 0; data() answers the Problems column with words
// before reaching here.
std::int64_t Figure(const TStageFigures& stage, int column) {
    const TPlanFigures& figures = stage.Figures;
    if (column >= TRouteTableModel::kFirstValueColumn && column < TRouteTableModel::kUsedColumn) {
        return figures.Attributes[static_cast<std::size_t>(column - TRouteTableModel::kFirstValueColumn)].Value.Value;
    }
    switch (column) {
        case TRouteTableModel::kLevelColumn: return figures.Level;
        case TRouteTableModel::kUsedColumn: return figures.CP.UsedTotal;
        case TRouteTableModel::kAvailableColumn: return figures.CP.Available;
        case TRouteTableModel::kRemainingColumn: return figures.CP.Remaining;
        case TRouteTableModel::kLevelRequiredColumn: return figures.CP.LevelRequired;
        case TRouteTableModel::kHPLowColumn: return figures.Info.HPLow;
        case TRouteTableModel::kHPHighColumn: return figures.Info.HPHigh;
        case TRouteTableModel::kHPAverageColumn: return figures.Info.HPAverage;
        case TRouteTableModel::kManaKaiColumn: return figures.Info.ManaKai;
        case TRouteTableModel::kRegenerationColumn: return figures.Info.ManaRegen;
        case TRouteTableModel::kEncumbranceColumn: return figures.Info.Encumbrance.Total;
        case TRouteTableModel::kLightColumn: return figures.Info.Encumbrance.Light;
        case TRouteTableModel::kMediumColumn: return figures.Info.Encumbrance.Medium;
        case TRouteTableModel::kHeavyColumn: return figures.Info.Encumbrance.Heavy;
        default: return 0;
    }
}

}  // namespace

// Everything is cleared first inside the reset, so a null race or class leaves a table with no
// rows, and Race() then gives null.
void TRouteTableModel::Show(const TRaceData* race, const TClassData* cls, const TRoute& route,
                            const std::vector<std::string>& lastWords) {
    beginResetModel();
    race_.reset();
    class_.reset();
    route_.clear();
    stages_.clear();
    if (race != nullptr && cls != nullptr) {
        race_ = *race;
        class_ = *cls;
        route_ = route;
        stages_ = RouteFigures(*race, *cls, route, lastWords);
    }
    endResetModel();
}

// A null race or class matches only an empty table; otherwise all three must equal what Show
// copied, so a caller can skip a repeated Show and its model reset.
bool TRouteTableModel::Shows(const TRaceData* race, const TClassData* cls, const TRoute& route) const {
    if (race == nullptr || cls == nullptr) {
        return !race_ && !class_;
    }
    return race_ == *race && class_ == *cls && route_ == route;
}

int TRouteTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(stages_.size());
}

int TRouteTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TRouteTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TStageFigures& stage = stages_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const bool valueColumn = column >= kFirstValueColumn && column < kUsedColumn;
    // Only the six value columns can be marked as changed; `Changed` is indexed like the stage's
    // attributes.
    const bool changed = valueColumn && stage.Changed[static_cast<std::size_t>(column - kFirstValueColumn)];
    const bool problem = !stage.Problems.empty();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // EditRole gives the same text as the display, so an editor opens with the number
            // shown.
            if (column == kProblemsColumn) {
                return Words(stage.Problems);
            }
            return QString::number(Figure(stage, column));
        case Qt::TextAlignmentRole:
            return column == kProblemsColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (changed) {
                QFont font = QApplication::font();
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::BackgroundRole:
            // A stage with problems tints its whole row; its text colour changes only in the
            // Problems column, chosen against that same tint.
            return problem ? QVariant(ProblemBackground(QApplication::palette().color(QPalette::Base))) : QVariant();
        case Qt::ForegroundRole:
            return problem && column == kProblemsColumn
                       ? QVariant(ProblemText(ProblemBackground(QApplication::palette().color(QPalette::Base))))
                       : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            // A changed value in a stage with problems gives the changed sentence followed by the
            // problems; a cell with neither gives no tooltip.
            QString words = changed ? QStringLiteral("Changed since the stage before. ") : QString();
            if (problem) {
                words += Words(stage.Problems);
            }
            return words.isEmpty() ? QVariant() : QVariant(words);
        }
        default: return {};
    }
}

QVariant TRouteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1, while stages_ is indexed from 0.
        return QString::number(section + 1);
    }
    if (section >= kFirstValueColumn && section < kUsedColumn) {
        // The attribute headers come from kAttributeRowInfo in the same order as the stage's
        // attributes.
        return QString::fromLatin1(kAttributeRowInfo[static_cast<std::size_t>(section - kFirstValueColumn)].Key);
    }
    switch (section) {
        case kLevelColumn: return QStringLiteral("Level");
        case kUsedColumn: return QStringLiteral("Used");
        case kAvailableColumn: return QStringLiteral("Available");
        case kRemainingColumn: return QStringLiteral("Remaining");
        case kLevelRequiredColumn: return QStringLiteral("Level Required");
        case kHPLowColumn: return QStringLiteral("HP low");
        case kHPHighColumn: return QStringLiteral("HP high");
        case kHPAverageColumn: return QStringLiteral("HP average");
        case kManaKaiColumn: return QStringLiteral("Mana/Kai");
        case kRegenerationColumn: return QStringLiteral("Regeneration");
        case kEncumbranceColumn: return QStringLiteral("Encumbrance");
        case kLightColumn: return QStringLiteral("Light");
        case kMediumColumn: return QStringLiteral("Medium");
        case kHeavyColumn: return QStringLiteral("Heavy");
        case kProblemsColumn: return QStringLiteral("Problems");
        default: return {};
    }
}

Qt::ItemFlags TRouteTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the level and the six value columns, which all come before kUsedColumn, are editable;
    // the figures worked out from them are not.
    if (index.isValid() && index.column() < kUsedColumn) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool TRouteTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // With no race shown there is no range to check values against, so nothing can be edited.
    if (role != Qt::EditRole || !index.isValid() || index.column() >= kUsedColumn || !race_) {
        return false;
    }
    bool whole = false;
    const qlonglong number = value.toLongLong(&whole);
    // Text such as "12.5" or "abc" fails the conversion, and 3000000000 is rejected here rather
    // than wrapping in the cast to int32.
    if (!whole || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    TRouteStage stage = route_.at(static_cast<std::size_t>(index.row()));
    const auto typed = static_cast<std::int32_t>(number);
    if (index.column() == kLevelColumn) {
        // Levels outside 1 to kLastLevel are refused outright instead of being brought into range.
        if (typed < 1 || typed > kLastLevel) {
            return false;
        }
        stage.Level = typed;
    } else {
        const auto row = static_cast<std::size_t>(index.column() - kFirstValueColumn);
        const TAttributeRange range = AttributeRange(*race_, row);
        // As typed into the calculator: the arrows go on from the value as
        // far as the range goes, or stay where they were.
        const std::int32_t inside = BroughtIntoRange(range, typed);
        // The typed number is stored as the value either way. The position becomes
        // BroughtIntoRange's result only when that result fits in int16 and the range is not empty
        // and contains it. Otherwise the stage keeps its old position.
        const bool fits = inside == static_cast<std::int16_t>(inside) && (range.IsEmpty() || range.Contains(inside));
        stage.Attributes[row] = {
            typed, fits && !range.IsEmpty() ? static_cast<std::int16_t>(inside) : stage.Attributes[row].Position};
    }
    // Retyping the same number changes nothing, so no signal is sent and no empty undo step can
    // follow.
    if (stage == route_.at(static_cast<std::size_t>(index.row()))) {
        return false;
    }
    // The whole new stage goes out with its row; the table keeps showing the old one until Show is
    // called with the changed route.
    emit stageChanged(index.row(), stage);
    return true;
}

}  // namespace expcalc
