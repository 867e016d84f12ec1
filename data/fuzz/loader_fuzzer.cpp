// Feeds arbitrary bytes to both readers straight from memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/integer_text.h"
#include "loader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace expcalc;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Each loader gets the same bytes with its own fresh table, so a LoadError must carry a
    // bounded, safe message and leave names still paired with records.
    fuzz::LoadAndCheck<TRaceTable>([&](TRaceTable& table) { LoadRaceXml(bytes, "fuzz.xml", table); });
    fuzz::LoadAndCheck<TClassTable>([&](TClassTable& table) { LoadClassXml(bytes, "fuzz.xml", table); });
    // The raw bytes, not just accepted names, must display on one line.
    fuzz::CheckShownText(DisplayName(bytes), false);
    (void)ParseIntegerText(bytes);
    return 0;
}
