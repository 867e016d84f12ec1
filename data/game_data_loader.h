#pragma once
// Reads the race and class files into records and name lists.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace expcalc {

// A fault in a data file. what() is the complete text shown to the user.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Records and list names in file order; entry i of each belongs together.
template <class Record>
struct DataTable {
    std::vector<Record> records;
    std::vector<std::string> names;  // UTF-8
};
using RaceTable = DataTable<TRaceData>;
using ClassTable = DataTable<TClassData>;

inline constexpr const char* kRaceFileName = "tarnrace.xml";
inline constexpr const char* kClassFileName = "tarnclass.xml";

// Both readers fill `table` as they go and throw LoadError on the first
// fault. What was read before the fault stays: the names read so far, and
// `records` sized to the whole entry list with the records after the faulty
// one left cleared.
void LoadRaceFile(const std::filesystem::path& path, RaceTable& table);
void LoadClassFile(const std::filesystem::path& path, ClassTable& table);

// The same readers over a file's bytes already in memory; fileLabel names
// the file in messages. Every reader empties `table` first. Each message
// starts with the text of the fault and ends with a line naming the file
// (and the entry, when the fault lies in one). More than 10 abilities in a
// record, or a file without entries, is a fault too.
void LoadRaceXml(std::string_view xml, std::string_view fileLabel, RaceTable& table);
void LoadClassXml(std::string_view xml, std::string_view fileLabel, ClassTable& table);

}  // namespace expcalc
