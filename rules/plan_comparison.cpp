#include "rules/plan_comparison.h"

#include <unordered_map>

#include "rules/chart_csv.h"
#include "rules/experience.h"

namespace expcalc {

namespace {

// The chart's amounts of the levels asked for so far, per chart adjust,
// carried level to level only as far as the highest level asked: races
// and classes share a few chart percentages, so most rows find theirs here
// and no row pays for a whole chart.
class TExperienceLadders {
public:
    std::optional<std::int64_t> Amount(std::int32_t chartAdjust, std::int32_t level) {
        if (level < 1 || level > kLastLevel) {
            return std::nullopt;
        }
        std::vector<TExpValue>& carried = ladders_[chartAdjust];
        if (carried.empty()) {
            carried.reserve(kLastLevel);
            carried.push_back(StartExp(chartAdjust));
        }
        // carried[i] holds level i + 1; step i - 1 takes level i to i + 1.
        while (carried.size() < static_cast<std::size_t>(level)) {
            carried.push_back(NextLevelExp(carried.back(), static_cast<std::int32_t>(carried.size()) - 1));
        }
        return ChartAmount(level, carried[static_cast<std::size_t>(level) - 1]);
    }

private:
    std::unordered_map<std::int32_t, std::vector<TExpValue>> ladders_;
};

constexpr std::string_view kLineEnd = "\r\n";

std::string OptionalText(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

}  // namespace

TPlanComparison ComparePlan(const TCharacterPlan& plan, const std::vector<TRaceData>& races,
                            const std::vector<TClassData>& classes) {
    TPlanComparison comparison;
    comparison.Plan = plan;
    if (plan.Race == nullptr) {
        return comparison;
    }
    comparison.Races.reserve(races.size());
    comparison.Rows.reserve(races.size() * classes.size());
    TExperienceLadders ladders;
    for (std::size_t r = 0; r < races.size(); ++r) {
        const TRaceData& race = races[r];
        TComparisonRace side;
        side.Values = ValuesAfterRaceChoice(*plan.Race, race, plan.Attributes);
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            if (side.Values[row].Value != plan.Attributes[row].Value) {
                side.Moved = static_cast<std::uint8_t>(side.Moved | (1U << row));
            }
        }
        side.Figures = RaceFigures(race, plan.Level, side.Values);
        const std::int32_t levelRequired = side.Figures.CP.LevelRequired;
        // The encumbrance depends on the race and STR alone: once per race.
        const TEncumbrance encumbrance = InfoEncumbrance(race, side.Values);
        for (std::size_t c = 0; c < classes.size(); ++c) {
            TPlanFigures figures = side.Figures;
            AddClassFigures(figures, race, classes[c], side.Values, encumbrance);
            TComparisonRow row;
            row.Race = static_cast<std::int32_t>(r);
            row.Class = static_cast<std::int32_t>(c);
            row.ClassPercent = figures.ClassPercent;
            row.TotalPercent = figures.TotalPercent;
            row.ChartAdjust = figures.ChartAdjust;
            row.ExperienceAtLevel = ladders.Amount(figures.ChartAdjust, plan.Level);
            row.ExperienceAtLevelRequired = ladders.Amount(figures.ChartAdjust, levelRequired);
            row.Info = figures.Info;
            comparison.Rows.push_back(row);
        }
        comparison.Races.push_back(std::move(side));
    }
    return comparison;
}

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
        const TCPFigures& cp = comparison.Races[static_cast<std::size_t>(row.Race)].Figures.CP;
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
