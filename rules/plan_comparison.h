#pragma once
// One plan costed with every race and every class of the loaded data: for
// each pair, the figures the calculator shows after choosing that race and
// that class with the plan on show. Plain values; the window and the
// command line show them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/character_plan.h"

namespace expcalc {

// One row: a race and a class, in data order (races outer, classes inner).
struct TComparisonRow {
    std::int32_t Race = 0;  // index into the races
    std::int32_t Class = 0;
    std::int32_t ClassPercent = 0;
    std::int32_t TotalPercent = 0;
    std::int32_t ChartAdjust = 0;
    // The chart's amount at the plan's level and at "Level Required"; none
    // where the level lies beyond the chart.
    std::optional<std::int64_t> ExperienceAtLevel;
    std::optional<std::int64_t> ExperienceAtLevelRequired;
    TInfoFigures Info;
};

// What one race does to the plan, whatever the class.
struct TComparisonRace {
    TAttributeValues Values{};  // after the race choice
    TPlanFigures Figures;       // all that the race, the level and the values decide
    std::uint8_t Moved = 0;     // bit `row` set: the race choice moved that value
};

struct TPlanComparison {
    TCharacterPlan Plan;  // the plan costed; Race and Class point into the data
    std::vector<TComparisonRace> Races;
    std::vector<TComparisonRow> Rows;

    // Everything the calculator shows for a row, as one value.
    TPlanFigures Figures(std::size_t row) const;
    // The plan the calculator shows after choosing the row's race and class.
    TPlanSelection Selection(std::size_t row) const;
    // The values the race choice of a row moved, as "STR 95>80;AGL 35>50";
    // empty when none moved.
    std::string MovedText(std::size_t row) const;
    bool HasMoves(std::size_t row) const { return Races[static_cast<std::size_t>(Rows[row].Race)].Moved != 0; }
};

// The plan's race is the one the race choices start from; without one (no
// data on show) there are no rows.
TPlanComparison ComparePlan(const TCharacterPlan& plan, const std::vector<TRaceData>& races,
                            const std::vector<TClassData>& classes);

// The comparison as CSV: a heading, then one line per row in data order;
// plain integers, an empty field where there is no value, lines ending in
// CR LF as the chart's CSV does.
std::string ComparisonCsv(const TPlanComparison& comparison, const std::vector<TRaceData>& races,
                          const std::vector<TClassData>& classes);

}  // namespace expcalc
