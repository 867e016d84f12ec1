/*
 * Costs one plan against every race and class. For each race it applies the race choice to the
 * plan's values and records which rows moved. It then works out the race figures once and lays
 * each class's figures over a single copy of them. Two caches keep per-row work small: experience
 * ladders shared by chart adjust, and hit point tables keyed by HEA position and class hit point
 * pair. ComparisonCsv writes the rows in the same order, with the race's CP figures beside each
 * row's own.
 */
#include "rules/plan_comparison.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "rules/chart_csv.h"
#include "rules/experience.h"

namespace expcalc {

namespace {

// The chart's amounts of the levels asked for so far, per chart adjust,
// carried level to level only as far as the highest level asked: races
// and classes share a few chart percentages, so most rows find theirs here
// and no row pays for a whole chart, nor an amount twice.
class TExperienceLadders {
public:
    class TLadder {
    public:
        explicit TLadder(std::int32_t chartAdjust) : chartAdjust_(chartAdjust) {}

        // Returns none for a level outside 1..kLastLevel. Otherwise it extends the ladder from its
        // last carried value, so each level is worked out once per chart adjust however many rows
        // ask; asking level 5 after level 3 runs just two more steps.
        std::optional<std::int64_t> Amount(std::int32_t level) {
            if (level < 1 || level > kLastLevel) {
                return std::nullopt;
            }
            // The first request seeds level 1 from StartExp; reserving kLastLevel up front keeps
            // later push_backs from reallocating.
            if (carried_.empty()) {
                carried_.reserve(kLastLevel);
                amounts_.reserve(kLastLevel);
                Carry(StartExp(chartAdjust_));
            }
            // carried_[i] holds level i + 1; step i - 1 takes level i to i + 1.
            while (carried_.size() < static_cast<std::size_t>(level)) {
                // With three levels carried, the step index is 2 and takes level 3 to level 4; the
                // loop stops once `level` entries exist.
                Carry(NextLevelExp(carried_.back(), static_cast<std::int32_t>(carried_.size()) - 1));
            }
            return amounts_[static_cast<std::size_t>(level) - 1];
        }

    private:
        // Keeps carried_ and amounts_ the same length, and hands ChartAmount the level just
        // stored, which is the new size.
        void Carry(TExpValue value) {
            carried_.push_back(value);
            amounts_.push_back(ChartAmount(static_cast<std::int32_t>(carried_.size()), value));
        }

        std::int32_t chartAdjust_;
        std::vector<TExpValue> carried_;
        std::vector<std::int64_t> amounts_;
    };

    // try_emplace builds a ladder only for a chart adjust not seen before; the returned reference
    // survives later insertions because unordered_map does not move its elements on rehash.
    TLadder& For(std::int32_t chartAdjust) { return ladders_.try_emplace(chartAdjust, chartAdjust).first->second; }

private:
    std::unordered_map<std::int32_t, TLadder> ladders_;
};

// The hit points of every class at the plan's level, per HEA position:
// they depend on the class's two hit point fields, the level and HEA alone,
// and races share a few HEA positions and classes a few hit point fields,
// so each distinct pair costs its extended precision once.
class THitPointTables {
public:
    // Numbers each distinct (MinHP, MaxHP) pair in order of the first class using it, and keeps
    // that class as the pair's representative. For example, classes with pairs (4,8), (6,10),
    // (4,8) get slots 0, 1, 0 and firstClassOfSlot_ {0, 1}.
    THitPointTables(const std::vector<TClassData>& classes, std::int32_t level) : classes_(classes), level_(level) {
        std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> slots;
        slotOfClass_.reserve(classes.size());
        for (std::size_t c = 0; c < classes.size(); ++c) {
            const auto [slot, added] =
                slots.try_emplace({classes[c].MinHP, classes[c].MaxHP}, firstClassOfSlot_.size());
            if (added) {
                firstClassOfSlot_.push_back(c);
            }
            slotOfClass_.push_back(slot->second);
        }
    }

    // The hit points of each distinct class field pair for `values`' HEA.
    const std::vector<THitPoints>& For(const TAttributeValues& values) {
        // The table is keyed by HEA position alone and filled from the first values seen with it.
        // This holds only because the hit points depend on nothing else in the values.
        const std::int16_t health = values[static_cast<std::size_t>(TAttribute::Hea)].Position;
        // operator[] makes an empty vector for a new position, and the empty check below fills it
        // exactly once.
        std::vector<THitPoints>& table = tables_[health];
        if (table.empty()) {
            table.reserve(firstClassOfSlot_.size());
            for (const std::size_t c : firstClassOfSlot_) {
                table.push_back(InfoHitPoints(classes_[c], level_, values));
            }
        }
        return table;
    }
    // Maps a class index to its entry in the vectors that For returns.
    std::size_t Slot(std::size_t cls) const { return slotOfClass_[cls]; }

private:
    const std::vector<TClassData>& classes_;
    std::int32_t level_;
    std::vector<std::size_t> slotOfClass_;
    std::vector<std::size_t> firstClassOfSlot_;
    std::unordered_map<std::int16_t, std::vector<THitPoints>> tables_;
};

constexpr std::string_view kLineEnd = "\r\n";

// None becomes an empty string, which the CSV writes as an empty field.
std::string OptionalText(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

}  // namespace

TPlanComparison ComparePlan(const TCharacterPlan& plan, const std::vector<TRaceData>& races,
                            const std::vector<TClassData>& classes) {
    TPlanComparison comparison;
    comparison.Plan = plan;
    // With no race to start the race choices from, the comparison keeps only the plan and has no
    // rows.
    if (plan.Race == nullptr) {
        return comparison;
    }
    comparison.Races.reserve(races.size());
    comparison.Rows.reserve(races.size() * classes.size());
    TExperienceLadders ladders;
    THitPointTables hitPointTables(classes, plan.Level);
    for (std::size_t r = 0; r < races.size(); ++r) {
        const TRaceData& race = races[r];
        TComparisonRace side;
        side.Values = ValuesAfterRaceChoice(*plan.Race, race, plan.Attributes);
        // One bit per attribute row; the six rows fit in the uint8_t.
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            if (side.Values[row].Value != plan.Attributes[row].Value) {
                side.Moved = static_cast<std::uint8_t>(side.Moved | (1U << row));
            }
        }
        side.Figures = RaceFigures(race, plan.Level, side.Values);
        // Level Required comes from the race figures alone, so every class of this race looks up
        // the same level on its own chart.
        const std::int32_t levelRequired = side.Figures.CP.LevelRequired;
        // The encumbrance depends on the race and STR alone: once per race.
        const TEncumbrance encumbrance = InfoEncumbrance(race, side.Values);
        const std::vector<THitPoints>& hitPoints = hitPointTables.For(side.Values);
        // AddClassFigures sets every class figure afresh: one copy per race.
        TPlanFigures figures = side.Figures;
        for (std::size_t c = 0; c < classes.size(); ++c) {
            AddClassFigures(figures, race, classes[c], side.Values, encumbrance, hitPoints[hitPointTables.Slot(c)]);
            TComparisonRow row;
            row.Race = static_cast<std::int32_t>(r);
            row.Class = static_cast<std::int32_t>(c);
            row.ClassPercent = figures.ClassPercent;
            row.TotalPercent = figures.TotalPercent;
            row.ChartAdjust = figures.ChartAdjust;
            // Classes sharing a chart adjust share one ladder, so only the first of them pays for
            // the levels it carries.
            TExperienceLadders::TLadder& ladder = ladders.For(figures.ChartAdjust);
            // Levels beyond the chart yield none here, which the row keeps as an empty value.
            row.ExperienceAtLevel = ladder.Amount(plan.Level);
            row.ExperienceAtLevelRequired = ladder.Amount(levelRequired);
            row.Info = figures.Info;
            comparison.Rows.push_back(row);
        }
        comparison.Races.push_back(std::move(side));
    }
    return comparison;
}

// Rebuilds the full figures from the race's shared part and the row's class part; an experience of
// none becomes 0.
TPlanFigures TPlanComparison::Figures(std::size_t row) const {
    const TComparisonRow& r = Rows[row];
    TPlanFigures figures = Races[static_cast<std::size_t>(r.Race)].Figures;
    figures.ClassPercent = r.ClassPercent;
    figures.TotalPercent = r.TotalPercent;
    figures.ChartAdjust = r.ChartAdjust;
    figures.Experience = r.ExperienceAtLevel.value_or(0);
    figures.Info = r.Info;
    return figures;
}

TPlanSelection TPlanComparison::Selection(std::size_t row) const {
    const TComparisonRow& r = Rows[row];
    // The values are the race's moved ones, not the plan's own.
    return {r.Race, r.Class, Plan.Level, Races[static_cast<std::size_t>(r.Race)].Values};
}

std::string TPlanComparison::MovedText(std::size_t row) const {
    const TComparisonRace& side = Races[static_cast<std::size_t>(Rows[row].Race)];
    std::string text;
    for (std::size_t attribute = 0; attribute < kAttributeRows; ++attribute) {
        if ((side.Moved & (1U << attribute)) == 0) {
            continue;
        }
        if (!text.empty()) {
            text += ';';
        }
        // Each moved row becomes e.g. "STR 95>80": the key, the plan's value, then the value after
        // the race choice.
        text += std::string(kAttributeRowInfo[attribute].Key) + ' ' + std::to_string(Plan.Attributes[attribute].Value) +
                '>' + std::to_string(side.Values[attribute].Value);
    }
    return text;
}

std::string ComparisonCsv(const TPlanComparison& comparison, const std::vector<TRaceData>& races,
                          const std::vector<TClassData>& classes) {
    std::string csv =
        "race,class,total_percent,moved,cp_used,level_required,cp_available,cp_remaining,experience_at_level,"
        "experience_at_level_required,hp_low,hp_high,hp_average,mana_kai,encumbrance";
    csv += kLineEnd;
    for (std::size_t index = 0; index < comparison.Rows.size(); ++index) {
        const TComparisonRow& row = comparison.Rows[index];
        // The CP figures belong to the race, so every class of one race prints the same CP
        // columns.
        const TCPFigures& cp = comparison.Races[static_cast<std::size_t>(row.Race)].Figures.CP;
        // The order of these fields must match the heading above, column for column.
        const std::string fields[] = {
            CsvField(races[static_cast<std::size_t>(row.Race)].Name),
            CsvField(classes[static_cast<std::size_t>(row.Class)].Name),
            std::to_string(row.TotalPercent),
            comparison.MovedText(index),
            std::to_string(cp.UsedTotal),
            std::to_string(cp.LevelRequired),
            std::to_string(cp.Available),
            std::to_string(cp.Remaining),
            OptionalText(row.ExperienceAtLevel),
            OptionalText(row.ExperienceAtLevelRequired),
            std::to_string(row.Info.HPLow),
            std::to_string(row.Info.HPHigh),
            std::to_string(row.Info.HPAverage),
            std::to_string(row.Info.ManaKai),
            std::to_string(row.Info.Encumbrance.Total),
        };
        // Joins the fields with commas, none before the first.
        bool first = true;
        for (const std::string& field : fields) {
            if (!first) {
                csv += ',';
            }
            csv += field;
            first = false;
        }
        csv += kLineEnd;
    }
    return csv;
}

}  // namespace expcalc
