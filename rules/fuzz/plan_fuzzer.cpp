// Feeds arbitrary bytes to the plan file reader. A TPlanFileError is a normal
// outcome; a plan that reads must write back to the same plan, and resolve
// against data without a fault other than a TPlanFileError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/plan_file.h"
#include "rules/plan_resolve.h"
#include "tests/support/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    expcalc::TPlanFile plan;
    try {
        plan = expcalc::ParsePlanFile(bytes);
    } catch (const expcalc::TPlanFileError&) {
        return 0;
    }
    if (!(expcalc::ParsePlanFile(expcalc::FormatPlanFile(plan)) == plan)) std::abort();

    // One race whose charm runs backwards (base above max), as data files may have it.
    static const std::vector<expcalc::TRaceData> races{[] {
        expcalc::TRaceData race = expcalc::test::RaceWithRanges("Human", 40, 100);
        race.BaseCha = 90;
        race.MaxCha = 10;
        return race;
    }()};
    static const std::vector<expcalc::TClassData> classes{{.Name = "Warrior"}};
    for (const auto check : {expcalc::TRangeCheck::Refuse, expcalc::TRangeCheck::Keep}) {
        try {
            const expcalc::TPlanSelection selection = expcalc::ResolvePlan(plan, races, classes, check);
            if (selection.Race != 0 || selection.Class != 0) std::abort();
        } catch (const expcalc::TPlanFileError&) {}
    }
    return 0;
}
