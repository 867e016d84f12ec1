#pragma once
// Reading a data file from disk: once, without blocking, and bounded.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/load_error.h"

namespace expcalc {

// A file that could not be read. what() is the reason in words: the
// system's ("Permission denied"), or "Not a regular file (a named pipe)".
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::string& Reason, int Errno, bool TooLarge = false, std::size_t Size = 0)
        : std::runtime_error(Reason), Error(Errno), IsTooLarge(TooLarge), FileSize(Size) {}

    int Error;             // the errno value, 0 when the system reported none
    bool IsTooLarge;       // more bytes than the limit
    std::size_t FileSize;  // with IsTooLarge: the size, 0 when not known
};

// The whole of a regular file of at most Limit bytes. The path is opened
// once, without blocking, and what it names is looked at after opening:
// a named pipe, a device (also through a link), a directory or a larger
// file is refused at once, and nothing swapped in between a check and the
// open can make the read wait. Throws FileReadError.
std::string ReadRegularFile(const std::filesystem::path& Path, std::size_t Limit);

// "Not a regular file (a named pipe)" and the like, for a file's st_mode.
std::string NotRegularFileText(unsigned Mode);

// No real data file comes near this; a larger one is refused unread.
inline constexpr std::size_t kDataFileSizeLimit = std::size_t{64} << 20;

// The message of a data file that ReadRegularFile could not read:
// "<description>\n<reason line>", the reason line as FileReasonLine makes it.
std::string DataFileFaultText(const std::filesystem::path& Path, const FileReadError& Error,
                              std::size_t Limit = kDataFileSizeLimit);
// "<whole path>: <Reason>", the path made absolute and safe to display.
std::string FileReasonLine(const std::filesystem::path& Path, std::string_view Reason);

// "File too large: <Size> bytes, more than the <Limit> bytes (64 MiB) a data
// file may hold"; without Size ("more than ...") when it is not known.
std::string TooLargeText(std::size_t Limit, std::size_t Size = 0);

// The system's text for an errno value ("Permission denied").
std::string SystemReason(int Error);

}  // namespace expcalc
