#include "data/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/display_text.h"
#include "data/parse_fault_text.h"

namespace expcalc {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int Fd) : fd_(Fd) {}
    ~FileDescriptor() { ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

const char* FileKindName(mode_t Mode) {
    if (S_ISFIFO(Mode)) return "a named pipe";
    if (S_ISCHR(Mode)) return "a character device";
    if (S_ISBLK(Mode)) return "a block device";
    if (S_ISSOCK(Mode)) return "a socket";
    return "not a file";
}

}  // namespace

std::string SystemReason(int Error) {
    return std::error_code(Error, std::generic_category()).message();
}

std::string FileReasonLine(const std::filesystem::path& Path, std::string_view Reason) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(Path, error);
    return ShownPath((error ? Path : whole).string()) + ": " + std::string(Reason);
}

std::string TooLargeText(std::size_t Limit, std::size_t Size) {
    std::string text = "File too large: ";
    if (Size != 0) text += std::to_string(Size) + " bytes, ";
    text += "more than the " + std::to_string(Limit) + " bytes";
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (Limit >= kMiB && Limit % kMiB == 0) text += " (" + std::to_string(Limit / kMiB) + " MiB)";
    return text + " a data file may hold";
}

std::string NotRegularFileText(unsigned Mode) {
    return std::string("Not a regular file (") + FileKindName(static_cast<mode_t>(Mode)) + ")";
}

std::string ReadRegularFile(const std::filesystem::path& Path, std::size_t Limit) {
    const auto fault = [](int Error) { return FileReadError(SystemReason(Error), Error); };
    // O_NONBLOCK: opening a named pipe must not wait for a writer. Whatever
    // the path names is looked at (fstat) before a byte is read.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw fault(errno);
    const FileDescriptor file(fd);

    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) throw fault(errno);
    if (S_ISDIR(info.st_mode)) throw fault(EISDIR);
    if (!S_ISREG(info.st_mode)) throw FileReadError(NotRegularFileText(info.st_mode), 0);
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
    if (size > Limit) throw FileReadError("File too large", EFBIG, true, static_cast<std::size_t>(size));

    // The size is only a hint (the file may change, /proc files say 0): read
    // to the end, but never more than one byte past the limit.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > Limit) throw FileReadError("File too large", EFBIG, true);
            bytes.resize(std::min(bytes.size() * 2, Limit + 1));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fault(errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > Limit) throw FileReadError("File too large", EFBIG, true);
    bytes.resize(used);
    return bytes;
}

std::string DataFileFaultText(const std::filesystem::path& Path, const FileReadError& Error, std::size_t Limit) {
    // The parser's own descriptions of a file it could not read.
    const char* description = Error.Error == ENOENT ? "File was not found" : "Error reading from file/stream";
    const std::string reason = Error.IsTooLarge ? TooLargeText(Limit, Error.FileSize) : std::string(Error.what());
    // No line of the file was read, so none is named.
    return std::string(description) + "\n" + FileReasonLine(Path, reason);
}

}  // namespace expcalc
