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
// stood when a value was entered beyond its range; the last session has it.
//
// Race and class are kept by name, so a plan survives reordered data files.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "attribute_rows.h"

namespace expcalc {

inline constexpr int kPlanFormatVersion = 1;
inline constexpr const char* kPlanFileSuffix = "expplan";
// No real plan comes near this; a larger file is not read.
inline constexpr std::size_t kPlanFileMaxBytes = 1024 * 1024;
inline constexpr std::size_t kPlanNoteMaxChars = 10000;

struct TPlanFile {
    std::string Race;   // UTF-8
    std::string Class;  // UTF-8
    std::int32_t Level = 1;
    std::array<std::int32_t, kAttributeRows> Values{};                  // the Current values, row order
    std::optional<std::array<std::int32_t, kAttributeRows>> Positions;  // the arrows', when they differ
    std::string Note;                                                   // UTF-8

    bool operator==(const TPlanFile&) const = default;
};

// A text that is no readable plan. what() says why in words.
class PlanFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a plan from the bytes of a file; throws PlanFileError.
TPlanFile ParsePlanFile(std::string_view bytes);

// The file's text, UTF-8, ending in a newline.
std::string FormatPlanFile(const TPlanFile& plan);

}  // namespace expcalc
