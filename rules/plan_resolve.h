#pragma once
// A plan file against the loaded data: the race and class it names, and
// values the race's ranges hold.

#include <algorithm>
#include <string>
#include <vector>

#include "character_plan.h"
#include "plan_file.h"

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

// The entries the plan names (the first of a name) and its values; throws
// PlanFileError naming what does not fit.
TPlanSelection ResolvePlan(const TPlanFile& plan, const std::vector<TRaceData>& races,
                           const std::vector<TClassData>& classes, TRangeCheck check);

// The plan on show as a file's contents.
TPlanFile PlanFileOf(const TPlanSnapshot& snapshot, const std::string& note);

// The first value that lies outside its race's range, in words; empty when
// every value fits.
std::string ValueOutsideRange(const TPlanSnapshot& snapshot);

}  // namespace expcalc
