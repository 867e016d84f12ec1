#pragma once
// The plan of one character: race, class, level and the six attribute
// values, and every figure the calculator shows for it. Plain values and
// pure functions; the window keeps the plan and shows these figures.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/attribute_rows.h"
#include "data/records.h"
#include "rules/derived_stats.h"
#include "rules/experience.h"

namespace expcalc {

// One attribute as the planner holds it.
struct TAttributeValue {
    // The value as entered. It is costed as it stands, also above the
    // maximum or below the base.
    std::int32_t Value = 0;
    // The value the derived figures and the arrows go on from: the last one
    // that lay within the race's range (16 bits, like the range).
    std::int16_t Position = 0;

    bool operator==(const TAttributeValue&) const = default;
};

using TAttributeValues = std::array<TAttributeValue, kAttributeRows>;

struct TCharacterPlan {
    const TRaceData* Race = nullptr;
    const TClassData* Class = nullptr;
    std::int32_t Level = 1;
    TAttributeValues Attributes{};
};

// --- Percentages --------------------------------------------------------------

// The race's and the class's chart percentages added (32-bit).
std::int32_t TotalPercent(const TRaceData& race, const TClassData& cls);
// The chart's adjustment against the 100 % base chart.
std::int32_t ChartAdjust(const TRaceData& race, const TClassData& cls);

// --- Character points -----------------------------------------------------------

// An attribute's range on the planner: the race's base and max, cut to the
// 16 bits that the attribute's arrows hold.
struct TAttributeRange {
    std::int16_t Min = 0;
    std::int16_t Max = 0;

    // A race whose base lies above its max leaves no value within the range.
    bool IsEmpty() const { return Min > Max; }
    bool Contains(std::int32_t value) const { return Min <= value && value <= Max; }

    bool operator==(const TAttributeRange&) const = default;
};
TAttributeRange AttributeRange(const TRaceData& race, std::size_t row);

// Where a race choice brings a value: the nearer end of the range when it
// lies outside, unchanged inside or when the range is empty.
std::int32_t BroughtIntoRange(const TAttributeRange& range, std::int32_t value);

// The six values of a plan started afresh on `race`: each where the arrows
// bring their starting value 0 when first shown, the nearer end of the
// race's range (of the band between base and max, for a base above its
// max) when 0 lies outside it. That is the base for every race whose base
// is 0 or more. The window starts with them, and File > New plan and Reset
// Attributes go back to them.
TAttributeValues StartingValues(const TRaceData& race);

// Where a race choice brings a value when another race was on show before.
// A value at the previous race's base is one the user never moved: it
// follows the base to the new race's, so that a fresh plan stays fresh and
// costs nothing. Any other value is brought into range as BroughtIntoRange
// does. An empty new range takes no value, and the value stays.
std::int32_t ValueAtRaceChoice(const TAttributeRange& previous, const TAttributeRange& next, std::int32_t value);

// What choosing the race `chosen` does to the six values of a plan whose
// race was `previous`, row by row as ValueAtRaceChoice has it; the arrows
// hold the value where it lands. A row whose new range holds no value stays
// as it was. The comparison of races asks this, so that its rows are what
// the window shows after the same choice.
TAttributeValues ValuesAfterRaceChoice(const TRaceData& previous, const TRaceData& chosen,
                                       const TAttributeValues& values);

// The six ranges of a race, row by row.
using TAttributeRanges = std::array<TAttributeRange, kAttributeRows>;
TAttributeRanges AttributeRanges(const TRaceData& race);

// The same rule over the ranges, as the window holds them: `previous` are
// the ranges of the race on show before, none when no race was (each value
// is then brought into range as BroughtIntoRange does).
TAttributeValues ValuesAfterRaceChoice(const std::optional<TAttributeRanges>& previous, const TAttributeRanges& chosen,
                                       const TAttributeValues& values);

// How a value stands to the race's range.
enum class TRangeStanding { Inside, BelowBase, AboveMax };
TRangeStanding RangeStanding(const TAttributeRange& range, std::int32_t value);

// CP spent on one attribute: from the race's base (as the range holds it)
// up to `value`.
std::int32_t AttributeCPUsed(const TRaceData& race, std::size_t row, std::int32_t value);

// The six base values added (32-bit).
std::int32_t BaseTotal(const TRaceData& race);

// CP the race has at a level: its own CP and those earned up to the level.
std::int32_t CPAvailableAt(const TRaceData& race, std::int32_t level);

struct TCPFigures {
    std::array<std::int32_t, kAttributeRows> Used{};
    std::int32_t UsedTotal = 0;
    std::int32_t LevelRequired = 1;
    std::int32_t Available = 0;
    std::int32_t Remaining = 0;

    bool operator==(const TCPFigures&) const = default;
};
TCPFigures CPFigures(const TRaceData& race, std::int32_t level, const TAttributeValues& values);

// --- Info page ------------------------------------------------------------------

struct TInfoFigures {
    std::int32_t HPLow = 0;
    std::int32_t HPHigh = 0;
    std::int32_t HPAverage = 0;
    std::int32_t ManaKai = 0;
    std::int32_t ManaRegen = 0;
    TEncumbrance Encumbrance;

    bool operator==(const TInfoFigures&) const = default;
};
// From the attributes' positions, not their entered values.
TInfoFigures InfoFigures(const TRaceData& race, const TClassData& cls, std::int32_t level,
                         const TAttributeValues& values);
// The two ends of the hit point range InfoFigures gives: they depend on the
// class's hit points, the level and HEA alone.
struct THitPoints {
    std::int32_t Low = 0;
    std::int32_t High = 0;
};
THitPoints InfoHitPoints(const TClassData& cls, std::int32_t level, const TAttributeValues& values);
// The encumbrance InfoFigures gives for the race and the values.
TEncumbrance InfoEncumbrance(const TRaceData& race, const TAttributeValues& values);
// The same with the parts that cost extended precision already worked out
// (InfoEncumbrance, InfoHitPoints), for those that cost many races against
// many classes and share the parts among them.
TInfoFigures InfoFigures(const TRaceData& race, const TClassData& cls, std::int32_t level,
                         const TAttributeValues& values, const TEncumbrance& encumbrance, const THitPoints& hitPoints);

// --- The whole plan ---------------------------------------------------------------

struct TAttributeFigures {
    std::int32_t Base = 0;  // the race's fields in full
    std::int32_t Max = 0;
    TAttributeRange Range;  // what the arrows hold of them
    TAttributeValue Value;
    std::int32_t Used = 0;
    TRangeStanding Standing = TRangeStanding::Inside;

    bool operator==(const TAttributeFigures&) const = default;
};

struct TPlanFigures {
    std::int32_t RacePercent = 0;
    std::int32_t ClassPercent = 0;
    std::int32_t TotalPercent = 0;
    std::int32_t ChartAdjust = 0;
    std::int32_t Level = 1;
    std::int64_t Experience = 0;  // the amount of the level
    std::array<TAttributeFigures, kAttributeRows> Attributes{};
    std::int32_t BaseTotal = 0;
    TCPFigures CP;
    TInfoFigures Info;

    bool operator==(const TPlanFigures&) const = default;
};

// Needs a race and a class.
TPlanFigures PlanFigures(const TCharacterPlan& plan);

// The two halves PlanFigures is made of, for those that cost one race
// against many classes: what the race, the level and the values decide
// (every attribute row, the base total and the CP figures) ...
TPlanFigures RaceFigures(const TRaceData& race, std::int32_t level, const TAttributeValues& values);
// ... and what the class adds to them (the percentages and the Info page),
// all but the experience of the level.
void AddClassFigures(TPlanFigures& figures, const TRaceData& race, const TClassData& cls,
                     const TAttributeValues& values);
// ... with the encumbrance and the hit points (InfoEncumbrance,
// InfoHitPoints) worked out once for all the rows that share them.
void AddClassFigures(TPlanFigures& figures, const TRaceData& race, const TClassData& cls,
                     const TAttributeValues& values, const TEncumbrance& encumbrance, const THitPoints& hitPoints);

// Everything the calculator shows of a plan, by name, as one value.
struct TPlanSnapshot {
    bool HasPlan = false;  // a race and a class are selected; nothing else is set without
    int RaceIndex = -1;    // in the data file's order
    int ClassIndex = -1;
    std::string RaceName;  // UTF-8, as in the data file
    std::string ClassName;
    TPlanFigures Figures;

    bool operator==(const TPlanSnapshot&) const = default;
};
TPlanSnapshot PlanSnapshot(const TCharacterPlan& plan);

// A plan to put on show: entries of the loaded lists, a level and each
// attribute's value and position.
struct TPlanSelection {
    int Race = 0;
    int Class = 0;
    std::int32_t Level = 1;
    TAttributeValues Attributes{};

    bool operator==(const TPlanSelection&) const = default;
};
TPlanSelection SelectionOf(const TPlanSnapshot& snapshot);

// --- The experience chart -----------------------------------------------------------

struct TChartRow {
    std::int32_t Level = 0;
    std::int64_t Experience = 0;
    std::int64_t Difference = 0;  // to the level before; 0 for level 1
};
using TChartRows = std::array<TChartRow, kLastLevel>;
TChartRows ChartRows(std::int32_t chartAdjust);

// The amount the chart shows for `level` (1..kLastLevel), from the words
// the experience rules carry to that level (CalcLevelExp(level - 1)).
std::int64_t ChartAmount(std::int32_t level, TExpValue carried);

// The chart's amount of one level, carried only up to that level: the
// Experience of ChartRows(chartAdjust) at `level`; 0 outside 1..kLastLevel.
std::int64_t ExperienceAtLevel(std::int32_t chartAdjust, std::int32_t level);

}  // namespace expcalc
