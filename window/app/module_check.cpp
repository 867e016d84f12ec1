/*
 * Checks a module file on disk before it is loaded and returns why it may not be used, or an empty
 * string when it passes. ModuleProblem opens the file without blocking and runs its checks on that
 * one descriptor: the file must be a regular file, owned by root or the current user, not writable
 * by every user, and not in a folder every user can write. ElfProblem then reads the ELF header
 * and program headers with pread and checks that each range they name lies inside the file's size.
 * TFd closes the descriptor on every return, and each message starts with Subject(kind).
 */
#include "app/module_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/display_text.h"
#include "data/file_bytes.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// Closes the file on every way out.
class TFd {
public:
    // Owns the descriptor. A negative value, such as a failed open's -1, is held but never closed.
    // Copying is deleted, so the descriptor is closed once.
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads `size` bytes at `offset` whole; false when the file ends before.
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "The print module", as messages begin.
QString Subject(const QString& kind) {
    return QStringLiteral("The %1 module").arg(kind);
}

// Whether [offset, offset + length) lies inside a file of `size` bytes,
// without wrapping around.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // Subtracting avoids wrapping around. Example: offset 100, length 50, size 120 gives 50 <= 20,
    // which is false. An offset near 2^64 plus a length could wrap to a small sum that would
    // wrongly pass.
    return offset <= size && length <= size - offset;
}

// Why the ELF file is no whole module; empty when its headers and every
// load segment lie inside it.
QString ElfProblem(int fd, std::uint64_t size, const QString& shown, const QString& kind) {
    const auto damaged = [&] {
        return Subject(kind) + QStringLiteral(" %1 is damaged (cut short at %2 bytes); reinstall the package.")
                                   .arg(shown, GroupedText(static_cast<std::int64_t>(size)));
    };
    Elf64_Ehdr header{};
    // Only the magic bytes are read first, so a file shorter than a whole header but not ELF still
    // gets the "not an ELF file" message. Files under SELFMAG bytes count as damaged.
    if (size < SELFMAG || !ReadAt(fd, header.e_ident, SELFMAG, 0)) {
        return damaged();
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return Subject(kind) +
               QStringLiteral(" %1 is no program module (not an ELF file); reinstall the package.").arg(shown);
    }
    if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0)) {
        return damaged();
    }
    // Only 64-bit files of type ET_DYN pass; other classes or types get "not built for this
    // program".
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN) {
        return Subject(kind) + QStringLiteral(" %1 is not built for this program; reinstall the package.").arg(shown);
    }
    // The entry size must match Elf64_Phdr, since entries are read as that struct. The product is
    // taken in 64 bits: 65535 entries times 56 bytes cannot overflow.
    if (header.e_phentsize != sizeof(Elf64_Phdr) ||
        !Inside(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr), size)) {
        return damaged();
    }
    // The section headers come last: a file cut anywhere loses them.
    if (header.e_shoff != 0 &&
        !Inside(header.e_shoff, std::uint64_t{header.e_shnum} * std::uint64_t{header.e_shentsize}, size)) {
        return damaged();
    }
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!ReadAt(fd, &segment, sizeof segment, header.e_phoff + std::uint64_t{i} * sizeof segment)) {
            return damaged();
        }
        // Only the bytes stored in the file (p_filesz) are checked; the memory size of a segment
        // may be larger.
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) &&
            !Inside(segment.p_offset, segment.p_filesz, size)) {
            return damaged();
        }
    }
    return {};
}

}  // namespace

QString ShownModulePath(const QString& path) {
    return QString::fromStdString(ShownPath(QDir::toNativeSeparators(path).toStdString()));
}

QString ModuleProblem(const QString& path, const QString& kind) {
    const QString shown = ShownModulePath(path);
    const QByteArray local = QFile::encodeName(path);
    // Without blocking: a named pipe put there would hold the program.
    const TFd fd(::open(local.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        return Subject(kind) +
               QStringLiteral(" %1 cannot be read: %2.").arg(shown, QString::fromStdString(SystemReason(errno)));
    }
    struct stat info {};
    // fstat on the opened descriptor makes the later checks apply to the file actually opened,
    // even if the path is replaced afterwards.
    if (::fstat(fd.Get(), &info) != 0) {
        return Subject(kind) +
               QStringLiteral(" %1 cannot be read: %2.").arg(shown, QString::fromStdString(SystemReason(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return Subject(kind) + QStringLiteral(" %1 is no file: %2.")
                                   .arg(shown, QString::fromStdString(NotRegularFileText(info.st_mode)));
    }
    // The owner must be root (uid 0) or the effective user.
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
        return Subject(kind) + QStringLiteral(" %1 belongs to another user (user id %2); it is not loaded.")
                                   .arg(shown)
                                   .arg(info.st_uid);
    }
    if ((info.st_mode & S_IWOTH) != 0) {
        return Subject(kind) + QStringLiteral(
                                   " %1 can be changed by every user; it is not loaded. Let only "
                                   "its owner write it (chmod o-w), or reinstall the package.")
                                   .arg(shown);
    }
    const QString folder = QFileInfo(path).absolutePath();
    struct stat folderInfo {};
    // The folder is looked up by path with stat. When stat fails, this check is skipped and the
    // ELF check runs.
    if (::stat(QFile::encodeName(folder).constData(), &folderInfo) == 0 && (folderInfo.st_mode & S_IWOTH) != 0) {
        return Subject(kind) + QStringLiteral(
                                   " %1 lies in a folder every user can change (%2); it is not "
                                   "loaded. Reinstall the package.")
                                   .arg(shown, ShownModulePath(folder));
    }
    // st_size of a regular file is not negative, so the cast keeps its value.
    return ElfProblem(fd.Get(), static_cast<std::uint64_t>(info.st_size), shown, kind);
}

}  // namespace expcalc
