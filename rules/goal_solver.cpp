/*
 * Finds, for a goal of minimums on attributes and derived figures, with an optional fixed level
 * and one figure to maximize, the lowest level at which a race and class meet every minimum within
 * the CP that level makes available, or else why not. ReadGoal and GoalText turn goal text into a
 * TGoal and back. SolveGoal answers one race and class; SolveGoalTable answers every pair with one
 * TSolver, calling SetRace for each race and then SetClass and Solve for each class, so that
 * per-class caches, which hold only level- and class-dependent answers, are reused across races.
 * GoalCsv renders the table rows. Per level the solver gives each row its lowest value that meets
 * the minimums, locating it by binary search over steady bounds.
 */
#include "rules/goal_solver.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "data/display_text.h"
#include "rules/character_points.h"
#include "rules/chart_csv.h"
#include "rules/derived_stats.h"
#include "rules/int32_math.h"

namespace expcalc {

namespace {

// Indexed by the TGoalFigure value, so the order here must match the enum: IsAttribute takes the
// first kAttributeRows entries as attributes, FigureAt reads them straight from the values, and
// IsEncumbrance takes every entry from Encumbrance on.
constexpr std::array<std::string_view, kGoalFigures> kFigureNames{
    "STR",        "INT",      "WIL",          "AGL",         "HEA",   "CHA",    "hp_low", "hp_high",
    "hp_average", "mana_kai", "regeneration", "encumbrance", "light", "medium", "heavy",
};

// Every value an attribute's arrows can hold.
constexpr std::int32_t kLowestValue = std::numeric_limits<std::int16_t>::min();
// The domain of the binary search in Lowest and of the scans in MinimumWords: every int16 value,
// -32768..32767.
constexpr std::int32_t kHighestValue = std::numeric_limits<std::int16_t>::max();
// "No value": above every value the arrows hold.
constexpr std::int32_t kNoValue = kHighestValue + 1;

// Class hit points up to this size keep every step of the hit point rules
// far inside 32 bits for any level of the chart and any 16-bit HEA, so the
// low and the high end never fall as HEA rises.
constexpr std::int64_t kSteadyHitPoints = std::int64_t{1} << 20;
// The regeneration figure never falls as its attribute rises while the
// magic level term lies in 0..this: the product then stays inside 32 bits.
constexpr std::int64_t kSteadyMagicTerm = 297;
// With the rule's +2, a class MagicLevel from -2 to 295 gives a term of 0..297 and so steady
// regeneration; a MagicLevel of 296 gives 298 and turns the bound off.
constexpr std::int32_t kRegenMagicLevelTerm = 2;  // as the regeneration rule adds it

// Row indices into TValues and into the per-row arrays of the solver.
constexpr std::size_t kStr = static_cast<std::size_t>(TAttribute::Str);
constexpr std::size_t kInt = static_cast<std::size_t>(TAttribute::Int);
constexpr std::size_t kWil = static_cast<std::size_t>(TAttribute::Wil);
constexpr std::size_t kHea = static_cast<std::size_t>(TAttribute::Hea);
constexpr std::size_t kCha = static_cast<std::size_t>(TAttribute::Cha);

using TValues = std::array<std::int16_t, kAttributeRows>;

std::size_t Index(TGoalFigure figure) {
    return static_cast<std::size_t>(figure);
}

bool IsAttribute(TGoalFigure figure) {
    return Index(figure) < kAttributeRows;
}

bool IsHitPoints(TGoalFigure figure) {
    return figure == TGoalFigure::HPLow || figure == TGoalFigure::HPHigh || figure == TGoalFigure::HPAverage;
}

bool IsEncumbrance(TGoalFigure figure) {
    return figure >= TGoalFigure::Encumbrance;
}

// What a figure moves with, for one class.
enum class TMover : std::uint8_t { None, Row, Pair };
struct TMoves {
    TMover Kind = TMover::None;
    std::size_t Row = 0;
};

// Hit points move with HEA and every encumbrance figure with STR; regeneration follows the class's
// magic type, with the druid's Pair carrying INT as its nominal row. Any other figure, or
// regeneration of another magic type, gives None.
TMoves MovesOf(TGoalFigure figure, const TClassData& cls) {
    if (IsAttribute(figure)) return {TMover::Row, Index(figure)};
    if (IsHitPoints(figure)) return {TMover::Row, kHea};
    if (IsEncumbrance(figure)) return {TMover::Row, kStr};
    if (figure == TGoalFigure::Regeneration) {
        switch (cls.MagicType) {
            case mtMage: return {TMover::Row, kInt};
            case mtPriest: return {TMover::Row, kWil};
            case mtBard: return {TMover::Row, kCha};
            case mtDruid: return {TMover::Pair, kInt};
            default: break;
        }
    }
    return {};
}

// One figure of the values at a level, from the rule that makes it.
std::int64_t FigureAt(TGoalFigure figure, const TRaceData& race, const TClassData& cls, std::int32_t level,
                      const TValues& values) {
    // The level matters only to the hit point, mana kai and regeneration rules; attributes fall to
    // the default and read the row's own value, and encumbrance reads STR and the race alone.
    switch (figure) {
        case TGoalFigure::HPLow: return CalcMinHP(level, cls.MinHP, cls.MaxHP, values[kHea]);
        case TGoalFigure::HPHigh: return CalcMaxHP(level, cls.MinHP, cls.MaxHP, values[kHea]);
        case TGoalFigure::HPAverage:
            return CalcHPAverage(CalcMinHP(level, cls.MinHP, cls.MaxHP, values[kHea]),
                                 CalcMaxHP(level, cls.MinHP, cls.MaxHP, values[kHea]));
        case TGoalFigure::ManaKai: return CalcManaKai(level, cls, race);
        case TGoalFigure::Regeneration: return CalcManaRegen(level, cls, values[kInt], values[kWil], values[kCha]);
        case TGoalFigure::Encumbrance: return CalcEncumbrance(values[kStr], race).Total;
        case TGoalFigure::Light: return CalcEncumbrance(values[kStr], race).Light;
        case TGoalFigure::Medium: return CalcEncumbrance(values[kStr], race).Medium;
        case TGoalFigure::Heavy: return CalcEncumbrance(values[kStr], race).Heavy;
        default: return values[Index(figure)];
    }
}

// Messages always group with a comma, whatever the locale.
std::string Grouped(std::int64_t value) {
    return FormatExp(value, ",");
}

// The row's figures for the solver: its range and where it starts.
struct TRowSpan {
    std::int32_t Start = 0;
    std::int32_t Max = 0;
    bool Empty = false;
};

// A lookup of one level: the lowest value at which a steady lower bound of
// the minimums holds (kNoValue when none), and whether the minimums
// themselves hold there (-1: not asked yet).
struct TThreshold {
    bool Known = false;
    std::int32_t Value = kNoValue;
    // Only the threshold value's answer is kept here; other values call `holds` each time, which
    // for HEA is cached again by KeptHealthHolds.
    std::int8_t HoldsThere = -1;
};

// One cache per class, indexed by level - 1. Its answers depend on level, class and the tested
// value, not on the race, which lets SolveGoalTable keep it while the races change.
struct TClassCache {
    std::array<TThreshold, kLastLevel> Health;
    std::array<TThreshold, kLastLevel> Regen;
    // Whether the hit point minimums hold, by level and HEA over the
    // solver's span of HEA values (-1: not asked yet).
    std::vector<std::int8_t> HealthHolds;
};

// The most HEA values kept per level and class; wider spans are not kept.
constexpr std::int32_t kMostHealthSpan = 4096;

// The solver for one goal; the caches of a class are kept across races.
class TSolver {
public:
    // Collects the highest minimum on each attribute into attributeFloor_ and marks in touched_
    // the rows the solver must set; hit point minimums touch HEA and encumbrance minimums STR.
    // Regeneration rows are not marked here: Levelled covers them once the class is known.
    explicit TSolver(const TGoal& goal) : goal_(goal) {
        for (const TGoalMinimum& minimum : goal_.Minimums) {
            if (IsAttribute(minimum.Figure)) {
                auto& floor = attributeFloor_[Index(minimum.Figure)];
                floor = std::max(floor, minimum.Value);
                touched_[Index(minimum.Figure)] = true;
            }
            hasHitPoints_ = hasHitPoints_ || IsHitPoints(minimum.Figure);
            hasRegen_ = hasRegen_ || minimum.Figure == TGoalFigure::Regeneration;
            hasEncumbrance_ = hasEncumbrance_ || IsEncumbrance(minimum.Figure);
        }
        touched_[kHea] = touched_[kHea] || hasHitPoints_;
        touched_[kStr] = touched_[kStr] || hasEncumbrance_;
    }

    // The HEA values whose hit point answers the class caches keep.
    void KeepHealthValues(std::int32_t low, std::int32_t high) {
        healthLow_ = low;
        healthSpan_ = high >= low && high - low < kMostHealthSpan ? high - low + 1 : 0;
    }
    void SetRace(const TRaceData& race);
    void SetClass(const TClassData& cls, TClassCache& cache);
    TGoalAnswer Solve(bool words);

private:
    bool Holds(const TGoalMinimum& minimum, std::int32_t level, const TValues& values) const {
        return FigureAt(minimum.Figure, *race_, *cls_, level, values) >= minimum.Value;
    }
    // Cost of one row's value for the current race; TotalCost adds the six rows with WrapAdd.
    std::int32_t Cost(std::size_t row, std::int32_t value) const { return AttributeCPUsed(*race_, row, value); }
    std::int32_t TotalCost(const TValues& values) const;

    // Hit points and regeneration at a level with the one value `value`.
    bool HealthHolds(std::int32_t level, std::int32_t value) const;
    bool KeptHealthHolds(std::int32_t level, std::int32_t value) const;
    bool HealthBound(std::int32_t level, std::int32_t value) const;
    bool RegenHolds(std::int32_t level, const TValues& values) const;
    bool RegenBound(std::int32_t level, std::int32_t value) const;

    template <class Bound>
    static std::int32_t Lowest(Bound bound);
    template <class Bound, class Meets>
    std::int32_t LowestFrom(TThreshold& threshold, std::int32_t low, std::int32_t high, Bound bound, Meets holds,
                            bool exact) const;

    // The allocation at a level; false when a row has no value.
    struct TAllocation {
        TValues Values{};
        std::uint8_t Impossible = 0;  // bit `row`
    };
    TAllocation AllocateAt(std::int32_t level);
    // Whether the row's value depends on the level (hit points on HEA, the
    // regeneration attribute).
    bool Levelled(std::size_t row) const {
        return (row == kHea && hasHitPoints_) || (regenMoves_.Kind == TMover::Row && row == regenMoves_.Row) ||
               (regenMoves_.Kind == TMover::Pair && (row == kInt || row == kWil));
    }
    bool PairAt(std::int32_t level, TAllocation& allocation);
    bool SteadyPairAt(std::int32_t threshold, TAllocation& allocation);
    std::size_t FirstImpossible(const TAllocation& allocation, std::int32_t level) const;
    void Raise(std::int32_t level, TValues& values) const;
    std::string MinimumWords(const TGoalMinimum& minimum, std::int32_t level) const;

    const TGoal& goal_;
    // The lowest int64 means no minimum on the attribute; the values stay 64-bit because goal
    // minimums are read as int64.
    std::array<std::int64_t, kAttributeRows> attributeFloor_{
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    std::array<bool, kAttributeRows> touched_{};
    bool hasHitPoints_ = false;
    bool hasRegen_ = false;
    bool hasEncumbrance_ = false;

    const TRaceData* race_ = nullptr;
    std::array<TRowSpan, kAttributeRows> span_{};
    TValues start_{};
    // Per row the lowest value that meets the minimums of the race alone
    // (attribute minimums, and encumbrance on STR); kNoValue when none.
    std::array<std::int32_t, kAttributeRows> floor_{};

    const TClassData* cls_ = nullptr;
    TClassCache* cache_ = nullptr;
    // Left as None when the goal has no regeneration minimum.
    TMoves regenMoves_;
    // Whether HealthBound and RegenBound may act as steady bounds; when false they answer true
    // everywhere, so the threshold is kLowestValue and no value is skipped.
    bool steadyHealth_ = false;
    bool steadyRegen_ = false;
    std::int32_t healthLow_ = 0;
    std::int32_t healthSpan_ = 0;
    // The minimums no row moves, for this class: they hold at a level or not.
    std::vector<std::size_t> fixed_;
    // A druid's cheapest INT and WIL by the sum they need (steady
    // regeneration), for this race: from pairBase_ up; -1 not yet known,
    // kNoPair none.
    std::vector<std::int32_t> pairs_;
    std::int64_t pairBase_ = 0;
};

std::int32_t TSolver::TotalCost(const TValues& values) const {
    std::int32_t total = 0;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        total = WrapAdd(total, Cost(row, values[row]));
    }
    return total;
}

// floor_ per row is the higher of the starting value and the highest attribute minimum, or
// kNoValue when that exceeds the race's max. Example: start 40, STR>=55 and max 100 give 55;
// STR>=120 gives kNoValue. pairs_ is cleared because the cheapest INT and WIL for a sum depend on
// this race's costs.
void TSolver::SetRace(const TRaceData& race) {
    race_ = &race;
    pairs_.clear();
    const TAttributeValues starting = StartingValues(race);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRange range = AttributeRange(race, row);
        start_[row] = starting[row].Position;
        span_[row] = {starting[row].Position, range.Max, range.IsEmpty()};
        // A row no minimum touches keeps its starting value; one that some
        // minimum touches takes its values from the race's range only.
        if (span_[row].Empty) {
            floor_[row] = kNoValue;
            continue;
        }
        // Compared in 64 bits so a minimum far beyond int32, such as 10^12, is not cut before it
        // is tested against the max.
        const std::int64_t lowest = std::max<std::int64_t>(start_[row], attributeFloor_[row]);
        floor_[row] = lowest > range.Max ? kNoValue : static_cast<std::int32_t>(lowest);
    }
    if (hasEncumbrance_ && floor_[kStr] != kNoValue) {
        // Encumbrance depends on the race alone; it may fall as STR rises
        // (a percentage below -100), so every value is looked at. No class
        // enters it.
        static const TClassData kNoClass{};
        TValues values = start_;
        std::int32_t found = kNoValue;
        // The first STR from the floor up that meets every encumbrance minimum becomes the floor;
        // when none does the floor becomes kNoValue.
        for (std::int32_t value = floor_[kStr]; value <= span_[kStr].Max; ++value) {
            values[kStr] = static_cast<std::int16_t>(value);
            const bool all = std::all_of(goal_.Minimums.begin(), goal_.Minimums.end(), [&](const TGoalMinimum& m) {
                return !IsEncumbrance(m.Figure) || FigureAt(m.Figure, race, kNoClass, 1, values) >= m.Value;
            });
            if (all) {
                found = value;
                break;
            }
        }
        floor_[kStr] = found;
    }
}

void TSolver::SetClass(const TClassData& cls, TClassCache& cache) {
    cls_ = &cls;
    cache_ = &cache;
    regenMoves_ = hasRegen_ ? MovesOf(TGoalFigure::Regeneration, cls) : TMoves{};
    // Steady only when both ends of the class's hit points lie within 2^20 = 1,048,576 in
    // magnitude; a MaxHP of 2,000,000 turns the bound off.
    steadyHealth_ =
        std::abs(std::int64_t{cls.MinHP}) <= kSteadyHitPoints && std::abs(std::int64_t{cls.MaxHP}) <= kSteadyHitPoints;
    const std::int64_t magicTerm = std::int64_t{cls.MagicLevel} + kRegenMagicLevelTerm;
    steadyRegen_ = magicTerm >= 0 && magicTerm <= kSteadyMagicTerm;
    fixed_.clear();
    // fixed_ lists the minimums whose figure no row moves for this class, such as mana kai; Solve
    // checks them first at each level.
    for (std::size_t index = 0; index < goal_.Minimums.size(); ++index) {
        if (MovesOf(goal_.Minimums[index].Figure, cls).Kind == TMover::None) fixed_.push_back(index);
    }
}

// Only HEA is set and the other rows are 0, since the hit point rules read HEA alone.
bool TSolver::HealthHolds(std::int32_t level, std::int32_t value) const {
    TValues values{};
    values[kHea] = static_cast<std::int16_t>(value);
    return std::all_of(goal_.Minimums.begin(), goal_.Minimums.end(),
                       [&](const TGoalMinimum& m) { return !IsHitPoints(m.Figure) || Holds(m, level, values); });
}

// A bound that never falls as HEA rises and holds wherever the minimums
// hold: the ends themselves, and for an average above 0 the mean of the
// ends (the average is that mean whenever it is above 0).
bool TSolver::HealthBound(std::int32_t level, std::int32_t value) const {
    if (!steadyHealth_) return true;
    const std::int64_t low = CalcMinHP(level, cls_->MinHP, cls_->MaxHP, value);
    const std::int64_t high = CalcMaxHP(level, cls_->MinHP, cls_->MaxHP, value);
    for (const TGoalMinimum& m : goal_.Minimums) {
        const bool below =
            (m.Figure == TGoalFigure::HPLow && low < m.Value) || (m.Figure == TGoalFigure::HPHigh && high < m.Value) ||
            (m.Figure == TGoalFigure::HPAverage && m.Value > 0 && (low + high) / 2 < m.Value && (low + high) >= 0) ||
            (m.Figure == TGoalFigure::HPAverage && m.Value > 0 && (low + high) < 0);
        if (below) return false;
    }
    return true;
}

// The answer sits at (level - 1) * span + (value - low). Example: span 91 from 10, level 3 and HEA
// 25 give 2 * 91 + 15 = 197. The table is filled lazily with -1 on first use per class; values
// outside the span are computed every time.
bool TSolver::KeptHealthHolds(std::int32_t level, std::int32_t value) const {
    if (healthSpan_ == 0 || value < healthLow_ || value - healthLow_ >= healthSpan_) {
        return HealthHolds(level, value);
    }
    std::vector<std::int8_t>& kept = cache_->HealthHolds;
    if (kept.empty()) kept.assign(static_cast<std::size_t>(healthSpan_) * kLastLevel, -1);
    std::int8_t& holds = kept[static_cast<std::size_t>(level - 1) * static_cast<std::size_t>(healthSpan_) +
                              static_cast<std::size_t>(value - healthLow_)];
    if (holds < 0) holds = HealthHolds(level, value) ? 1 : 0;
    return holds == 1;
}

bool TSolver::RegenHolds(std::int32_t level, const TValues& values) const {
    return std::all_of(goal_.Minimums.begin(), goal_.Minimums.end(), [&](const TGoalMinimum& m) {
        return m.Figure != TGoalFigure::Regeneration || Holds(m, level, values);
    });
}

// The regeneration attribute A as one value: with A in all three places
// every magic type takes A itself ((A + A) div 2 = A for a druid).
bool TSolver::RegenBound(std::int32_t level, std::int32_t value) const {
    if (!steadyRegen_) return true;
    const auto a = static_cast<std::int16_t>(value);
    return RegenHolds(level, {a, a, a, a, a, a});
}

// Binary search for the lowest int16 value at which `bound` holds, assuming it is false below some
// value and true from it up; about 16 calls over the 65,536 values. kNoValue when even 32767
// fails.
template <class Bound>
std::int32_t TSolver::Lowest(Bound bound) {
    if (!bound(kHighestValue)) return kNoValue;
    std::int32_t low = kLowestValue;
    std::int32_t high = kHighestValue;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (bound(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The lowest value of low..high at which `holds`; kNoValue when none. The
// steady bound skips the values below its threshold, where `holds` cannot.
template <class Bound, class Meets>
std::int32_t TSolver::LowestFrom(TThreshold& threshold, std::int32_t low, std::int32_t high, Bound bound, Meets holds,
                                 bool exact) const {
    if (!threshold.Known) {
        threshold.Value = Lowest(bound);
        threshold.Known = true;
    }
    if (exact) {
        // The bound is the minimums themselves: they hold from its threshold up.
        const std::int32_t value = std::max(low, threshold.Value);
        return value <= high ? value : kNoValue;
    }
    for (std::int32_t value = std::max(low, threshold.Value); value <= high; ++value) {
        bool ok = false;
        if (value == threshold.Value) {
            if (threshold.HoldsThere < 0) threshold.HoldsThere = holds(value) ? 1 : 0;
            ok = threshold.HoldsThere == 1;
        } else {
            ok = holds(value);
        }
        if (ok) return value;
    }
    return kNoValue;
}

// Rows neither touched nor levelled keep their starting values. HEA under hit point minimums and a
// single regeneration row are searched from their floors; every other row takes its floor. A
// druid's INT and WIL first take their floors and are then chosen by PairAt, which marks both rows
// impossible when no pair qualifies.
TSolver::TAllocation TSolver::AllocateAt(std::int32_t level) {
    TAllocation allocation;
    allocation.Values = start_;
    const auto index = static_cast<std::size_t>(level) - 1;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (!touched_[row] && !Levelled(row)) continue;
        std::int32_t value = floor_[row];
        if (value != kNoValue && row == kHea && hasHitPoints_) {
            value = LowestFrom(
                cache_->Health[index], value, span_[row].Max, [&](std::int32_t v) { return HealthBound(level, v); },
                [&](std::int32_t v) { return KeptHealthHolds(level, v); }, false);
        } else if (value != kNoValue && regenMoves_.Kind == TMover::Row && row == regenMoves_.Row) {
            value = LowestFrom(
                cache_->Regen[index], value, span_[row].Max, [&](std::int32_t v) { return RegenBound(level, v); },
                [&](std::int32_t v) {
                    TValues values = start_;
                    values[row] = static_cast<std::int16_t>(v);
                    return RegenHolds(level, values);
                },
                steadyRegen_);
        }
        if (value == kNoValue) {
            allocation.Impossible |= static_cast<std::uint8_t>(1U << row);
        } else {
            allocation.Values[row] = static_cast<std::int16_t>(value);
        }
    }
    if (regenMoves_.Kind == TMover::Pair && !PairAt(level, allocation)) {
        allocation.Impossible |= static_cast<std::uint8_t>((1U << kInt) | (1U << kWil));
    }
    return allocation;
}

// A druid's INT and WIL: of the pairs that meet every minimum on them, the
// one of the least CP, ties to the lower INT.
bool TSolver::PairAt(std::int32_t level, TAllocation& allocation) {
    const std::int32_t intLow = floor_[kInt];
    const std::int32_t wilLow = floor_[kWil];
    if (intLow == kNoValue || wilLow == kNoValue) return false;
    TThreshold& threshold = cache_->Regen[static_cast<std::size_t>(level) - 1];
    if (!threshold.Known) {
        threshold.Value = Lowest([&](std::int32_t v) { return RegenBound(level, v); });
        threshold.Known = true;
    }
    if (steadyRegen_) return SteadyPairAt(threshold.Value, allocation);
    // (INT + WIL) div 2 >= A needs INT + WIL >= 2A - 1 whatever the signs.
    const std::int64_t sumFloor = std::int64_t{2} * threshold.Value - 1;
    const std::int32_t wilBase = Cost(kWil, wilLow);
    bool found = false;
    std::int32_t bestCost = 0;
    TValues values = allocation.Values;
    for (std::int32_t i = intLow; i <= span_[kInt].Max; ++i) {
        const std::int32_t intCost = Cost(kInt, i);
        // Both costs only grow: a higher INT cannot do better from here.
        if (found && std::int64_t{intCost} + wilBase >= bestCost) break;
        values[kInt] = static_cast<std::int16_t>(i);
        const auto from = static_cast<std::int32_t>(std::max<std::int64_t>(wilLow, sumFloor - i));
        for (std::int32_t w = from; w <= span_[kWil].Max; ++w) {
            values[kWil] = static_cast<std::int16_t>(w);
            if (!RegenHolds(level, values)) continue;
            const std::int64_t cost = std::int64_t{intCost} + Cost(kWil, w);
            if (!found || cost < bestCost) {
                found = true;
                bestCost = static_cast<std::int32_t>(cost);
                allocation.Values[kInt] = static_cast<std::int16_t>(i);
                allocation.Values[kWil] = static_cast<std::int16_t>(w);
            }
            break;  // a higher WIL only costs more
        }
    }
    return found;
}

// Steady regeneration holds exactly where (INT + WIL) div 2 reaches the
// threshold, that is where INT + WIL reaches a sum that depends on the
// threshold alone; the cheapest pair for a sum is the race's, whatever
// the class and level, and is kept for the race.
bool TSolver::SteadyPairAt(std::int32_t threshold, TAllocation& allocation) {
    constexpr std::int32_t kNoPair = -2;
    if (threshold == kNoValue) return false;
    const std::int64_t sum = threshold > 0 ? std::int64_t{2} * threshold : std::int64_t{2} * threshold - 1;
    const std::int32_t intLow = floor_[kInt];
    const std::int32_t wilLow = floor_[kWil];
    const std::int32_t intHigh = span_[kInt].Max;
    const std::int32_t wilHigh = span_[kWil].Max;
    const std::int64_t base = std::int64_t{intLow} + wilLow;
    if (sum > std::int64_t{intHigh} + wilHigh) return false;
    if (pairs_.empty()) {
        pairBase_ = base;
        pairs_.assign(static_cast<std::size_t>(std::int64_t{intHigh} + wilHigh - base + 1), -1);
    }
    std::int32_t& kept = pairs_[static_cast<std::size_t>(std::max(sum, base) - base)];
    if (kept == -1) {
        kept = kNoPair;
        std::int64_t bestCost = 0;
        const std::int32_t wilBase = Cost(kWil, wilLow);
        for (std::int32_t i = intLow; i <= intHigh; ++i) {
            const std::int32_t intCost = Cost(kInt, i);
            if (kept != kNoPair && std::int64_t{intCost} + wilBase >= bestCost) break;
            // For each INT the cheapest WIL is the lowest one that reaches the sum, never below
            // its floor; an INT needing a WIL above the max is skipped.
            const std::int64_t w = std::max<std::int64_t>(wilLow, sum - i);
            if (w > wilHigh) continue;
            const std::int64_t cost = std::int64_t{intCost} + Cost(kWil, static_cast<std::int32_t>(w));
            if (kept == kNoPair || cost < bestCost) {
                bestCost = cost;
                kept = static_cast<std::int32_t>((std::uint32_t{static_cast<std::uint16_t>(i)} << 16U) |
                                                 static_cast<std::uint16_t>(w));
            }
        }
    }
    if (kept == kNoPair) return false;
    const auto packed = static_cast<std::uint32_t>(kept);
    allocation.Values[kInt] = static_cast<std::int16_t>(static_cast<std::uint16_t>(packed >> 16U));
    allocation.Values[kWil] = static_cast<std::int16_t>(static_cast<std::uint16_t>(packed & 0xFFFFU));
    return true;
}

// The first minimum, in the goal's order, that cannot be met at the level;
// the count of minimums when every one can.
std::size_t TSolver::FirstImpossible(const TAllocation& allocation, std::int32_t level) const {
    for (std::size_t index = 0; index < goal_.Minimums.size(); ++index) {
        const TGoalMinimum& minimum = goal_.Minimums[index];
        TMoves moves = MovesOf(minimum.Figure, *cls_);
        if (moves.Kind == TMover::Row && regenMoves_.Kind == TMover::Pair && (moves.Row == kInt || moves.Row == kWil)) {
            moves.Kind = TMover::Pair;
        }
        switch (moves.Kind) {
            case TMover::None:
                if (!Holds(minimum, level, allocation.Values)) return index;
                break;
            case TMover::Row:
                if ((allocation.Impossible & (1U << moves.Row)) != 0) return index;
                break;
            case TMover::Pair:
                if ((allocation.Impossible & ((1U << kInt) | (1U << kWil))) != 0) return index;
                break;
        }
    }
    return goal_.Minimums.size();
}

// Raises the rows the figure to raise moves, from the allocation up: the
// highest figure every minimum still allows within the CP of the level,
// then the least CP, then the lowest values in row order.
void TSolver::Raise(std::int32_t level, TValues& values) const {
    const TGoalFigure figure = *goal_.Raise;
    const TMoves moves = MovesOf(figure, *cls_);
    if (moves.Kind == TMover::None) return;
    const std::int64_t available = CPAvailableAt(*race_, level);
    const auto allHold = [&](const TValues& candidate) {
        return std::all_of(goal_.Minimums.begin(), goal_.Minimums.end(),
                           [&](const TGoalMinimum& m) { return Holds(m, level, candidate); });
    };
    TValues best = values;
    std::int64_t bestFigure = FigureAt(figure, *race_, *cls_, level, values);
    std::int32_t bestCost = TotalCost(values);
    const auto consider = [&](const TValues& candidate, std::int32_t cost) {
        const std::int64_t value = FigureAt(figure, *race_, *cls_, level, candidate);
        if (value > bestFigure || (value == bestFigure && cost < bestCost)) {
            best = candidate;
            bestFigure = value;
            bestCost = cost;
        }
    };
    TValues candidate = values;
    if (moves.Kind == TMover::Row) {
        for (std::int32_t v = values[moves.Row]; v <= span_[moves.Row].Max; ++v) {
            candidate[moves.Row] = static_cast<std::int16_t>(v);
            const std::int32_t cost = TotalCost(candidate);
            if (cost > available) break;  // a higher value costs more still
            if (allHold(candidate)) consider(candidate, cost);
        }
    } else {
        for (std::int32_t i = values[kInt]; i <= span_[kInt].Max; ++i) {
            candidate[kInt] = static_cast<std::int16_t>(i);
            for (std::int32_t w = values[kWil]; w <= span_[kWil].Max; ++w) {
                candidate[kWil] = static_cast<std::int16_t>(w);
                const std::int32_t cost = TotalCost(candidate);
                if (cost > available) break;
                if (allHold(candidate)) consider(candidate, cost);
            }
            candidate[kWil] = values[kWil];
            if (TotalCost(candidate) > available) break;
        }
    }
    values = best;
}

// Explains the first unmet minimum at the level. A figure no row moves gives its value at the
// starting attributes. For a druid pair it finds the lowest shared attribute that would do and
// compares it with (max INT + max WIL) div 2. For a single row it scans from the row's start up to
// 32767 and compares the first value that holds with the race's max, or reports that only the
// other minimums stand in the way.
std::string TSolver::MinimumWords(const TGoalMinimum& minimum, std::int32_t level) const {
    const std::string label = std::string(GoalFigureName(minimum.Figure)) + " " + Grouped(minimum.Value);
    const std::string at = " at level " + std::to_string(level);
    TMoves moves = MovesOf(minimum.Figure, *cls_);
    if (moves.Kind == TMover::None) {
        return label + " cannot be met" + at + ": it is " +
               Grouped(FigureAt(minimum.Figure, *race_, *cls_, level, start_)) + " whatever the attributes";
    }
    if (moves.Kind == TMover::Pair) {
        // The druid's regeneration attribute, (INT + WIL) div 2.
        std::int32_t needed = kNoValue;
        for (std::int32_t a = kLowestValue; a <= kHighestValue; ++a) {
            const auto v = static_cast<std::int16_t>(a);
            if (Holds(minimum, level, {v, v, v, v, v, v})) {
                needed = a;
                break;
            }
        }
        const std::int32_t reach = (span_[kInt].Max + span_[kWil].Max) / 2;
        if (needed == kNoValue) return label + " cannot be met with any INT and WIL" + at;
        if (needed > reach || span_[kInt].Empty || span_[kWil].Empty) {
            return label + " needs (INT+WIL) div 2 of " + Grouped(needed) + at + "; " + race_->Name + "'s reaches " +
                   Grouped(reach);
        }
        return label + " cannot be met together with the other minimums on INT and WIL" + at;
    }
    const std::string key = kAttributeRowInfo[moves.Row].Key;
    const TRowSpan& span = span_[moves.Row];
    if (span.Empty) {
        return label + " needs " + key + "; " + race_->Name + "'s " + key + " has no value (base " +
               Grouped(AttributeRange(*race_, moves.Row).Min) + " above max " + Grouped(span.Max) + ")";
    }
    std::int32_t needed = kNoValue;
    TValues values = start_;
    for (std::int32_t v = span.Start; v <= kHighestValue; ++v) {
        values[moves.Row] = static_cast<std::int16_t>(v);
        if (Holds(minimum, level, values)) {
            needed = v;
            break;
        }
    }
    if (needed == kNoValue) return label + " cannot be met with any " + key + at;
    if (needed > span.Max) {
        return label + " needs " + key + " " + Grouped(needed) + at + "; " + race_->Name + "'s max is " +
               Grouped(span.Max);
    }
    return label + " cannot be met together with the other minimums on " + key + at;
}

// With a fixed level only that level is tried; otherwise levels 1..200. If some needed row has no
// floor the scan covers only the last level. Otherwise it starts where LevelForCP says the floors'
// total cost is first paid for, clamped to the level range, and visits the lower levels afterwards
// only to report a shortfall in words or when no level has yet met the minimums.
TGoalAnswer TSolver::Solve(bool words) {
    TGoalAnswer answer;
    const std::int32_t first = goal_.Level > 0 ? goal_.Level : 1;
    const std::int32_t last = goal_.Level > 0 ? goal_.Level : kLastLevel;
    // Every level below the one whose CP pay for the values the race alone
    // asks (the rows' floors) falls short: the scan starts there, and goes
    // back to the levels below only to say why when no level is reached.
    std::int32_t from = first;
    bool everyLevelImpossible = false;
    if (goal_.Level == 0) {
        TValues floors = start_;
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            if (!touched_[row] && !Levelled(row)) continue;
            if (floor_[row] == kNoValue) {
                everyLevelImpossible = true;
                break;
            }
            floors[row] = static_cast<std::int16_t>(floor_[row]);
        }
        from = everyLevelImpossible ? last : std::clamp(LevelForCP(TotalCost(floors), race_->CP), first, last);
    }
    bool possible = false;
    std::int64_t leastShort = 0;
    std::int32_t shortLevel = 0;
    // True when every minimum is met at the level within its CP; when the minimums are met but the
    // CP falls short, the shortfall is recorded and `possible` set, so the answer becomes a CP
    // miss instead of a minimum miss.
    const auto reached = [&](std::int32_t level) {
        // A minimum no row moves rules the level out before any search.
        for (const std::size_t index : fixed_) {
            if (!Holds(goal_.Minimums[index], level, start_)) return false;
        }
        const TAllocation allocation = AllocateAt(level);
        if (FirstImpossible(allocation, level) < goal_.Minimums.size()) return false;
        const std::int64_t cost = TotalCost(allocation.Values);
        const std::int64_t available = CPAvailableAt(*race_, level);
        if (cost <= available) {
            answer.Level = level;
            TValues values = allocation.Values;
            if (goal_.Raise && goal_.Level > 0) Raise(level, values);
            for (std::size_t row = 0; row < kAttributeRows; ++row) {
                answer.Values[row] = {values[row], values[row]};
            }
            return true;
        }
        // The least shortfall, ties to the lowest level.
        if (!possible || cost - available < leastShort || (cost - available == leastShort && level < shortLevel)) {
            leastShort = cost - available;
            shortLevel = level;
        }
        possible = true;
        return false;
    };
    for (std::int32_t level = from; level <= last; ++level) {
        if (reached(level)) return answer;
    }
    if (!everyLevelImpossible) {
        // Example: with words off and a shortfall already found above `from`, these levels are
        // skipped; with words on they are scanned, and a level with an equal shortfall replaces
        // the higher one.
        for (std::int32_t level = first; level < from && (words || !possible); ++level) {
            reached(level);
        }
    }
    if (possible) {
        answer.Miss = TGoalMiss::CP;
        answer.Level = shortLevel;
        if (words) answer.Reason = Grouped(leastShort) + " CP short at level " + std::to_string(shortLevel);
        return answer;
    }
    // No level met the minimums: the first minimum that fails at the last level is reported.
    answer.Miss = TGoalMiss::Minimum;
    answer.Level = last;
    answer.Minimum = FirstImpossible(AllocateAt(last), last);
    if (words) answer.Reason = MinimumWords(goal_.Minimums[answer.Minimum], last);
    return answer;
}

// Accepts one optional leading '+', then digits with an optional '-' as std::from_chars reads
// them; the whole text must be used. Example: "+12" reads 12; "", "+", "12a", "++5" and values
// beyond int64 fail.
bool ReadInteger(std::string_view text, std::int64_t& value) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && stop == end;
}

// Only spaces and tabs count as blank.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    return "\"" + QuotedText(text) + "\"";
}

std::string UnknownName(std::string_view name, std::string_view term) {
    return "unknown name " + Quoted(name) + " in " + Quoted(term) + "; names are " + GoalFigureNames();
}

}  // namespace

// std::array::at throws std::out_of_range for a value beyond the table.
std::string_view GoalFigureName(TGoalFigure figure) {
    return kFigureNames.at(Index(figure));
}

// Exact, case-sensitive match over the table; the position found is the enum value.
std::optional<TGoalFigure> GoalFigureNamed(std::string_view name) {
    for (std::size_t index = 0; index < kFigureNames.size(); ++index) {
        if (kFigureNames[index] == name) return static_cast<TGoalFigure>(index);
    }
    return std::nullopt;
}

std::string GoalFigureNames() {
    std::string names;
    for (const std::string_view name : kFigureNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

// Reads the figure from already computed plan figures instead of the rules; attributes fall to the
// default and read the row's value.
std::int64_t GoalFigureOf(TGoalFigure figure, const TPlanFigures& figures) {
    const TInfoFigures& info = figures.Info;
    switch (figure) {
        case TGoalFigure::HPLow: return info.HPLow;
        case TGoalFigure::HPHigh: return info.HPHigh;
        case TGoalFigure::HPAverage: return info.HPAverage;
        case TGoalFigure::ManaKai: return info.ManaKai;
        case TGoalFigure::Regeneration: return info.ManaRegen;
        case TGoalFigure::Encumbrance: return info.Encumbrance.Total;
        case TGoalFigure::Light: return info.Encumbrance.Light;
        case TGoalFigure::Medium: return info.Encumbrance.Medium;
        case TGoalFigure::Heavy: return info.Encumbrance.Heavy;
        default: return figures.Attributes[Index(figure)].Value.Value;
    }
}

// Splits on commas and trims each term. ">=" is searched before "=", since "STR>=5" also contains
// '='. An empty text, a doubled comma or a trailing comma yields an empty term and fails. Repeated
// minimums are all kept; a second level or max fails, as does a "max" without a level. Every
// failure clears the goal and returns the first error only.
TGoalRead ReadGoal(std::string_view text) {
    TGoalRead read;
    const auto fail = [&read](std::string error) {
        read.Goal = {};
        read.Error = std::move(error);
        return read;
    };
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view term = Trimmed(text.substr(from, comma - from));
        // When no comma remains this becomes size + 1, which ends the loop after the last term.
        from = comma + 1;
        if (term.empty()) return fail("an empty term in " + Quoted(text));
        if (const std::size_t at = term.find(">="); at != std::string_view::npos) {
            const std::string_view name = Trimmed(term.substr(0, at));
            const auto figure = GoalFigureNamed(name);
            if (!figure) return fail(UnknownName(name, term));
            std::int64_t value = 0;
            if (!ReadInteger(Trimmed(term.substr(at + 2)), value)) {
                return fail("no whole number after \">=\" in " + Quoted(term));
            }
            read.Goal.Minimums.push_back({*figure, value});
            continue;
        }
        if (const std::size_t at = term.find('='); at != std::string_view::npos) {
            const std::string_view key = Trimmed(term.substr(0, at));
            const std::string_view value = Trimmed(term.substr(at + 1));
            if (key == "level") {
                std::int64_t level = 0;
                // Level 0 means unset, since a read level is always 1..200.
                if (read.Goal.Level != 0) return fail("a second level in " + Quoted(term));
                if (!ReadInteger(value, level) || level < 1 || level > kLastLevel) {
                    return fail("the level must be 1 to " + std::to_string(kLastLevel) + " in " + Quoted(term));
                }
                read.Goal.Level = static_cast<std::int32_t>(level);
                continue;
            }
            if (key == "max") {
                if (read.Goal.Raise) return fail("a second max in " + Quoted(term));
                const auto figure = GoalFigureNamed(value);
                if (!figure) return fail(UnknownName(value, term));
                read.Goal.Raise = figure;
                continue;
            }
        }
        return fail("cannot read " + Quoted(term) + "; write NAME>=NUMBER, level=N or max=NAME");
    }
    if (read.Goal.Minimums.empty()) return fail("the goal names no minimum, such as hp_average>=3000");
    if (read.Goal.Raise && read.Goal.Level == 0) return fail("max= needs a level, such as level=50");
    return read;
}

// Writes the minimums in the goal's order, then the level, then the max, joined by commas without
// spaces, in the forms ReadGoal reads.
std::string GoalText(const TGoal& goal) {
    std::string text;
    const auto add = [&text](const std::string& term) {
        if (!text.empty()) text += ',';
        text += term;
    };
    for (const TGoalMinimum& minimum : goal.Minimums) {
        add(std::string(GoalFigureName(minimum.Figure)) + ">=" + std::to_string(minimum.Value));
    }
    if (goal.Level > 0) add("level=" + std::to_string(goal.Level));
    if (goal.Raise) add("max=" + std::string(GoalFigureName(*goal.Raise)));
    return text;
}

// "cp" for a CP shortfall, the figure name of the failed minimum otherwise; at() throws when the
// index lies outside the goal's minimums.
std::string GoalMissCode(const TGoal& goal, TGoalMiss miss, std::size_t minimum) {
    switch (miss) {
        case TGoalMiss::None: return {};
        case TGoalMiss::CP: return "cp";
        case TGoalMiss::Minimum: return std::string(GoalFigureName(goal.Minimums.at(minimum).Figure));
    }
    return {};
}

// One race and one class with a fresh cache, HEA answers kept over the race's own HEA range,
// reasons in words, and plan figures only for a reached goal.
TGoalAnswer SolveGoal(const TGoal& goal, const TRaceData& race, const TClassData& cls) {
    TSolver solver(goal);
    TClassCache cache;
    solver.KeepHealthValues(AttributeRange(race, static_cast<std::size_t>(TAttribute::Hea)).Min,
                            AttributeRange(race, static_cast<std::size_t>(TAttribute::Hea)).Max);
    solver.SetRace(race);
    solver.SetClass(cls, cache);
    TGoalAnswer answer = solver.Solve(true);
    if (answer.Reached()) {
        answer.Figures = PlanFigures({&race, &cls, answer.Level, answer.Values});
    }
    return answer;
}

// Rows come race by race, each with every class, so a pair's row sits at race * class count +
// class. Every answer is made without words; reached rows also get the chart experience, the
// values, the CP figures and the derived figures.
std::vector<TGoalRow> SolveGoalTable(const TGoal& goal, const std::vector<TRaceData>& races,
                                     const std::vector<TClassData>& classes) {
    std::vector<TGoalRow> rows;
    rows.reserve(races.size() * classes.size());
    TSolver solver(goal);
    std::vector<TClassCache> caches(classes.size());
    // The HEA values of every race, for the answers each class keeps.
    std::int32_t healthLow = kHighestValue;
    std::int32_t healthHigh = kLowestValue;
    for (const TRaceData& race : races) {
        const TAttributeRange range = AttributeRange(race, kHea);
        // The lower of min and max is taken so a race whose range is empty, with its base above
        // its max, still falls inside the kept span.
        healthLow = std::min<std::int32_t>(healthLow, std::min(range.Min, range.Max));
        healthHigh = std::max<std::int32_t>(healthHigh, range.Max);
    }
    solver.KeepHealthValues(healthLow, healthHigh);
    // Charts by their adjustment, carried once each (a bounded number).
    constexpr std::size_t kMostCharts = 1024;
    std::unordered_map<std::int32_t, TExpChart> charts;
    // Each chart adjustment's chart is computed once and kept; after 1024 different ones the
    // experience of further adjustments is computed for the one level each time without keeping a
    // chart.
    const auto experience = [&charts](std::int32_t adjust, std::int32_t level) {
        auto found = charts.find(adjust);
        if (found == charts.end()) {
            if (charts.size() >= kMostCharts) return ExperienceAtLevel(adjust, level);
            found = charts.emplace(adjust, CalcExpChart(adjust)).first;
        }
        return ChartAmount(level, found->second[static_cast<std::size_t>(level) - 1]);
    };
    for (std::size_t r = 0; r < races.size(); ++r) {
        solver.SetRace(races[r]);
        for (std::size_t c = 0; c < classes.size(); ++c) {
            solver.SetClass(classes[c], caches[c]);
            const TGoalAnswer answer = solver.Solve(false);
            TGoalRow& row = rows.emplace_back();
            row.Race = static_cast<std::int32_t>(r);
            row.Class = static_cast<std::int32_t>(c);
            row.Miss = answer.Miss;
            row.Minimum = static_cast<std::uint32_t>(answer.Minimum);
            if (!answer.Reached()) continue;
            row.Level = answer.Level;
            row.Experience = experience(ChartAdjust(races[r], classes[c]), answer.Level);
            for (std::size_t a = 0; a < kAttributeRows; ++a) {
                row.Values[a] = answer.Values[a].Position;
            }
            const TCPFigures cp = CPFigures(races[r], answer.Level, answer.Values);
            row.CPUsed = cp.UsedTotal;
            row.CPAvailable = cp.Available;
            row.Info = InfoFigures(races[r], classes[c], answer.Level, answer.Values);
        }
    }
    return rows;
}

// Every line has 19 fields, ended by CRLF. A reached row fills level through regeneration and
// encumbrance total and leaves "unreachable" empty; any other row keeps the names, leaves the next
// 16 fields empty and writes the miss code last. Light, medium and heavy are not written.
std::string GoalCsv(const TGoal& goal, const std::vector<TGoalRow>& rows, const std::vector<TRaceData>& races,
                    const std::vector<TClassData>& classes) {
    static constexpr std::string_view kLineEnd = "\r\n";
    std::string csv =
        "race,class,level,experience,STR,INT,WIL,AGL,HEA,CHA,cp_used,cp_available,hp_low,hp_high,hp_average,"
        "mana_kai,regeneration,encumbrance,unreachable";
    csv += kLineEnd;
    for (const TGoalRow& row : rows) {
        csv += CsvField(races.at(static_cast<std::size_t>(row.Race)).Name);
        csv += ',';
        csv += CsvField(classes.at(static_cast<std::size_t>(row.Class)).Name);
        if (row.Miss == TGoalMiss::None) {
            const std::int64_t fields[] = {
                row.Level,          row.Experience,   row.Values[0],      row.Values[1],
                row.Values[2],      row.Values[3],    row.Values[4],      row.Values[5],
                row.CPUsed,         row.CPAvailable,  row.Info.HPLow,     row.Info.HPHigh,
                row.Info.HPAverage, row.Info.ManaKai, row.Info.ManaRegen, row.Info.Encumbrance.Total};
            for (const std::int64_t field : fields) {
                csv += ',';
                csv += std::to_string(field);
            }
            csv += ',';
        } else {
            csv += std::string(17, ',');
            csv += GoalMissCode(goal, row.Miss, row.Minimum);
        }
        csv += kLineEnd;
    }
    return csv;
}

}  // namespace expcalc
