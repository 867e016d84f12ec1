#pragma once
// Goals: the player names minimums of attributes and figures, and the
// solver finds the cheapest attribute values that meet them, the level at
// which the race's CP pay for those values, and, when asked, how far the CP
// left at a fixed level raise one figure. Every figure comes from the rules
// functions of the calculator; nothing is computed a second way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/attribute_rows.h"
#include "data/records.h"
#include "rules/character_plan.h"

namespace expcalc {

// What a minimum can name: the six attributes in row order, then the
// figures of the Info page.
enum class TGoalFigure : std::uint8_t {
    Str,
    Int,
    Wil,
    Agl,
    Hea,
    Cha,
    HPLow,
    HPHigh,
    HPAverage,
    ManaKai,
    Regeneration,
    Encumbrance,
    Light,
    Medium,
    Heavy,
};
inline constexpr std::size_t kGoalFigures = 15;

// "STR" ... "CHA", "hp_low" ... "heavy": the names goals are written with.
std::string_view GoalFigureName(TGoalFigure figure);
std::optional<TGoalFigure> GoalFigureNamed(std::string_view name);
// Every name, ", " between them.
std::string GoalFigureNames();

// A figure of a plan as the calculator shows it.
std::int64_t GoalFigureOf(TGoalFigure figure, const TPlanFigures& figures);

struct TGoalMinimum {
    TGoalFigure Figure = TGoalFigure::Str;
    std::int64_t Value = 0;

    bool operator==(const TGoalMinimum&) const = default;
};

struct TGoal {
    std::vector<TGoalMinimum> Minimums;  // in the order written
    std::int32_t Level = 0;              // 0: the lowest level that reaches the goal
    std::optional<TGoalFigure> Raise;    // with a Level: raised as far as the CP left go

    bool operator==(const TGoal&) const = default;
};

// A goal from its text, terms separated by commas: "NAME>=INTEGER",
// "level=N", "max=NAME". On a fault Error names the term and Goal is empty.
struct TGoalRead {
    TGoal Goal;
    std::string Error;
};
TGoalRead ReadGoal(std::string_view text);
// The text ReadGoal reads back to the same goal.
std::string GoalText(const TGoal& goal);

// Why a goal is out of reach.
enum class TGoalMiss : std::uint8_t {
    None,     // reached
    CP,       // some level leaves every minimum possible, none has the CP for it
    Minimum,  // a minimum cannot be met at the last level looked at
};

struct TGoalAnswer {
    TGoalMiss Miss = TGoalMiss::None;
    bool Reached() const { return Miss == TGoalMiss::None; }
    std::int32_t Level = 0;
    TAttributeValues Values{};
    TPlanFigures Figures;  // every figure of the plan at Level, the experience included
    // Unreached: the index of the first minimum that cannot be met
    // (TGoalMiss::Minimum), and the reason in words.
    std::size_t Minimum = 0;
    std::string Reason;
};

// The code of a miss as the command line prints it: "" when reached, "cp",
// or the name of the minimum that cannot be met.
std::string GoalMissCode(const TGoal& goal, TGoalMiss miss, std::size_t minimum);

TGoalAnswer SolveGoal(const TGoal& goal, const TRaceData& race, const TClassData& cls);

// One race and class of the whole table, without words and with just the
// figures the table shows.
struct TGoalRow {
    std::int32_t Race = 0;
    std::int32_t Class = 0;
    TGoalMiss Miss = TGoalMiss::None;
    std::uint32_t Minimum = 0;
    std::int32_t Level = 0;
    std::int64_t Experience = 0;
    std::array<std::int16_t, kAttributeRows> Values{};
    std::int32_t CPUsed = 0;
    std::int32_t CPAvailable = 0;
    TInfoFigures Info;
};

// Every race and class in data order (races outer, classes inner). What
// depends only on the class or only on the race is worked out once for it.
std::vector<TGoalRow> SolveGoalTable(const TGoal& goal, const std::vector<TRaceData>& races,
                                     const std::vector<TClassData>& classes);

// The table as CSV, lines ending in CR LF: the heading
// race,class,level,experience,STR,INT,WIL,AGL,HEA,CHA,cp_used,cp_available,
// hp_low,hp_high,hp_average,mana_kai,regeneration,encumbrance,unreachable
// then one line per row.
std::string GoalCsv(const TGoal& goal, const std::vector<TGoalRow>& rows, const std::vector<TRaceData>& races,
                    const std::vector<TClassData>& classes);

}  // namespace expcalc
