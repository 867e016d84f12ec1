#include "data/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() { ::close(fd_); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

const char* FileKindName(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string FileReasonLine(const std::filesystem::path& path, std::string_view reason) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return ShownPath((error ? path : whole).string()) + ": " + std::string(reason);
}

std::string TooLargeText(std::size_t limit, std::size_t size) {
    std::string text = "File too large: ";
    if (size != 0) text += std::to_string(size) + " bytes, ";
    text += "more than the " + std::to_string(limit) + " bytes";
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (limit >= kMiB && limit % kMiB == 0) text += " (" + std::to_string(limit / kMiB) + " MiB)";
    return text + " a data file may hold";
}

std::string NotRegularFileText(unsigned mode) {
    return std::string("Not a regular file (") + FileKindName(static_cast<mode_t>(mode)) + ")";
}

TFileBytes ReadRegularFileBytes(const std::filesystem::path& path, std::size_t limit) {
    const auto fault = [](int error) { return TFileReadError(SystemReason(error), error); };
    // O_NONBLOCK: opening a named pipe must not wait for a writer. Whatever
    // the path names is looked at (fstat) before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw fault(errno);
    const TFileDescriptor file(fd);

    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) throw fault(errno);
    if (S_ISDIR(info.st_mode)) throw fault(EISDIR);
    if (!S_ISREG(info.st_mode)) throw TFileReadError(NotRegularFileText(info.st_mode), 0);
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
    if (size > limit) throw TFileReadError("File too large", EFBIG, true, static_cast<std::size_t>(size));

    // The size is only a hint (the file may change, /proc files say 0): read
    // to the end, but never more than one byte past the limit. Only the
    // bytes read are ever looked at.
    std::size_t capacity = static_cast<std::size_t>(size) + 1;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            if (used > limit) throw TFileReadError("File too large", EFBIG, true);
            capacity = std::min(capacity * 2, limit + 1);
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), bytes.get(), used);
            bytes = std::move(larger);
        }
        const ssize_t got = ::read(file.Get(), bytes.get() + used, capacity - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fault(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > limit) throw TFileReadError("File too large", EFBIG, true);
    return TFileBytes(std::move(bytes), used);
}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
    return std::string(ReadRegularFileBytes(path, limit).View());
}

std::string DataFileFaultText(const std::filesystem::path& path, const TFileReadError& error, std::size_t limit) {
    // The parser's own descriptions of a file it could not read.
    const char* description = error.Error == ENOENT ? "File was not found" : "Error reading from file/stream";
    const std::string reason = error.IsTooLarge ? TooLargeText(limit, error.FileSize) : std::string(error.what());
    // No line of the file was read, so none is named.
    return std::string(description) + "\n" + FileReasonLine(path, reason);
}

}  // namespace expcalc
