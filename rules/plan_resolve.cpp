/*
 * Ties a plan file to the loaded race and class lists, in both directions. ResolvePlan finds the
 * race and class by name and entry number and throws TPlanFileError, with words from MissingEntry,
 * when either is absent. It then hands the values to ResolveValues, which checks each row against
 * the race's range and places the arrows. PlanFileOf turns the plan on show into file contents,
 * and the overload that takes the lists adds the entry numbers that repeated names need.
 * AmbiguousEntry and ValueOutsideRange only produce words to show and change nothing.
 */
#include "rules/plan_resolve.h"

#include <cctype>

#include "data/display_text.h"

namespace expcalc {

namespace {

// The words begin with the row's key, then the number, the race name through QuotedText and both
// ends of the range. Bad values and bad arrow positions therefore read alike, whether they come
// from ResolveValues or from ValueOutsideRange.
std::string OutsideRange(std::size_t row, std::int32_t value, const std::string& raceName, TAttributeRange range) {
    return std::string(kAttributeRowInfo[row].Key) + " " + std::to_string(value) + " lies outside " +
           QuotedText(raceName) + "'s range " + std::to_string(range.Min) + " to " + std::to_string(range.Max);
}

// "race "Twin"", or "the 2nd race "Twin"" where the plan says which entry.
std::string EntryWords(const char* kind, const std::string& name, std::int32_t entry) {
    const std::string named = std::string(kind) + " \"" + QuotedText(name) + "\"";
    // Entries 0 and 1 both read "the race ..."; the number is said only from 2 on. Entry 3 of
    // class Twin reads "entry 3 of the class ...".
    return entry > 1 ? "entry " + std::to_string(entry) + " of the " + named : "the " + named;
}

template <class Record>
std::int32_t CountOfName(const std::vector<Record>& records, const std::string& name) {
    return static_cast<std::int32_t>(
        std::count_if(records.begin(), records.end(), [&name](const Record& record) { return record.Name == name; }));
}

}  // namespace

std::string MissingEntry(const TPlanFile& plan, const std::vector<TRaceData>& races,
                         const std::vector<TClassData>& classes) {
    // The race is checked first, so when both are missing only the race is named.
    if (IndexOfEntry(races, plan.Race, plan.RaceEntry) < 0) {
        return EntryWords("race", plan.Race, plan.RaceEntry);
    }
    if (IndexOfEntry(classes, plan.Class, plan.ClassEntry) < 0) {
        return EntryWords("class", plan.Class, plan.ClassEntry);
    }
    return {};
}

std::string AmbiguousEntry(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes) {
    std::string words;
    const auto check = [&words](const char* kind, const std::string& name, std::int32_t entry, std::int32_t count) {
        // Only entry 0 counts as unsaid, so a plan that gives entry 1 for a name held twice is not
        // reported. When the race and the class both apply, their notes are joined with "; ".
        if (entry == 0 && count > 1) {
            words += (words.empty() ? "" : "; ") + std::string("the data hold ") + std::to_string(count) + " " + kind +
                     " named \"" + QuotedText(name) + "\" and the plan does not say which: the first is on show";
        }
    };
    check("races", plan.Race, plan.RaceEntry, CountOfName(races, plan.Race));
    check("classes", plan.Class, plan.ClassEntry, CountOfName(classes, plan.Class));
    return words;
}

TPlanSelection ResolvePlan(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes, TRangeCheck check) {
    TPlanSelection selection;
    selection.Race = IndexOfEntry(races, plan.Race, plan.RaceEntry);
    selection.Class = IndexOfEntry(classes, plan.Class, plan.ClassEntry);
    if (selection.Race < 0 || selection.Class < 0) {
        std::string words = MissingEntry(plan, races, classes);
        // One index is -1 here, so MissingEntry is not empty, and its words begin with "the" or
        // "entry", so words[0] exists. The race-first order it uses also matches the choice of
        // "race" or "class" below.
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
        throw TPlanFileError(words + " is not in the loaded " + (selection.Race < 0 ? "race" : "class") + " data");
    }
    selection.Level = plan.Level;
    selection.Attributes =
        ResolveValues(plan.Values, plan.Positions, races[static_cast<std::size_t>(selection.Race)], check);
    return selection;
}

TAttributeValues ResolveValues(const std::array<std::int32_t, kAttributeRows>& values,
                               const std::optional<std::array<std::int32_t, kAttributeRows>>& positions,
                               const TRaceData& race, TRangeCheck check) {
    TAttributeValues resolved{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const std::int32_t value = values[row];
        const TAttributeRange range = AttributeRange(race, row);
        // A range whose base lies above its max holds no value at all.
        if (!range.IsEmpty() && !range.Contains(value) && check == TRangeCheck::Refuse) {
            throw TPlanFileError(OutsideRange(row, value, race.Name, range));
        }
        // The arrows where they stood, or at the value as far as the range goes.
        const std::int32_t position = positions ? (*positions)[row] : BroughtIntoRange(range, value);
        // The position is checked in either mode, unlike the value. It must lie inside a non-empty
        // range and also fit 16 bits, so a file position of 40000 throws even when the range is
        // empty.
        if ((!range.IsEmpty() && !range.Contains(position)) || position != static_cast<std::int16_t>(position)) {
            throw TPlanFileError(OutsideRange(row, position, race.Name, range));
        }
        resolved[row] = {value, static_cast<std::int16_t>(position)};
    }
    return resolved;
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
    // Positions are written only when at least one differs from its value. A plan whose arrows all
    // sit on their values stores none, and ResolveValues works them out again on reading.
    if (positions != plan.Values) {
        plan.Positions = positions;
    }
    plan.Note = note;
    return plan;
}

TPlanFile PlanFileOf(const TPlanSnapshot& snapshot, const std::string& note, const std::vector<TRaceData>& races,
                     const std::vector<TClassData>& classes) {
    TPlanFile plan = PlanFileOf(snapshot, note);
    plan.RaceEntry = EntryOfIndex(races, snapshot.RaceIndex);
    plan.ClassEntry = EntryOfIndex(classes, snapshot.ClassIndex);
    return plan;
}

std::string ValueOutsideRange(const TPlanSnapshot& snapshot) {
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeFigures& attribute = snapshot.Figures.Attributes[row];
        // Rows with an empty range are skipped, and only the first row out of range, in row order,
        // is reported.
        if (!attribute.Range.IsEmpty() && !attribute.Range.Contains(attribute.Value.Value)) {
            return OutsideRange(row, attribute.Value.Value, snapshot.RaceName, attribute.Range);
        }
    }
    return {};
}

}  // namespace expcalc
