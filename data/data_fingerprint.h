#pragma once
// A short mark of what the two data files of a folder hold, kept in a plan
// so that opening it can tell when the data changed since it was saved.

#include <filesystem>
#include <string>

namespace expcalc {

// 16 hexadecimal digits of the SHA-256 of both data files; empty when one
// of them cannot be read. A change of either file changes it.
std::string DataFingerprint(const std::filesystem::path& folder);

}  // namespace expcalc
