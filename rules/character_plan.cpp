/*
 * Derives the figures a character plan shows from its race and class data. Each attribute row's
 * range comes from the race's Base and Max members, reached through kAttributeRowInfo. Values are
 * placed in those ranges at start and when the race changes. PlanFigures builds the race part
 * (attributes, CP), then the class part (chart percents, HP, mana, encumbrance), then the
 * experience, in that order, since the class part reads the level RaceFigures stored. The
 * overloads that take encumbrance and hit points let a caller pass figures it already has.
 */
#include "rules/character_plan.h"

#include <algorithm>

#include "rules/character_points.h"
#include "rules/experience.h"
#include "rules/int32_math.h"

namespace expcalc {

namespace {

// The base chart every adjustment is measured against.
constexpr std::int32_t kBaseChartPercent = 100;

}  // namespace

std::int32_t TotalPercent(const TRaceData& race, const TClassData& cls) {
    // Race and class chart percents summed. For example, 110 and 120 give 230.
    return WrapAdd(race.Chart, cls.Chart);
}

std::int32_t ChartAdjust(const TRaceData& race, const TClassData& cls) {
    // The total measured from 100, so 230 gives a ChartAdjust of 130.
    return WrapSub(TotalPercent(race, cls), kBaseChartPercent);
}

TAttributeRange AttributeRange(const TRaceData& race, std::size_t row) {
    // A row past kAttributeRowInfo throws std::out_of_range from at().
    const TAttributeRowInfo& info = kAttributeRowInfo.at(row);
    return {Low16(race.*info.Base), Low16(race.*info.Max)};
}

std::int32_t BroughtIntoRange(const TAttributeRange& range, std::int32_t value) {
    // An empty range leaves the value as it is. Otherwise it is clamped, so 25 in 10..18 gives 18.
    if (range.IsEmpty()) {
        return value;
    }
    return std::clamp<std::int32_t>(value, range.Min, range.Max);
}

TAttributeValues StartingValues(const TRaceData& race) {
    TAttributeValues values{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRange range = AttributeRange(race, row);
        // Zero is clamped between the lesser and greater bound, so reversed bounds still give a
        // value. For example, 8..15 gives 8, -3..5 gives 0 and 12..7 gives 7.
        const std::int16_t value =
            std::clamp<std::int16_t>(0, std::min(range.Min, range.Max), std::max(range.Min, range.Max));
        values[row] = {value, value};
    }
    return values;
}

std::int32_t ValueAtRaceChoice(const TAttributeRange& previous, const TAttributeRange& next, std::int32_t value) {
    if (next.IsEmpty()) {
        return value;
    }
    // A value standing at the old race's minimum follows the new minimum. For example, going from
    // 8..16 to 10..18, 8 becomes 10, 12 stays 12 and 20 becomes 18.
    if (value == previous.Min) {
        return next.Min;
    }
    return BroughtIntoRange(next, value);
}

TAttributeRanges AttributeRanges(const TRaceData& race) {
    TAttributeRanges ranges;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        ranges[row] = AttributeRange(race, row);
    }
    return ranges;
}

TAttributeValues ValuesAfterRaceChoice(const TRaceData& previous, const TRaceData& chosen,
                                       const TAttributeValues& values) {
    return ValuesAfterRaceChoice(AttributeRanges(previous), AttributeRanges(chosen), values);
}

TAttributeValues ValuesAfterRaceChoice(const std::optional<TAttributeRanges>& previous, const TAttributeRanges& chosen,
                                       const TAttributeValues& values) {
    // Rows whose new range is empty keep their old value. Each moved row sets both Value and
    // Position to the target.
    TAttributeValues moved = values;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRange range = chosen[row];
        if (range.IsEmpty()) {
            continue;  // no value fits; the arrows keep refusing every one
        }
        const std::int32_t value = values[row].Value;
        // With no previous race known, the value is only clamped into the new range.
        const auto target = static_cast<std::int16_t>(previous ? ValueAtRaceChoice((*previous)[row], range, value)
                                                               : BroughtIntoRange(range, value));
        moved[row] = {target, target};
    }
    return moved;
}

TRangeStanding RangeStanding(const TAttributeRange& range, std::int32_t value) {
    // Max is tested first. In a reversed range 12..7, the value 10 reports AboveMax.
    if (value > range.Max) {
        return TRangeStanding::AboveMax;
    }
    if (value < range.Min) {
        return TRangeStanding::BelowBase;
    }
    return TRangeStanding::Inside;
}

std::int32_t AttributeCPUsed(const TRaceData& race, std::size_t row, std::int32_t value) {
    // The cost is counted from the race's base (the range minimum) up to value.
    return CPCost(AttributeRange(race, row).Min, value);
}

std::int32_t BaseTotal(const TRaceData& race) {
    std::int32_t total = 0;
    for (const TAttributeRowInfo& info : kAttributeRowInfo) {
        // The raw Base members are summed, not the range minimums.
        total = WrapAdd(total, race.*info.Base);
    }
    return total;
}

std::int32_t CPAvailableAt(const TRaceData& race, std::int32_t level) {
    return WrapAdd(race.CP, CPForLevel(level));
}

TCPFigures CPFigures(const TRaceData& race, std::int32_t level, const TAttributeValues& values) {
    TCPFigures figures;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        figures.Used[row] = AttributeCPUsed(race, row, values[row].Value);
        figures.UsedTotal = WrapAdd(figures.UsedTotal, figures.Used[row]);
    }
    // LevelForCP is given the total spent and the race's own CP.
    figures.LevelRequired = LevelForCP(figures.UsedTotal, race.CP);
    figures.Available = CPAvailableAt(race, level);
    // Negative when more is spent than the level allows.
    figures.Remaining = WrapSub(figures.Available, figures.UsedTotal);
    return figures;
}

TEncumbrance InfoEncumbrance(const TRaceData& race, const TAttributeValues& values) {
    // Encumbrance follows Strength's Position, not its Value. The same holds for Health below.
    return CalcEncumbrance(values[static_cast<std::size_t>(TAttribute::Str)].Position, race);
}

THitPoints InfoHitPoints(const TClassData& cls, std::int32_t level, const TAttributeValues& values) {
    const std::int16_t health = values[static_cast<std::size_t>(TAttribute::Hea)].Position;
    return {CalcMinHP(level, cls.MinHP, cls.MaxHP, health), CalcMaxHP(level, cls.MinHP, cls.MaxHP, health)};
}

TInfoFigures InfoFigures(const TRaceData& race, const TClassData& cls, std::int32_t level,
                         const TAttributeValues& values) {
    return InfoFigures(race, cls, level, values, InfoEncumbrance(race, values), InfoHitPoints(cls, level, values));
}

TInfoFigures InfoFigures(const TRaceData& race, const TClassData& cls, std::int32_t level,
                         const TAttributeValues& values, const TEncumbrance& encumbrance, const THitPoints& hitPoints) {
    const auto position = [&values](TAttribute attribute) {
        return values[static_cast<std::size_t>(attribute)].Position;
    };
    TInfoFigures info;
    info.HPLow = hitPoints.Low;
    info.HPHigh = hitPoints.High;
    info.HPAverage = CalcHPAverage(info.HPLow, info.HPHigh);
    info.ManaKai = CalcManaKai(level, cls, race);
    info.ManaRegen =
        CalcManaRegen(level, cls, position(TAttribute::Int), position(TAttribute::Wil), position(TAttribute::Cha));
    info.Encumbrance = encumbrance;
    return info;
}

TPlanFigures RaceFigures(const TRaceData& race, std::int32_t level, const TAttributeValues& values) {
    TPlanFigures figures;
    figures.RacePercent = race.Chart;
    figures.Level = level;
    figures.CP = CPFigures(race, level, values);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRowInfo& info = kAttributeRowInfo[row];
        TAttributeFigures& attribute = figures.Attributes[row];
        attribute.Base = race.*info.Base;
        attribute.Max = race.*info.Max;
        attribute.Range = AttributeRange(race, row);
        attribute.Value = values[row];
        attribute.Used = figures.CP.Used[row];
        attribute.Standing = RangeStanding(attribute.Range, attribute.Value.Value);
    }
    figures.BaseTotal = BaseTotal(race);
    return figures;
}

void AddClassFigures(TPlanFigures& figures, const TRaceData& race, const TClassData& cls,
                     const TAttributeValues& values) {
    AddClassFigures(figures, race, cls, values, InfoEncumbrance(race, values),
                    InfoHitPoints(cls, figures.Level, values));
}

void AddClassFigures(TPlanFigures& figures, const TRaceData& race, const TClassData& cls,
                     const TAttributeValues& values, const TEncumbrance& encumbrance, const THitPoints& hitPoints) {
    figures.ClassPercent = cls.Chart;
    figures.TotalPercent = TotalPercent(race, cls);
    figures.ChartAdjust = ChartAdjust(race, cls);
    figures.Info = InfoFigures(race, cls, figures.Level, values, encumbrance, hitPoints);
}

TPlanFigures PlanFigures(const TCharacterPlan& plan) {
    // Both Race and Class are dereferenced, so both must be set. PlanSnapshot checks this before
    // calling.
    TPlanFigures figures = RaceFigures(*plan.Race, plan.Level, plan.Attributes);
    AddClassFigures(figures, *plan.Race, *plan.Class, plan.Attributes);
    figures.Experience = ExperienceAtLevel(figures.ChartAdjust, plan.Level);
    return figures;
}

TPlanSnapshot PlanSnapshot(const TCharacterPlan& plan) {
    TPlanSnapshot snapshot;
    // Without both, HasPlan stays false and the figures keep their defaults. RaceIndex and
    // ClassIndex are never set here.
    if (plan.Race != nullptr && plan.Class != nullptr) {
        snapshot.HasPlan = true;
        snapshot.RaceName = plan.Race->Name;
        snapshot.ClassName = plan.Class->Name;
        snapshot.Figures = PlanFigures(plan);
    }
    return snapshot;
}

TPlanSelection SelectionOf(const TPlanSnapshot& snapshot) {
    // Copies the snapshot's indices, level and each row's attribute values.
    TPlanSelection selection{snapshot.RaceIndex, snapshot.ClassIndex, snapshot.Figures.Level, {}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        selection.Attributes[row] = snapshot.Figures.Attributes[row].Value;
    }
    return selection;
}

TChartRows ChartRows(std::int32_t chartAdjust) {
    // The amounts carried level to level: the same digits as asking
    // CalcLevelExp for each level afresh, at a hundredth of the work.
    const TExpChart amounts = CalcExpChart(chartAdjust);
    TChartRows rows;
    // Level 1's amount is 0, so its step is 0 too. Each later row's step is its amount minus the
    // previous row's amount.
    std::int64_t before = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto level = static_cast<std::int32_t>(index) + 1;
        const std::int64_t amount = ChartAmount(level, amounts[index]);
        rows[index] = {level, amount, amount - before};
        before = amount;
    }
    return rows;
}

std::int64_t ChartAmount(std::int32_t level, TExpValue carried) {
    // Level 1 is where every character starts: no experience, no step.
    return level <= 1 ? 0 : ExpAmount(carried);
}

std::int64_t ExperienceAtLevel(std::int32_t chartAdjust, std::int32_t level) {
    // Levels outside 1 to kLastLevel give 0. CalcLevelExp takes level - 1, the same index
    // ChartRows uses into its amounts.
    if (level < 1 || level > kLastLevel) {
        return 0;
    }
    return ChartAmount(level, CalcLevelExp(level - 1, chartAdjust));
}

}  // namespace expcalc
