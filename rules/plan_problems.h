#pragma once
// What is wrong with a plan's figures, said in words a player reads: values
// outside the race's range, points overspent, a level beyond the chart.

#include <array>
#include <string>

#include "data/attribute_rows.h"
#include "rules/character_plan.h"

namespace expcalc {

// Each entry is empty where nothing is wrong.
struct TPlanProblems {
    std::array<std::string, kAttributeRows> Attributes;  // the row's Current value
    std::string Remaining;                               // "CP's Remaining"
    std::string LevelRequired;                           // "Level Required"

    bool operator==(const TPlanProblems&) const = default;
};

// Nothing is wrong without a plan.
TPlanProblems PlanProblems(const TPlanSnapshot& snapshot);

}  // namespace expcalc
