#pragma once
// Files that are no plain data file: a named pipe, links to devices and to
// nowhere, a directory, a file that cannot be read. Shared by the data
// tests (exact messages) and the window tests (the window stays idle).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch_dir.h"

namespace expcalc::test {

// Root reads every file whatever its mode. While this lives, file access of
// the calling thread is checked as user nobody (setfsuid drops root's file
// capabilities and gives them back afterwards); other users need nothing.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() {
        if (::geteuid() != 0) return;
        ::setfsuid(kNobody);
        switched_ = ::setfsuid(kNobody) == static_cast<int>(kNobody);
        if (!switched_) ::setfsuid(0);
    }
    ~AsUnprivilegedUser() {
        if (switched_) ::setfsuid(0);
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // False when running as root and the switch was refused.
    bool Works() const { return ::geteuid() != 0 || switched_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

enum class SpecialKind { NamedPipe, LinkToDevZero, Directory, Unreadable, DanglingLink, LinkLoop, Missing };

// Makes Name in Dir of the given kind; returns its path.
inline std::filesystem::path MakeSpecialFile(const std::filesystem::path& Dir, const std::string& Name,
                                             SpecialKind Kind) {
    const std::filesystem::path path = Dir / Name;
    switch (Kind) {
        case SpecialKind::NamedPipe:
            if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
            break;
        case SpecialKind::LinkToDevZero: std::filesystem::create_symlink("/dev/zero", path); break;
        case SpecialKind::Directory: std::filesystem::create_directory(path); break;
        case SpecialKind::Unreadable:
            std::ofstream(path) << "<races/>";
            std::filesystem::permissions(path, std::filesystem::perms::none);
            break;
        case SpecialKind::DanglingLink: std::filesystem::create_symlink(Dir / "nowhere.xml", path); break;
        case SpecialKind::LinkLoop:
            std::filesystem::create_symlink(Dir / (Name + ".other"), path);
            std::filesystem::create_symlink(path, Dir / (Name + ".other"));
            break;
        case SpecialKind::Missing: break;
    }
    return path;
}

}  // namespace expcalc::test
