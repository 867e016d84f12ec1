// The one writer of the user's files: what it replaces, what it refuses
// (also as root), and what it keeps of the file it replaces.
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "data/file_bytes.h"
#include "data/safe_file_write.h"
#include "special_files.h"

namespace expcalc::test {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string WriteFault(const std::filesystem::path& path, std::string_view bytes) {
    try {
        WriteFileSafely(path, bytes);
    } catch (const TFileWriteError& error) {
        return error.what();
    }
    return "written";
}

std::size_t EntriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(SafeFileWrite, NewFileAndReplacedFileKeepingItsModeAndLinks) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "plan.expplan";
    WriteFileSafely(path, "first");
    EXPECT_EQ(Contents(path), "first");

    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    WriteFileSafely(path, "second, longer");
    EXPECT_EQ(Contents(path), "second, longer");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);

    // Saved through a link: the file it names gets the text, the link stays.
    const std::filesystem::path link = dir.Path() / "link.expplan";
    std::filesystem::create_symlink(path, link);
    WriteFileSafely(link, "third");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(path), "third");
    EXPECT_EQ(EntriesIn(dir.Path()), 2U) << "no temporary file is left";

    // The longest name a file system takes leaves room for the temporary one.
    const std::filesystem::path longest = dir.Path() / (std::string(250, 'n') + ".plan");
    WriteFileSafely(longest, "old");
    EXPECT_EQ(WriteFault(longest, "new"), "written");
    EXPECT_EQ(Contents(longest), "new");
}

enum class TNode { NamedPipe, Socket, CharDevice, LinkToPipe, Directory, LinkLoop, DanglingLink };

struct TRefusedCase {
    const char* What;
    TNode Node;
    const char* Words;
};

class RefusedNode : public testing::TestWithParam<TRefusedCase> {};

// Nothing but a regular file is replaced, whoever runs the program: a save
// onto a pipe or a device node (or a link to one) leaves it in its place.
TEST_P(RefusedNode, StaysWhatItWas) {
    const TRefusedCase& c = GetParam();
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "chart.csv";
    switch (c.Node) {
        case TNode::NamedPipe: MakeSpecialFile(dir.Path(), "chart.csv", SpecialKind::NamedPipe); break;
        case TNode::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
        case TNode::CharDevice:
            // The node of /dev/null's kind, made in the scratch folder.
            if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                GTEST_SKIP() << "making a device node is not allowed here";
            }
            break;
        case TNode::LinkToPipe:
            MakeSpecialFile(dir.Path(), "pipe", SpecialKind::NamedPipe);
            std::filesystem::create_symlink(dir.Path() / "pipe", path);
            break;
        case TNode::Directory: MakeSpecialFile(dir.Path(), "chart.csv", SpecialKind::Directory); break;
        case TNode::LinkLoop: MakeSpecialFile(dir.Path(), "chart.csv", SpecialKind::LinkLoop); break;
        case TNode::DanglingLink: MakeSpecialFile(dir.Path(), "chart.csv", SpecialKind::DanglingLink); break;
    }
    const std::size_t entries = EntriesIn(dir.Path());
    const auto type = std::filesystem::symlink_status(path).type();

    const std::string fault = WriteFault(path, "Level,Experience\r\n");
    EXPECT_NE(fault.find(c.Words), std::string::npos) << fault;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(EntriesIn(dir.Path()), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedNode,
    testing::Values(TRefusedCase{"namedPipe", TNode::NamedPipe, "Not a regular file (a named pipe)"},
                    TRefusedCase{"socket", TNode::Socket, "Not a regular file (a socket)"},
                    TRefusedCase{"charDevice", TNode::CharDevice, "Not a regular file (a character device)"},
                    TRefusedCase{"linkToPipe", TNode::LinkToPipe, "Not a regular file (a named pipe)"},
                    TRefusedCase{"directory", TNode::Directory, "Is a directory"},
                    TRefusedCase{"linkLoop", TNode::LinkLoop, "links of this path form a loop"},
                    TRefusedCase{"danglingLink", TNode::DanglingLink, "link leads to a file that does not exist"}),
    [](const testing::TestParamInfo<TRefusedCase>& info) { return info.param.What; });

TEST(SafeFileWrite, FolderWithoutWriteAccessKeepsTheOldFile) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "plan.expplan";
    WriteFileSafely(path, "old plan");
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::string fault;
    {
        const AsUnprivilegedUser user;
        if (!user.Works()) GTEST_SKIP() << "running as root and setfsuid to nobody was refused";
        fault = WriteFault(path, "new plan");
    }
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_NE(fault.find("Permission denied"), std::string::npos) << fault;
    EXPECT_EQ(Contents(path), "old plan");
}

}  // namespace
}  // namespace expcalc::test

namespace expcalc::test {
namespace {

// What saves stopped by a kill left behind goes with the next save of the
// same file: its own pattern, regular files, a minute old. Anything else
// stays, however alike.
TEST(SafeFileWrite, StaleTemporariesOfItsOwnAreRemoved) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "plan.expplan";
    WriteFileSafely(path, "first");
    const auto make = [&dir](const std::string& name, bool old) {
        const std::filesystem::path made = dir.Path() / name;
        std::ofstream(made) << "left";
        if (old) {
            std::filesystem::last_write_time(made, std::filesystem::last_write_time(made) - std::chrono::minutes(2));
        }
        return made;
    };
    const std::filesystem::path stale = make(".plan.expplan.AbCd0123.tmp", true);
    const std::filesystem::path kept[] = {
        make(".plan.expplan.Fresh012.tmp", false),  // a save writing now
        make(".plan.expplan.Short01.tmp", true),    // not the pattern
        make(".other.txt.AbCd0123.tmp", true),      // another file's
        make("plan.expplan.AbCd0123.tmp", true),    // not hidden
    };
    const std::filesystem::path oldDir = dir.Path() / ".plan.expplan.Folder01.tmp";
    std::filesystem::create_directory(oldDir);
    std::filesystem::last_write_time(oldDir, std::filesystem::last_write_time(oldDir) - std::chrono::minutes(2));

    WriteFileSafely(path, "second");
    EXPECT_EQ(Contents(path), "second");
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::filesystem::path& other : kept) {
        EXPECT_TRUE(std::filesystem::exists(other)) << other;
    }
    EXPECT_TRUE(std::filesystem::is_directory(oldDir));
}

// A save replaces the name: another hard link keeps the old bytes.
TEST(SafeFileWrite, AHardLinkKeepsTheOldBytes) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "plan.expplan";
    WriteFileSafely(path, "old");
    std::filesystem::create_hard_link(path, dir.Path() / "other name.expplan");
    WriteFileSafely(path, "new");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(dir.Path() / "other name.expplan"), "old");
}

// The folder not synced after the rename: saved all the same, and said.
TEST(SafeFileWrite, AFolderSyncThatFailsIsSaidNotHidden) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "plan.expplan";
    WriteFileSafely(path, "old");
    for (const int error : {EIO, EINVAL}) {
        static int failWith = 0;
        failWith = error;
        SetFolderSyncForTesting([](int) {
            errno = failWith;
            return -1;
        });
        const TSaveResult result = WriteFileSafely(path, "new");
        SetFolderSyncForTesting(nullptr);
        EXPECT_EQ(Contents(path), "new");
        // A file system that cannot sync a folder has nothing to confirm.
        EXPECT_EQ(result.Unconfirmed, error == EIO ? SystemReason(EIO) : "");
    }
}

}  // namespace
}  // namespace expcalc::test
