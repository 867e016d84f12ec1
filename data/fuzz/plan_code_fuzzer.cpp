// Feeds arbitrary text to the plan code reader. A TPlanFileError is a normal
// outcome; a code that reads must give the same plan once written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/plan_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool looks = expcalc::LooksLikePlanCode(text);
    expcalc::TPlanFile plan;
    try {
        plan = expcalc::ParsePlanCode(text);
    } catch (const expcalc::TPlanFileError&) {
        return 0;
    }
    if (!looks) std::abort();
    if (!(expcalc::ParsePlanCode(expcalc::FormatPlanCode(plan, true)) == plan)) std::abort();
    return 0;
}
