#pragma once
// What must hold after any load, good or faulty, for both fuzz targets: a
// LoadError is a normal outcome; a crash, a sanitizer report or a broken
// check (std::abort) is a fault.

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/display_text.h"
#include "data/game_data_loader.h"

namespace expcalc::fuzz {

// Generous: a message is a few lines of bounded quotes.
inline constexpr std::size_t kLongestMessage = 4096;

// One line, and nothing that reorders the text around it: no C0 controls
// (but line breaks where Lines allows them), no bidirectional embeddings,
// overrides or marks. The isolates U+2068 and U+2069 are what quoting adds.
inline void CheckShownText(std::string_view Text, bool Lines) {
    for (const char ch : Text) {
        if (static_cast<unsigned char>(ch) < 0x20 && !(Lines && ch == '\n')) std::abort();
    }
    for (const std::string_view mark : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u200E",
                                        "\u200F", "\u061C", "\u200B"}) {
        if (Text.find(mark) != std::string_view::npos) std::abort();
    }
}

// A fault's message is short and safe to show.
inline void CheckMessage(std::string_view Message) {
    if (Message.size() > kLongestMessage) std::abort();
    CheckShownText(Message, true);
}

// What stays after a fault must still pair list item i with record i; every
// name shows on one line.
template <class Table>
void CheckTable(const Table& table) {
    if (table.names.size() > table.records.size()) std::abort();
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        if (table.records[i].Name != table.names[i]) std::abort();
        if (CharacterCount(table.names[i]) > kNameLengthLimit) std::abort();
        CheckShownText(DisplayName(table.names[i]), false);
    }
}

// Both of the above after one load.
template <class Table, class Load>
void LoadAndCheck(Load LoadCall) {
    Table table;
    try {
        LoadCall(table);
    } catch (const LoadError& error) {
        CheckMessage(error.what());
    }
    CheckTable(table);
}

}  // namespace expcalc::fuzz
