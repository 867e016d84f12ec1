#pragma once
// Race records for tests, built from the few numbers a test is about; no Qt,
// so the rules tests use it too.

#include <cstdint>
#include <string>
#include <utility>

#include "data/attribute_rows.h"
#include "data/records.h"

namespace expcalc::test {

// A race whose six attributes all run from `base` to `max`; every other
// number is zero. Tests set the odd range or figure on the result.
inline TRaceData RaceWithRanges(std::string name, std::int32_t base, std::int32_t max, std::int32_t cp = 0) {
    TRaceData race{};
    race.Name = std::move(name);
    race.CP = cp;
    for (const TAttributeRowInfo& info : kAttributeRowInfo) {
        race.*info.Base = base;
        race.*info.Max = max;
    }
    return race;
}

}  // namespace expcalc::test
