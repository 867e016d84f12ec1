// Feeds arbitrary bytes to both readers. A LoadError is a normal outcome;
// anything else (a crash, a sanitizer report, a broken table) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game_data_loader.h"
#include "integer_text.h"

namespace {

// What stays after a fault must still pair list item i with record i.
template <class Table>
void CheckTable(const Table& table)
{
    if (table.names.size() > table.records.size()) std::abort();
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        if (table.records[i].Name != table.names[i]) std::abort();
    }
}

template <class Table, class Load>
void LoadAndCheck(std::string_view bytes, Load load)
{
    Table table;
    try {
        load(bytes, "fuzz.xml", table);
    } catch (const expcalc::LoadError&) {
    }
    CheckTable(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAndCheck<expcalc::RaceTable>(bytes, expcalc::LoadRaceXml);
    LoadAndCheck<expcalc::ClassTable>(bytes, expcalc::LoadClassXml);
    (void)expcalc::ParseIntegerText(bytes);
    return 0;
}
