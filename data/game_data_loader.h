#pragma once
// Reads the race and class files into records and name lists.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/load_error.h"
#include "data/records.h"

namespace expcalc {

// Records and list names in file order; entry i of each belongs together.
template <class Record>
struct DataTable {
    std::vector<Record> records;
    std::vector<std::string> names;  // UTF-8, as in the file (DisplayName shows them)
};
using RaceTable = DataTable<TRaceData>;
using ClassTable = DataTable<TClassData>;

inline constexpr const char* kRaceFileName = "tarnrace.xml";
inline constexpr const char* kClassFileName = "tarnclass.xml";

// The readers of a file's bytes, as read by LoadDataFolder (data_folder.h);
// fileLabel names the file in messages. Both fill `table` as they go and
// throw LoadError on the first fault. What was read before the fault stays:
// the names read so far, and `records` sized to the whole entry list with
// the records after the faulty one left cleared. Running out of memory is
// a LoadError naming the file too. Every reader empties `table` first. Each message
// starts with the text of the fault and ends with a line naming the file
// (and the entry, when the fault lies in one). Besides malformed XML,
// faults are: more bytes than kDataFileSizeLimit, an encoding that cannot
// be decoded, bytes invalid in it, characters XML does not allow, a DOCTYPE
// with declarations, an unknown entity (source_encoding.h,
// xml_references.h), a name longer than kNameLengthLimit characters, more
// than 10 abilities in a record, and a file without entries. Every text a
// message quotes is bounded and safe to display (QuotedText).
void LoadRaceXml(std::string_view xml, std::string_view fileLabel, RaceTable& table);
void LoadClassXml(std::string_view xml, std::string_view fileLabel, ClassTable& table);

}  // namespace expcalc
