#pragma once
// Reading a data file from disk: once, without blocking, and bounded.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/load_error.h"

namespace expcalc {

// A file that could not be read. what() is the reason in words: the
// system's ("Permission denied"), or "Not a regular file (a named pipe)".
class TFileReadError : public std::runtime_error {
public:
    TFileReadError(const std::string& reason, int errorNumber, bool tooLarge = false, std::size_t size = 0)
        : std::runtime_error(reason), Error(errorNumber), IsTooLarge(tooLarge), FileSize(size) {}

    int Error;             // the errno value, 0 when the system reported none
    bool IsTooLarge;       // more bytes than the limit
    std::size_t FileSize;  // with IsTooLarge: the size, 0 when not known
};

// A file's bytes as read, in memory that nothing fills before the read
// does: a data file is read whole, and clearing tens of megabytes first
// would cost as much again.
class TFileBytes {
public:
    TFileBytes() = default;
    TFileBytes(std::unique_ptr<char[]> bytes, std::size_t size) : bytes_(std::move(bytes)), size_(size) {}

    const char* Data() const noexcept { return bytes_.get(); }
    std::size_t Size() const noexcept { return size_; }
    std::string_view View() const noexcept { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

// The whole of a regular file of at most Limit bytes. The path is opened
// once, without blocking, and what it names is looked at after opening:
// a named pipe, a device (also through a link), a directory or a larger
// file is refused at once, and nothing swapped in between a check and the
// open can make the read wait. Throws TFileReadError.
TFileBytes ReadRegularFileBytes(const std::filesystem::path& path, std::size_t limit);
// The same as a string, for the small files kept as text.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

// "Not a regular file (a named pipe)" and the like, for a file's st_mode.
std::string NotRegularFileText(unsigned mode);

// No real data file comes near this; a larger one is refused unread.
inline constexpr std::size_t kDataFileSizeLimit = std::size_t{64} << 20;

// The message of a data file that ReadRegularFile could not read:
// "<description>\n<reason line>", the reason line as FileReasonLine makes it.
std::string DataFileFaultText(const std::filesystem::path& path, const TFileReadError& error,
                              std::size_t limit = kDataFileSizeLimit);
// "<whole path>: <Reason>", the path made absolute and safe to display.
std::string FileReasonLine(const std::filesystem::path& path, std::string_view reason);

// "File too large: <Size> bytes, more than the <Limit> bytes (64 MiB) a data
// file may hold"; without Size ("more than ...") when it is not known.
std::string TooLargeText(std::size_t limit, std::size_t size = 0);

// The system's text for an errno value ("Permission denied").
std::string SystemReason(int error);

}  // namespace expcalc
