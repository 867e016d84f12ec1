#include "rules/plan_problems.h"

#include "data/display_text.h"
#include "rules/experience.h"

namespace expcalc {

namespace {

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

// The range is the one the arrows hold (16 bits), which is also what the
// value is held against.
std::string AttributeProblem(const std::string& race, const TAttributeFigures& attribute) {
    const TAttributeRange& range = attribute.Range;
    if (range.IsEmpty()) {
        return race + "'s base " + Number(range.Min) + " lies above its maximum " + Number(range.Max) +
               ": the arrows take no value";
    }
    const std::string arrows = "the arrows step from " + Number(attribute.Value.Position);
    switch (attribute.Standing) {
        case TRangeStanding::AboveMax:
            return "Above " + race + "'s maximum " + Number(range.Max) + ": costed as typed, " + arrows;
        case TRangeStanding::BelowBase:
            return "Below " + race + "'s base " + Number(range.Min) + ": costs nothing, " + arrows;
        case TRangeStanding::Inside: break;
    }
    return {};
}

}  // namespace

TPlanProblems PlanProblems(const TPlanSnapshot& snapshot) {
    TPlanProblems problems;
    if (!snapshot.HasPlan) {
        return problems;
    }
    const TPlanFigures& figures = snapshot.Figures;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // The name as the race list shows it: on one line, marks for what cannot be seen.
        problems.Attributes[row] = AttributeProblem(DisplayName(snapshot.RaceName), figures.Attributes[row]);
    }
    if (figures.CP.Remaining < 0) {
        problems.Remaining = "CP's Remaining is negative: the plan needs level " + Number(figures.CP.LevelRequired);
    }
    if (figures.CP.LevelRequired > kLastLevel) {
        problems.LevelRequired =
            "Level Required " + Number(figures.CP.LevelRequired) + " lies beyond the last level " + Number(kLastLevel);
    }
    return problems;
}

}  // namespace expcalc
