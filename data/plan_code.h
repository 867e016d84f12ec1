#pragma once
// Plan codes: a plan as one line of text, to paste into a chat and back.
//
//   expcalc1:AKUAZUh1bWFuAWdXYXJyaW9y...
//
// After the prefix, which names the code's version, comes the URL-safe
// base64 of: one byte of flags (1: what follows is zlib-compressed), a CBOR
// map of the plan's parts under small numbers, and a CRC-16 of all before
// it, so that a code cut short or with one letter changed is told apart
// from a plan. The parts are those of a plan file without the folder of
// its data: race and class by name (and which entry of the name where the
// data hold it twice), level, the six values, the arrows' positions where
// they differ, the data fingerprint, the stages of its levelling route when
// it has more than one, and the note when it is asked for.
// Parts added later get numbers of their own; a code without them reads as
// before, and a reader that does not know a part refuses the code as one
// made by a newer version rather than open less than it says.
//
// A code read becomes a plan file's text and is read as one, so that a code
// passes exactly the checks a plan file passes, with the same words.

#include <string>
#include <string_view>

#include "data/plan_file.h"

namespace expcalc {

// The version this program writes, and the newest it reads.
inline constexpr int kPlanCodeVersion = 1;
// "expcalc" + version + ":" starts every code.
inline constexpr const char* kPlanCodeStem = "expcalc";
// A code holds at most a plan with its longest note; a longer text is no
// code this version wrote.
inline constexpr std::size_t kPlanCodeMaxChars = std::size_t{128} * 1024;

// Whether the text means to be a plan code (its stem, a number and a
// colon): the command line and a drop tell codes from file names by it.
bool LooksLikePlanCode(std::string_view text);

// The plan's code, without its data folder; with its note when `withNote`.
std::string FormatPlanCode(const TPlanFile& plan, bool withNote);

// Reads a code (spaces and line breaks a chat put into it are ignored);
// throws TPlanFileError saying in words why it is no plan.
TPlanFile ParsePlanCode(std::string_view code);

}  // namespace expcalc
