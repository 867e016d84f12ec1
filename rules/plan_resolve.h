#pragma once
// A plan file against the loaded data: the race and class it names, and
// values the race's ranges hold.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/plan_file.h"
#include "rules/character_plan.h"

namespace expcalc {

// How values outside a race's range are taken: refused (a plan file), or
// kept as entered with the arrows at the nearer end (the last session,
// which keeps whatever was on show).
enum class TRangeCheck { Refuse, Keep };

// The index of the first record of that name; -1 when there is none.
template <class Record>
int IndexOfName(const std::vector<Record>& records, const std::string& name) {
    const auto found =
        std::find_if(records.begin(), records.end(), [&name](const Record& record) { return record.Name == name; });
    return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

// The index of the `entry`-th record of that name (1 the first; 0, "not
// said", also the first); -1 when there is none.
template <class Record>
int IndexOfEntry(const std::vector<Record>& records, const std::string& name, std::int32_t entry) {
    std::int32_t seen = 0;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (records[index].Name == name && ++seen >= std::max<std::int32_t>(entry, 1)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Which entry of its name the record at `index` is (1 the first); 0 when no
// other record has that name, so that a plan says it only where it matters.
template <class Record>
std::int32_t EntryOfIndex(const std::vector<Record>& records, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) {
        return 0;
    }
    const std::string& name = records[static_cast<std::size_t>(index)].Name;
    std::int32_t before = 0;
    std::int32_t all = 0;
    for (std::size_t other = 0; other < records.size(); ++other) {
        if (records[other].Name == name) {
            ++all;
            before += other < static_cast<std::size_t>(index) ? 1 : 0;
        }
    }
    return all > 1 ? before + 1 : 0;
}

// The race or the class of the plan that the lists lack, in words
// ("race "Riverfolk"", "the second class "Twin""); empty when both are there.
std::string MissingEntry(const TPlanFile& plan, const std::vector<TRaceData>& races,
                         const std::vector<TClassData>& classes);

// Words on a name the plan gives without saying which entry it means while
// the lists hold it more than once (the first is taken); empty otherwise.
std::string AmbiguousEntry(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes);

// The entries the plan names (the entry of the name it gives, else the
// first) and its values; throws TPlanFileError naming what does not fit.
TPlanSelection ResolvePlan(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes, TRangeCheck check);

// Values and the arrows' positions as a file has them, against `race`;
// throws TPlanFileError naming the first that does not fit.
TAttributeValues ResolveValues(const std::array<std::int32_t, kAttributeRows>& values,
                               const std::optional<std::array<std::int32_t, kAttributeRows>>& positions,
                               const TRaceData& race, TRangeCheck check);

// The plan on show as a file's contents.
TPlanFile PlanFileOf(const TPlanSnapshot& snapshot, const std::string& note);
// The same, saying which entry of its name the race and the class are
// where the lists hold a name more than once.
TPlanFile PlanFileOf(const TPlanSnapshot& snapshot, const std::string& note, const std::vector<TRaceData>& races,
                     const std::vector<TClassData>& classes);

// The first value that lies outside its race's range, in words; empty when
// every value fits.
std::string ValueOutsideRange(const TPlanSnapshot& snapshot);

}  // namespace expcalc
