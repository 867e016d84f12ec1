#pragma once
// Plans side by side: up to six pinned plans, each a column of every figure
// the calculator shows of it, the differences from the first column marked
// with their signed amount, in words for a screen reader, and in a colour
// taken from the palette. Pins are kept across sessions.

#include <QList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/compare_host.h"
#include "data/plan_file.h"
#include "rules/character_plan.h"

class QTableWidget;
class QPushButton;

namespace expcalc {

// One pinned plan as it stands against the data on show.
struct TPinnedFigures {
    TPlanFile Plan;
    // The pin's heading: its file's name, or the race and class of a plan
    // pinned from the calculator; a number follows a heading seen before.
    QString Name;
    std::optional<TPlanSelection> Selection;  // none: its race or class is not in the data
    // The selection is of the plan's own data (the folder it records), not
    // of the data on show.
    QString OwnDataFolder;
    TPlanFigures Figures;
    std::optional<std::int64_t> ExperienceAtLevelRequired;
    QString Problem;  // why there is no selection, in words
};

// Why a plan's race or class is not among these records, in words ("the
// data on show hold one class "Twin"; the plan is of the second of that
// name"); empty when both are there.
QString NotInDataWords(const TPlanFile& plan, const std::vector<TRaceData>& races,
                       const std::vector<TClassData>& classes);

class TPinnedPlans : public QWidget {
    Q_OBJECT

public:
    // The races and classes, the way to apply a plan and where pins are
    // kept come from the program.
    TPinnedPlans(const TCompareHost& host, QWidget* parent);

    // Why the plan was not pinned (six are pinned already, it is too large
    // to keep, the settings cannot take it), or an empty text when it was.
    // A note that would pass a pin's size is left out of the pin, and the
    // pin's note says so.
    // `name` heads its column (empty: its race and class); the data of a
    // plan whose race or class the data on show lack are looked for where
    // the plan records them, relative to `path` when it came from a file.
    QString Pin(const TPlanFile& plan, const QString& name = {}, const QString& path = {});
    void Remove(int column);
    void MoveFirst(int column);
    void ApplyToCalculator(int column);

    const QList<TPlanFile>& Plans() const { return plans_; }
    // The pinned plans costed against the data on show.
    std::vector<TPinnedFigures> Figures() const;
    QTableWidget* Table() const { return table_; }

    // The column a command acts on: the current cell's.
    int CurrentColumn() const;

signals:
    void pinsChanged();

public slots:
    void Refresh();

private:
    // Why the pins were not kept; empty when they were.
    QString Save() const;
    void Load();
    // The plan's own data when the data on show lack its race or class.
    void FindOwnData(int pin, const QString& path);

    // What a pin holds beside its plan.
    struct TPinExtra {
        QString Name;
        QString Folder;  // where its own data were found
        std::shared_ptr<const TDataFolder> Data;
        QString NotFound;  // why they were not, as the end of a sentence
    };

    std::function<const std::vector<TRaceData>&()> races_;
    std::function<const std::vector<TClassData>&()> classes_;
    std::function<void(const TPlanSelection&)> apply_;
    std::function<QStringList()> readPins_;
    std::function<QString(const QStringList&)> keepPins_;
    std::function<TPlanDataSearch(const TPlanFile&, const QString&)> planData_;
    std::function<void(const QString&)> report_;
    QList<TPlanFile> plans_;
    std::vector<TPinExtra> extras_;  // one per plan
    QTableWidget* table_;
    QPushButton* remove_;
    QPushButton* moveFirst_;
    QPushButton* applyButton_;
};

// "+12", "-3,500" (the calculator's formatter), "" for no difference; and
// the same in words, "12 more", "3,500 less".
QString SignedDifference(std::int64_t difference);
QString DifferenceWords(std::int64_t difference);

}  // namespace expcalc
