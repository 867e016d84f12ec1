#include "data/safe_file_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/display_text.h"
#include "data/file_bytes.h"

namespace expcalc {

namespace {

[[noreturn]] void Fail(const std::string& why) {
    throw TFileWriteError(why);
}

[[noreturn]] void FailWith(int error) {
    Fail(SystemReason(error));
}

// The file the save replaces: the path itself, or the file a link there
// names. Exists is false when there is none yet (a new file).
struct TTarget {
    std::filesystem::path Path;
    bool Exists = false;
    struct stat Info {};
};

TTarget FindTarget(const std::filesystem::path& path) {
    TTarget target{path};
    if (::lstat(path.c_str(), &target.Info) != 0) {
        if (errno == ENOENT) {
            return target;  // a new file
        }
        FailWith(errno);
    }
    if (S_ISLNK(target.Info.st_mode)) {
        // The file the link leads to is replaced, so that the link stays a
        // link; realpath leaves no link on the way for a swap to redirect.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            const int error = errno;
            if (error == ELOOP) {
                Fail("The links of this path form a loop (" + SystemReason(error) + ")");
            }
            if (error == ENOENT) {
                Fail("The link leads to a file that does not exist");
            }
            FailWith(error);
        }
        target.Path = resolved;
        std::free(resolved);
        if (::lstat(target.Path.c_str(), &target.Info) != 0) {
            FailWith(errno);
        }
    }
    if (S_ISDIR(target.Info.st_mode)) {
        FailWith(EISDIR);
    }
    if (!S_ISREG(target.Info.st_mode)) {
        // Renaming over a pipe or a device node would put a file in its
        // place; for root that is a system's device gone.
        Fail(NotRegularFileText(target.Info.st_mode) + ": only a file is replaced");
    }
    target.Exists = true;
    return target;
}

int (*folderSync)(int) = ::fsync;

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kUniqueLetters = 8;
constexpr std::string_view kTemporarySuffix = ".tmp";
// A temporary file of a save this old is no save still writing (a save
// takes milliseconds) but one stopped by a crash or a kill.
constexpr std::time_t kStaleTemporarySeconds = 60;

// "." + the start of the name + ".": the part of a temporary file's name
// before its random letters.
std::string TemporaryPrefix(const std::string& name) {
    constexpr std::size_t kKeptBytes = 24;
    std::string start = name.substr(0, kKeptBytes);
    // Never half a UTF-8 character.
    while (!start.empty() && (static_cast<unsigned char>(start.back()) & 0xC0) == 0x80) {
        start.pop_back();
    }
    if (!start.empty() && (static_cast<unsigned char>(start.back()) & 0x80) != 0) {
        start.pop_back();
    }
    return "." + start + ".";
}

// The prefix + a random part + ".tmp": hidden, beside the file, and short
// whatever the name (file systems take 255 bytes).
std::string TemporaryName(const std::string& name, std::mt19937_64& random) {
    std::string unique;
    for (std::size_t i = 0; i < kUniqueLetters; ++i) {
        unique += kLetters[random() % (sizeof kLetters - 1)];
    }
    return TemporaryPrefix(name) + unique + std::string(kTemporarySuffix);
}

// Whether `entry` is a name TemporaryName gives for `name`.
bool IsTemporaryName(std::string_view entry, const std::string& name) {
    const std::string prefix = TemporaryPrefix(name);
    if (entry.size() != prefix.size() + kUniqueLetters + kTemporarySuffix.size() || !entry.starts_with(prefix) ||
        !entry.ends_with(kTemporarySuffix)) {
        return false;
    }
    const std::string_view unique = entry.substr(prefix.size(), kUniqueLetters);
    return unique.find_first_not_of(std::string_view(kLetters, sizeof kLetters - 1)) == std::string_view::npos;
}

// Removes what earlier saves of `name` left in `folder` when they were
// stopped (a kill, a crash): regular files of the user's with a name of
// that pattern, older than a save takes. Nothing else is touched; a fault
// here stops no save.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && now - info.st_mtime > kStaleTemporarySeconds) {
            (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::filesystem::path& folder, const std::string& name) {
        std::mt19937_64 random(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = folder / TemporaryName(name, random);
            // O_EXCL: never into a file (or through a link) that was there.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST) {
                const int error = errno;
                Fail("Cannot make a file in the folder " + DisplayText(folder.string(), kShownPathLength) + ": " +
                     SystemReason(error));
            }
        }
        Fail("Cannot find a free temporary name in the folder " + DisplayText(folder.string(), kShownPathLength));
    }
    ~TTemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Fd() const { return fd_; }
    const std::filesystem::path& Path() const { return path_; }

    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            FailWith(errno);
        }
    }
    void Renamed() { renamed_ = true; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

void WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailWith(errno);
        }
        if (n == 0) {
            FailWith(ENOSPC);
        }
        // A short count is not yet a fault: the next write says why, or
        // goes on where this one stopped.
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

TSaveResult WriteFileSafely(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) {
        FailWith(EISDIR);
    }
    const TTarget target = FindTarget(path);
    const std::filesystem::path folder =
        target.Path.has_parent_path() ? target.Path.parent_path() : std::filesystem::path(".");
    RemoveStaleTemporaries(folder, target.Path.filename().string());
    TTemporaryFile temporary(folder, target.Path.filename().string());

    if (target.Exists) {
        // The replaced file's mode; the owner only root can give away.
        // Where even root cannot (a file system without owners), the file
        // stays root's, as a new file would be.
        if (::geteuid() == 0 && ::fchown(temporary.Fd(), target.Info.st_uid, target.Info.st_gid) != 0) {
            errno = 0;
        }
        if (::fchmod(temporary.Fd(), target.Info.st_mode & 07777) != 0) {
            FailWith(errno);
        }
    }
    WriteAll(temporary.Fd(), bytes);
    // Written to the disk before it takes the old file's place: after a
    // crash the name holds either file whole, never a file still empty.
    if (::fsync(temporary.Fd()) != 0) {
        FailWith(errno);
    }
    temporary.Close();
    if (::rename(temporary.Path().c_str(), target.Path.c_str()) != 0) {
        FailWith(errno);
    }
    temporary.Renamed();
    // The rename itself is made lasting by syncing the folder. The new file
    // is whole in place by now, whatever this gives: a failure is no failed
    // save, but the user hears that the disk did not confirm it. Some file
    // systems cannot sync a folder at all (EINVAL): nothing to confirm.
    TSaveResult result;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (folderSync(dir) != 0 && errno != EINVAL && errno != EROFS) {
            result.Unconfirmed = SystemReason(errno);
        }
        ::close(dir);
    }
    return result;
}

void SetFolderSyncForTesting(int (*sync)(int)) {
    folderSync = sync != nullptr ? sync : ::fsync;
}

}  // namespace expcalc
