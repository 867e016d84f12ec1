/*
 * Builds, checks and prints routes, each a list of stages that pairs a level with attribute
 * values. FillRoute grows a route from the race's starting values toward targets, buying one point
 * at a time with the CP each level allows, and records a stage whenever the values change.
 * RouteFigures costs every stage with PlanFigures and collects its problems, and RouteCsv writes
 * the result out. FiguresAlongRoute spreads the stages over every chart level. ResolveRoute,
 * KeepStages and PlaceStage move stages between a plan file and a route and keep them ordered by
 * level.
 */
#include "rules/route.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "rules/chart_csv.h"
#include "rules/plan_resolve.h"

namespace expcalc {

namespace {

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Stages are counted from 1 in words, so index 0 reads "stage 1".
std::string StageWords(std::size_t index) {
    return "stage " + Number(static_cast<std::int64_t>(index) + 1);
}

std::string CapitalStageWords(std::size_t index) {
    return "Stage " + Number(static_cast<std::int64_t>(index) + 1);
}

// The arrows of a value a route brings a row to: at the value as far as
// the range goes, within the 16 bits they hold.
std::int16_t PositionOf(const TAttributeRange& range, std::int32_t value) {
    const std::int32_t inside = BroughtIntoRange(range, value);
    // The clamp stops the 16-bit cast from wrapping: a value brought to 40000 becomes 32767.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(inside, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// What one more point of `row` costs at `value`.
std::int64_t NextPointCost(const TRaceData& race, std::size_t row, std::int32_t value) {
    // Cumulative costs are subtracted, the cost up to value+1 less the cost up to value. Both are
    // widened first, so the subtraction itself cannot overflow.
    return std::int64_t{AttributeCPUsed(race, row, value + 1)} - AttributeCPUsed(race, row, value);
}

// The filling itself, on plain values; the stages take positions after.
class TFiller {
public:
    // Each row starts at the race's starting value, or at its target when that is lower. used_
    // begins with what those values already cost, so Buy weighs every new point against the
    // level's total CP.
    TFiller(const TRaceData& race, const TAttributeValues& targets) : race_(race) {
        const TAttributeValues start = StartingValues(race);
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            target_[row] = targets[row].Value;
            // At or below the start: taken at once.
            value_[row] = std::min(start[row].Value, target_[row]);
            used_ += AttributeCPUsed(race, row, value_[row]);
        }
    }

    bool Reached(std::size_t row) const { return value_[row] >= target_[row]; }
    bool AllReached() const {
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            if (!Reached(row)) {
                return false;
            }
        }
        return true;
    }

    // Buys the next point of `row` when it fits the CP of the level.
    bool Buy(std::size_t row, std::int64_t available) {
        const std::int64_t cost = NextPointCost(race_, row, value_[row]);
        // A cost past what 32 bits hold wraps below zero: such a point is
        // never affordable, which also bounds the filling.
        if (cost < 0 || used_ + cost > available) {
            return false;
        }
        used_ += cost;
        ++value_[row];
        return true;
    }

    const std::array<std::int32_t, kAttributeRows>& Values() const { return value_; }
    std::int32_t Target(std::size_t row) const { return target_[row]; }
    std::int64_t Used() const { return used_; }

private:
    // The race is held by reference, so the filler must not outlive the race it was given.
    const TRaceData& race_;
    std::array<std::int32_t, kAttributeRows> target_{};
    std::array<std::int32_t, kAttributeRows> value_{};
    std::int64_t used_ = 0;
};

// The unreached row whose next point costs least; the earlier row on a tie.
std::size_t CheapestRow(const TRaceData& race, const TFiller& filler) {
    // kAttributeRows stands for "none": it is returned once every row is reached, and FillRoute
    // stops buying on it.
    std::size_t best = kAttributeRows;
    std::int64_t bestCost = 0;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (filler.Reached(row)) {
            continue;
        }
        const std::int64_t cost = NextPointCost(race, row, filler.Values()[row]);
        if (best == kAttributeRows || cost < bestCost) {
            best = row;
            bestCost = cost;
        }
    }
    return best;
}

// The rows named first, each once, then the others in row order.
std::vector<std::size_t> RowSequence(const std::vector<std::size_t>& named) {
    // Rows past the last one and repeats are dropped. Named {3, 0, 3, 99} gives 3, 0, then 1, 2, 4
    // and onward.
    std::vector<std::size_t> sequence;
    for (std::size_t row : named) {
        if (row < kAttributeRows && std::find(sequence.begin(), sequence.end(), row) == sequence.end()) {
            sequence.push_back(row);
        }
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (std::find(sequence.begin(), sequence.end(), row) == sequence.end()) {
            sequence.push_back(row);
        }
    }
    return sequence;
}

}  // namespace

std::string RouteOrderFault(const TRoute& route) {
    std::vector<std::int32_t> levels;
    levels.reserve(route.size());
    for (const TRouteStage& stage : route) {
        levels.push_back(stage.Level);
    }
    // Only the stage levels are passed on, and StageOrderFault decides what counts as wrong.
    return StageOrderFault(levels);
}

std::vector<TStageFigures> RouteFigures(const TRaceData& race, const TClassData& cls, const TRoute& route,
                                        const std::vector<std::string>& extraLastWords) {
    std::vector<TStageFigures> stages;
    stages.reserve(route.size());
    for (std::size_t index = 0; index < route.size(); ++index) {
        const TRouteStage& stage = route[index];
        TStageFigures figures;
        // Each stage is costed on its own, as if it were the whole plan at its level.
        figures.Figures = PlanFigures(TCharacterPlan{&race, &cls, stage.Level, stage.Attributes});
        const TCPFigures& cp = figures.Figures.CP;
        if (cp.Remaining < 0) {
            // Remaining is widened before negating, so even the lowest 32-bit value prints as a
            // positive shortfall.
            figures.Problems.push_back(Number(-std::int64_t{cp.Remaining}) + " CP short at level " +
                                       Number(stage.Level));
        }
        // The snapshot is built only so ValueOutsideRange can be reused; it reads the race name
        // and the figures' ranges.
        TPlanSnapshot snapshot;
        snapshot.HasPlan = true;
        snapshot.RaceName = race.Name;
        snapshot.Figures = figures.Figures;
        if (std::string outside = ValueOutsideRange(snapshot); !outside.empty()) {
            figures.Problems.push_back(std::move(outside));
        }
        if (index > 0) {
            const TRouteStage& before = route[index - 1];
            if (stage.Level <= before.Level) {
                figures.Problems.push_back("level " + Number(stage.Level) + " is not above " + StageWords(index - 1) +
                                           "'s level " + Number(before.Level));
            }
            for (std::size_t row = 0; row < kAttributeRows; ++row) {
                const std::int32_t was = before.Attributes[row].Value;
                const std::int32_t now = stage.Attributes[row].Value;
                // Changed is set only from the second stage on, since the first has no stage
                // before it to compare with.
                figures.Changed[row] = now != was;
                if (now < was) {
                    figures.Problems.push_back(std::string(kAttributeRowInfo[row].Key) + " " + Number(now) +
                                               " is lower than " + Number(was) + " at level " + Number(before.Level));
                }
            }
        }
        stages.push_back(std::move(figures));
    }
    // Extra words go to the last stage; with no stages they are dropped.
    if (!stages.empty()) {
        for (const std::string& words : extraLastWords) {
            stages.back().Problems.push_back(words);
        }
    }
    return stages;
}

std::string ProblemsLine(const std::vector<std::string>& problems) {
    std::string line;
    for (const std::string& problem : problems) {
        line += (line.empty() ? "" : "; ") + problem;
    }
    return line;
}

std::string RouteCsv(const std::vector<TStageFigures>& stages) {
    std::string csv =
        "stage,level,STR,INT,WIL,AGL,HEA,CHA,cp_used,cp_available,cp_remaining,level_required,hp_low,hp_high,"
        "hp_average,mana_kai,regeneration,encumbrance,problems\r\n";
    for (std::size_t index = 0; index < stages.size(); ++index) {
        const TPlanFigures& figures = stages[index].Figures;
        std::string line = Number(static_cast<std::int64_t>(index) + 1) + "," + Number(figures.Level);
        for (const TAttributeFigures& attribute : figures.Attributes) {
            line += "," + Number(attribute.Value.Value);
        }
        for (const std::int64_t figure :
             {std::int64_t{figures.CP.UsedTotal}, std::int64_t{figures.CP.Available},
              std::int64_t{figures.CP.Remaining}, std::int64_t{figures.CP.LevelRequired},
              std::int64_t{figures.Info.HPLow}, std::int64_t{figures.Info.HPHigh}, std::int64_t{figures.Info.HPAverage},
              std::int64_t{figures.Info.ManaKai}, std::int64_t{figures.Info.ManaRegen},
              std::int64_t{figures.Info.Encumbrance.Total}}) {
            line += "," + Number(figure);
        }
        // Problems are joined with "; " and passed through CsvField, because this is the one
        // free-text column.
        csv += line + "," + CsvField(ProblemsLine(stages[index].Problems)) + "\r\n";
    }
    return csv;
}

std::vector<TLevelAlongRoute> FiguresAlongRoute(const TRaceData& race, const TClassData& cls, const TRoute& route) {
    std::vector<TLevelAlongRoute> levels;
    if (route.empty()) {
        return levels;
    }
    const TChartRows chart = ChartRows(ChartAdjust(race, cls));
    levels.reserve(chart.size());
    std::size_t stage = 0;
    for (const TChartRow& row : chart) {
        // A chart level uses the last stage whose level is at most that level, and levels below
        // the first stage use the first. With stages at levels 1, 10 and 20, level 15 uses the
        // stage at 10. The index only moves forward, so the route must already be sorted by level.
        while (stage + 1 < route.size() && route[stage + 1].Level <= row.Level) {
            ++stage;
        }
        levels.push_back({row.Level, row.Experience, InfoFigures(race, cls, row.Level, route[stage].Attributes)});
    }
    return levels;
}

TRouteFill FillRoute(const TRaceData& race, const TAttributeValues& targets, TFillOrder order,
                     const std::vector<std::size_t>& rows) {
    TFiller filler(race, targets);
    const std::vector<std::size_t> sequence = RowSequence(rows);
    std::size_t current = 0;  // InOrder: the row of the sequence being raised
    TRouteFill fill;
    std::array<std::int32_t, kAttributeRows> recorded{};
    // At each level, points are bought until the next one no longer fits that level's CP. The
    // level's values are then recorded if needed.
    for (std::int32_t level = 1; level <= kLastLevel; ++level) {
        const std::int64_t available = CPAvailableAt(race, level);
        for (;;) {
            std::size_t row = kAttributeRows;
            if (order == TFillOrder::Cheapest) {
                row = CheapestRow(race, filler);
            } else {
                while (current < sequence.size() && filler.Reached(sequence[current])) {
                    ++current;
                }
                row = current < sequence.size() ? sequence[current] : kAttributeRows;
            }
            // A refused point ends buying for the level. Under InOrder, a refused row holds back
            // the later rows even when their points would fit.
            if (row == kAttributeRows || !filler.Buy(row, available)) {
                break;
            }
        }
        const bool last = level == kLastLevel || filler.AllReached();
        // A stage is kept at level 1, at any level where the values moved since the last stage
        // kept, and at the last level when targets remain unreached. The route therefore shows
        // where the filling ended.
        if (level == 1 || filler.Values() != recorded || (last && !filler.AllReached())) {
            TRouteStage stage{level, {}};
            for (std::size_t row = 0; row < kAttributeRows; ++row) {
                const std::int32_t value = filler.Values()[row];
                // A target reached keeps the arrows where the plan had them.
                stage.Attributes[row] = value == targets[row].Value
                                            ? targets[row]
                                            : TAttributeValue{value, PositionOf(AttributeRange(race, row), value)};
            }
            fill.Stages.push_back(stage);
            recorded = filler.Values();
        }
        if (filler.AllReached()) {
            return fill;
        }
    }
    // Each row's shortfall is measured against all the CP left at the last level, ignoring what
    // the other rows also need. A row needing 120 with 30 left reads "90 CP short".
    const std::int64_t remaining = std::int64_t{CPAvailableAt(race, kLastLevel)} - filler.Used();
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (filler.Reached(row)) {
            continue;
        }
        const std::int64_t needed = std::int64_t{AttributeCPUsed(race, row, filler.Target(row))} -
                                    AttributeCPUsed(race, row, filler.Values()[row]);
        fill.Unreached.push_back(std::string(kAttributeRowInfo[row].Key) + " " + Number(filler.Target(row)) +
                                 " not reached by level " + Number(kLastLevel) + ": " + Number(needed - remaining) +
                                 " CP short");
    }
    return fill;
}

int AttributeRowOfKey(const std::string& key) {
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const std::string name = kAttributeRowInfo[row].Key;
        // Lengths are compared first, then each character regardless of case, so a key that
        // differs only in case still finds its row.
        if (name.size() == key.size() && std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            })) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

TResolvedRoute ResolveRoute(const TPlanFile& plan, const TRaceData& race, TRangeCheck check) {
    TResolvedRoute route;
    // A plan without stages becomes a route of one stage, at the plan's own level and values.
    if (plan.Stages.empty()) {
        route.Stages.push_back({plan.Level, ResolveValues(plan.Values, plan.Positions, race, check)});
        return route;
    }
    for (std::size_t index = 0; index < plan.Stages.size(); ++index) {
        const TPlanFileStage& stage = plan.Stages[index];
        try {
            route.Stages.push_back({stage.Level, ResolveValues(stage.Values, stage.Positions, race, check)});
        } catch (const TPlanFileError& error) {
            // The stage number, counted from 1, goes before the error's words so the message names
            // the stage that failed.
            throw TPlanFileError(CapitalStageWords(index) + ": " + error.what());
        }
        // Shown ends at the last stage whose level equals the plan's level; when none does, it
        // keeps its initial value.
        if (stage.Level == plan.Level) {
            route.Shown = index;
        }
    }
    return route;
}

void KeepStages(TPlanFile& plan, const TRoute& route) {
    plan.Stages.clear();
    // A route of one stage or none keeps no stages, leaving the file's top-level level and values
    // to stand for it, as ResolveRoute reads them back.
    if (route.size() <= 1) {
        return;
    }
    for (const TRouteStage& stage : route) {
        TPlanFileStage kept{stage.Level, {}, std::nullopt};
        std::array<std::int32_t, kAttributeRows> positions{};
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            kept.Values[row] = stage.Attributes[row].Value;
            positions[row] = stage.Attributes[row].Position;
        }
        // As in PlanFileOf, positions are written only when at least one differs from its value.
        if (positions != kept.Values) {
            kept.Positions = positions;
        }
        plan.Stages.push_back(kept);
    }
}

std::string StageOutsideRange(const TRoute& route, const TRaceData& race) {
    for (std::size_t index = 0; index < route.size(); ++index) {
        TPlanSnapshot snapshot;
        snapshot.HasPlan = true;
        snapshot.RaceName = race.Name;
        // RaceFigures supplies each stage's ranges. The first stage, and within it the first row,
        // found out of range is reported with "Stage N: " in front.
        snapshot.Figures = RaceFigures(race, route[index].Level, route[index].Attributes);
        if (const std::string outside = ValueOutsideRange(snapshot); !outside.empty()) {
            return CapitalStageWords(index) + ": " + outside;
        }
    }
    return {};
}

std::size_t PlaceStage(TRoute& route, std::size_t index, const TRouteStage& stage) {
    // The stage being edited is taken out first, then any other stage on the new level, so no
    // level is held twice.
    if (index < route.size()) {
        route.erase(route.begin() + static_cast<std::ptrdiff_t>(index));
    }
    std::erase_if(route, [&stage](const TRouteStage& other) { return other.Level == stage.Level; });
    // lower_bound keeps levels ascending, which requires the route to be sorted already. With
    // levels 1, 5 and 9, replacing index 2 by a stage at level 5 leaves 1, then gives 1, 5 and
    // returns 1. An index at or past the end simply adds the stage.
    const auto place =
        std::lower_bound(route.begin(), route.end(), stage.Level,
                         [](const TRouteStage& other, std::int32_t level) { return other.Level < level; });
    const auto at = static_cast<std::size_t>(place - route.begin());
    route.insert(place, stage);
    return at;
}

}  // namespace expcalc
