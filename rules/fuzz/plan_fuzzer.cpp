// Feeds arbitrary bytes to the plan file reader. A PlanFileError is a normal
// outcome; a plan that reads must write back to the same plan, and resolve
// against data without a fault other than a PlanFileError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/plan_file.h"
#include "rules/plan_resolve.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    expcalc::TPlanFile plan;
    try {
        plan = expcalc::ParsePlanFile(bytes);
    } catch (const expcalc::PlanFileError&) {
        return 0;
    }
    if (!(expcalc::ParsePlanFile(expcalc::FormatPlanFile(plan)) == plan)) std::abort();

    static const std::vector<expcalc::TRaceData> races{{.Name = "Human",
                                                        .BaseStr = 40,
                                                        .MaxStr = 100,
                                                        .BaseInt = 40,
                                                        .MaxInt = 100,
                                                        .BaseWil = 40,
                                                        .MaxWil = 100,
                                                        .BaseAgl = 40,
                                                        .MaxAgl = 100,
                                                        .BaseHea = 40,
                                                        .MaxHea = 100,
                                                        .BaseCha = 90,
                                                        .MaxCha = 10}};
    static const std::vector<expcalc::TClassData> classes{{.Name = "Warrior"}};
    for (const auto check : {expcalc::TRangeCheck::Refuse, expcalc::TRangeCheck::Keep}) {
        try {
            const expcalc::TPlanSelection selection = expcalc::ResolvePlan(plan, races, classes, check);
            if (selection.Race != 0 || selection.Class != 0) std::abort();
        } catch (const expcalc::PlanFileError&) {}
    }
    return 0;
}
