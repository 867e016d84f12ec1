#pragma once
// A levelling route: the plan of a character's road rather than of its end.
// A route is an ordered list of stages, each a level and six values; each
// stage has the figures the calculator shows for it and its problems in
// words. Filling a route spends the CP of each level toward target values
// by a fixed rule, so that every reader of the rule gets the same stages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/attribute_rows.h"
#include "data/plan_file.h"
#include "rules/character_plan.h"
#include "rules/plan_resolve.h"

namespace expcalc {

// The most stages a route holds: one per level.
inline constexpr std::size_t kMaxRouteStages = kPlanMaxStages;

struct TRouteStage {
    std::int32_t Level = 1;
    TAttributeValues Attributes{};

    bool operator==(const TRouteStage&) const = default;
};
// Levels strictly rising from stage to stage (RouteOrderFault).
using TRoute = std::vector<TRouteStage>;

// What is wrong with the stages' levels, as StageOrderFault says it.
std::string RouteOrderFault(const TRoute& route);

// One stage as the calculator shows it, and what is wrong with it.
struct TStageFigures {
    TPlanFigures Figures;  // PlanFigures of the race, class, level and values
    // The rows whose value differs from the stage before (all false for the
    // first stage).
    std::array<bool, kAttributeRows> Changed{};
    // In words, each a sentence without the full stop: CP short, a value
    // outside the race's range, a value lower than at the stage before (a
    // notice), a level out of order.
    std::vector<std::string> Problems;

    bool operator==(const TStageFigures&) const = default;
};

// The figures of every stage. `extraLastWords` are added to the last
// stage's problems (what a fill did not reach).
std::vector<TStageFigures> RouteFigures(const TRaceData& race, const TClassData& cls, const TRoute& route,
                                        const std::vector<std::string>& extraLastWords = {});

// A stage's problems as one line ("; " between them).
std::string ProblemsLine(const std::vector<std::string>& problems);

// The stages as comma-separated values (RFC 4180, lines ending in CR LF):
// the heading, then one line per stage, "stage" counted from 1, plain
// integers, the problems as one field.
std::string RouteCsv(const std::vector<TStageFigures>& stages);

// One level along a route: the experience it needs and the Info figures of
// the values the route has at that level.
struct TLevelAlongRoute {
    std::int32_t Level = 1;
    std::int64_t Experience = 0;
    TInfoFigures Info;

    bool operator==(const TLevelAlongRoute&) const = default;
};

// Levels 1 to kLastLevel along `route`: at each level the values of the
// last stage at or below it (below the first stage, the first stage's), so
// that each figure steps where a stage begins. Empty for an empty route.
std::vector<TLevelAlongRoute> FiguresAlongRoute(const TRaceData& race, const TClassData& cls, const TRoute& route);

// --- Filling a route -----------------------------------------------------------------

enum class TFillOrder {
    // Each level, the row whose next point costs least (ties: the earlier
    // row), as long as the CP of the level last.
    Cheapest,
    // One row after another, each to its target, in the order given.
    InOrder,
};

struct TRouteFill {
    TRoute Stages;
    // Targets not reached by the last level, one sentence each
    // ("STR 120 not reached by level 200: 45 CP short").
    std::vector<std::string> Unreached;

    bool operator==(const TRouteFill&) const = default;
};

// The route from the race's starting values at level 1 toward `targets`:
// a target at or below its starting value is taken at level 1; the others
// are raised point by point. At each level L from 1, points are bought while
// the total used stays within CPAvailableAt(race, L): by `order` Cheapest,
// the row whose next point costs least; by InOrder, the rows of `rows` one
// after another (the rows it leaves out follow in row order, a row named
// twice counts where it is first named). A stage is recorded at level 1 and
// at every later level where a value changed; targets not reached by the
// last level leave a stage there and the words in Unreached.
TRouteFill FillRoute(const TRaceData& race, const TAttributeValues& targets, TFillOrder order,
                     const std::vector<std::size_t>& rows = {});

// The row given by its short name ("STR", "hea"); -1 when none has it.
int AttributeRowOfKey(const std::string& key);

// --- A route in a plan file --------------------------------------------------------------

struct TResolvedRoute {
    TRoute Stages;          // never empty
    std::size_t Shown = 0;  // the stage the plan's own level and values are
};

// The route a plan file holds, against its race: its stages, or the plan
// itself as the one stage. Values are taken as ResolvePlan takes them; a
// fault names the stage ("Stage 2: STR 130 lies outside ...").
TResolvedRoute ResolveRoute(const TPlanFile& plan, const TRaceData& race, TRangeCheck check);

// The plan file keeps the route's stages (none for a route of one stage).
void KeepStages(TPlanFile& plan, const TRoute& route);

// The first stage's value that lies outside its race's range, in words
// naming the stage; empty when every value fits.
std::string StageOutsideRange(const TRoute& route, const TRaceData& race);

// --- Keeping a route in order ----------------------------------------------------------

// `stage` put at its place by level in `route`, replacing the stage at
// `index` (or added when index is route.size()). A stage of the same level
// gives way to it. Returns the stage's index in the route that results.
std::size_t PlaceStage(TRoute& route, std::size_t index, const TRouteStage& stage);

}  // namespace expcalc
