#include "plan_resolve.h"

#include "display_text.h"

namespace expcalc {

namespace {

std::string OutsideRange(std::size_t row, std::int32_t value, const std::string& raceName, TAttributeRange range) {
    return std::string(kAttributeRowInfo[row].Key) + " " + std::to_string(value) + " lies outside " +
           QuotedText(raceName) + "'s range " + std::to_string(range.Min) + " to " + std::to_string(range.Max);
}

}  // namespace

TPlanSelection ResolvePlan(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes, TRangeCheck check) {
    TPlanSelection selection;
    selection.Race = IndexOfName(races, plan.Race);
    if (selection.Race < 0) {
        throw PlanFileError("The race \"" + QuotedText(plan.Race) + "\" is not in the loaded race data");
    }
    selection.Class = IndexOfName(classes, plan.Class);
    if (selection.Class < 0) {
        throw PlanFileError("The class \"" + QuotedText(plan.Class) + "\" is not in the loaded class data");
    }
    selection.Level = plan.Level;
    const TRaceData& race = races[static_cast<std::size_t>(selection.Race)];
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const std::int32_t value = plan.Values[row];
        const TAttributeRange range = AttributeRange(race, row);
        // A range whose base lies above its max holds no value at all.
        if (!range.IsEmpty() && !range.Contains(value) && check == TRangeCheck::Refuse) {
            throw PlanFileError(OutsideRange(row, value, race.Name, range));
        }
        // The arrows where they stood, or at the value as far as the range goes.
        const std::int32_t position = plan.Positions ? (*plan.Positions)[row] : BroughtIntoRange(range, value);
        if ((!range.IsEmpty() && !range.Contains(position)) || position != static_cast<std::int16_t>(position)) {
            throw PlanFileError(OutsideRange(row, position, race.Name, range));
        }
        selection.Attributes[row] = {value, static_cast<std::int16_t>(position)};
    }
    return selection;
}

TPlanFile PlanFileOf(const TPlanSnapshot& snapshot, const std::string& note) {
    TPlanFile plan;
    plan.Race = snapshot.RaceName;
    plan.Class = snapshot.ClassName;
    plan.Level = snapshot.Figures.Level;
    std::array<std::int32_t, kAttributeRows> positions{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Values[row] = snapshot.Figures.Attributes[row].Value.Value;
        positions[row] = snapshot.Figures.Attributes[row].Value.Position;
    }
    if (positions != plan.Values) {
        plan.Positions = positions;
    }
    plan.Note = note;
    return plan;
}

std::string ValueOutsideRange(const TPlanSnapshot& snapshot) {
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeFigures& attribute = snapshot.Figures.Attributes[row];
        if (!attribute.Range.IsEmpty() && !attribute.Range.Contains(attribute.Value.Value)) {
            return OutsideRange(row, attribute.Value.Value, snapshot.RaceName, attribute.Range);
        }
    }
    return {};
}

}  // namespace expcalc
