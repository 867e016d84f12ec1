#pragma once
// The stages of a levelling route as a table: one row per stage with its
// level, six values (changed ones marked), the CP figures, the Info figures
// and its problems in words.

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "rules/route.h"

namespace expcalc {

class TRouteTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The columns in order; the six attribute columns follow Level.
    enum TColumn : int {
        kLevelColumn = 0,
        kFirstValueColumn = 1,
        kUsedColumn = kFirstValueColumn + static_cast<int>(kAttributeRows),
        kAvailableColumn,
        kRemainingColumn,
        kLevelRequiredColumn,
        kHPLowColumn,
        kHPHighColumn,
        kHPAverageColumn,
        kManaKaiColumn,
        kRegenerationColumn,
        kEncumbranceColumn,
        kLightColumn,
        kMediumColumn,
        kHeavyColumn,
        kProblemsColumn,
        kColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The stages of `route` for `race` and `cls` (copied); `lastWords` join
    // the last stage's problems. No race or class clears the table.
    void Show(const TRaceData* race, const TClassData* cls, const TRoute& route,
              const std::vector<std::string>& lastWords);

    const std::vector<TStageFigures>& Stages() const { return stages_; }
    const TRoute& Route() const { return route_; }
    // Whether the table shows these already.
    bool Shows(const TRaceData* race, const TClassData* cls, const TRoute& route) const;
    const TRaceData* Race() const { return race_ ? &*race_ : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a level or a value is announced, not made: the route is
    // changed as one undo step by whoever listens.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void stageChanged(int row, const TRouteStage& stage);

private:
    std::optional<TRaceData> race_;
    std::optional<TClassData> class_;
    TRoute route_;
    std::vector<TStageFigures> stages_;
};

}  // namespace expcalc
