#pragma once
// Plan files: a character plan kept as a small JSON text, one plan per file.
//
//   {
//     "format": "expcalc-plan",
//     "version": 1,
//     "race": "Human",
//     "class": "Warrior",
//     "level": 10,
//     "attributes": { "STR": 55, "INT": 40, "WIL": 40, "AGL": 40, "HEA": 40, "CHA": 40 },
//     "note": "optional free text"
//   }
//
// "positions" (optional, same keys as "attributes") keeps where the arrows
// stood when a value was entered beyond its range, or in a range that holds
// no value at all.
//
// Race and class are kept by name, so a plan survives reordered data files.
// Where the data hold more than one entry of that name, "raceEntry" and
// "classEntry" say which (1 the first, 2 the second ...). A plan that means
// a later entry says version 2: a reader of version 1 would open the first.
//
// "data" (optional) says where the data the plan was made with lay and what
// they held, so that a plan finds its data again:
//   "data": { "folder": "/home/me/rpg", "relative": "rpg",
//             "fingerprint": "3f2a9c01d4e5b6a7" }
// "relative" is from the plan file's folder, present only when the data
// folder is that folder or lies below it.
//
// "stages" (optional) is a levelling route: the plan at several levels on
// the way, levels strictly rising, each stage with "level", "attributes"
// and, as above, "positions":
//   "stages": [ { "level": 1, "attributes": { ... } },
//               { "level": 30, "attributes": { ... } } ]
// The top-level "level" and "attributes" are the stage on show, so that a
// reader of an older version opens that stage. A plan of more than one
// stage says version 3; a plan of one stage is written without them, as
// before.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/attribute_rows.h"
#include "data/game_types.h"

namespace expcalc {

// The newest format this version reads and writes. Version 1 is written
// whenever it says all: a reader of version 1 can open such a plan.
inline constexpr int kPlanFormatVersion = 3;
inline constexpr const char* kPlanFileSuffix = "expplan";
// No real plan comes near this; a larger file is not read.
inline constexpr std::size_t kPlanFileMaxBytes = 1024 * 1024;
inline constexpr std::size_t kPlanNoteMaxChars = 10000;
// One stage per level at most.
inline constexpr std::size_t kPlanMaxStages = static_cast<std::size_t>(kLastLevel);

// One stage of a levelling route as a file keeps it.
struct TPlanFileStage {
    std::int32_t Level = 1;
    std::array<std::int32_t, kAttributeRows> Values{};
    std::optional<std::array<std::int32_t, kAttributeRows>> Positions;

    bool operator==(const TPlanFileStage&) const = default;
};

struct TPlanFile {
    std::string Race;   // UTF-8
    std::string Class;  // UTF-8
    std::int32_t Level = 1;
    std::array<std::int32_t, kAttributeRows> Values{};                  // the Current values, row order
    std::optional<std::array<std::int32_t, kAttributeRows>> Positions;  // the arrows', when they differ
    std::string Note;                                                   // UTF-8
    // Which entry of the name (1 the first); 0 when the plan does not say.
    std::int32_t RaceEntry = 0;
    std::int32_t ClassEntry = 0;
    // The data the plan was made with; empty when not known.
    std::string DataFolder;          // absolute, UTF-8
    std::string DataFolderRelative;  // from the plan file's folder
    std::string DataFingerprint;     // DataFingerprint (data_fingerprint.h)
    // The route, when it has more than one stage; one of them is the stage
    // on show (Level, Values, Positions). Empty for a plan of one stage.
    std::vector<TPlanFileStage> Stages;

    bool operator==(const TPlanFile&) const = default;
};

// What is wrong with the levels of a route's stages, naming the first stage
// that breaks a rule ("stage 3: level 25 is not above stage 2's level 40");
// empty when there are at most kPlanMaxStages, each within 1 to kLastLevel,
// rising strictly. Stages are counted from 1.
std::string StageOrderFault(const std::vector<std::int32_t>& levels);

// A text that is no readable plan. what() says why in words.
class TPlanFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a plan from the bytes of a file; throws TPlanFileError.
TPlanFile ParsePlanFile(std::string_view bytes);

// Reads the plan file at `path` (opened once, without blocking; see
// ReadRegularFile); throws TPlanFileError saying why in words.
TPlanFile ReadPlanFile(const std::filesystem::path& path);

// The file's text, UTF-8, ending in a newline.
std::string FormatPlanFile(const TPlanFile& plan);

}  // namespace expcalc
