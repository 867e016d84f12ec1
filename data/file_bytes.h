#pragma once
// Reading a data file from disk: once, without blocking, and bounded.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "load_error.h"

namespace expcalc {

// No real data file comes near this; a larger one is refused unread.
inline constexpr std::size_t kDataFileSizeLimit = std::size_t{64} << 20;

// The whole of the file at Path (any path: a bare name is looked for in the
// current directory). The file is opened once, without blocking, and must
// be a regular file of at most Limit bytes: a named pipe, a device (a link
// to /dev/zero), a directory or a larger file is refused at once. Every
// fault throws LoadError "<description>\nLine: 0\n\n<reason line>", the
// reason line as FileReasonLine makes it. Running out of memory throws
// std::bad_alloc.
std::string ReadDataFile(const std::filesystem::path& Path, std::size_t Limit = kDataFileSizeLimit);

// "<whole path>: <Reason>", the path made absolute and safe to display.
std::string FileReasonLine(const std::filesystem::path& Path, std::string_view Reason);

// "File too large: <Size> bytes, more than the <Limit> bytes (64 MiB) a data
// file may hold"; without Size ("more than ...") when it is not known.
std::string TooLargeText(std::size_t Limit, std::size_t Size = 0);

// The system's text for an errno value ("Permission denied").
std::string SystemReason(int Error);

}  // namespace expcalc
