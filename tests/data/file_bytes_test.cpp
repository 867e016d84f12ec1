// Reading a data file from disk: special files are refused at once with the
// system's reason and the whole path, sizes are bounded, and running out of
// memory names the file.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/data_folder.h"
#include "data/file_bytes.h"
#include "loader_test_support.h"
#include "special_files.h"

namespace expcalc::test {
namespace {

const std::string kCannotRead = "Error reading from file/stream\n";
const std::string kNotFound = "File was not found\n";

struct SpecialCase {
    const char* what;
    SpecialKind kind;
    std::string messageStart;  // then the whole path
    std::string reason;        // after the path
};

class SpecialFileTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialFileTest, IsRefusedAtOnceWithTheReason) {
    const SpecialCase& c = GetParam();
    const TScratchDir dir;
    const std::filesystem::path path = MakeSpecialFile(dir.Path(), "tarnrace.xml", c.kind);
    const AsUnprivilegedUser user;
    if (!user.Works()) GTEST_SKIP() << "running as root and setfsuid to nobody was refused; root reads any file";

    // A read that blocks (a pipe without a writer) ends the test here
    // rather than hanging it.
    ::alarm(20);
    const TDataFolder data = LoadDataFolder(dir.Path());
    ::alarm(0);
    EXPECT_EQ(data.Fault, c.messageStart + path.string() + c.reason);
    EXPECT_TRUE(data.Races.names.empty() && data.Races.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    testing::Values(SpecialCase{"namedPipe", SpecialKind::NamedPipe, kCannotRead,
                                ": Not a regular file (a named pipe)"},
                    SpecialCase{"linkToDevZero", SpecialKind::LinkToDevZero, kCannotRead,
                                ": Not a regular file (a character device)"},
                    SpecialCase{"directory", SpecialKind::Directory, kCannotRead, ": Is a directory"},
                    SpecialCase{"unreadable", SpecialKind::Unreadable, kCannotRead, ": Permission denied"},
                    SpecialCase{"danglingLink", SpecialKind::DanglingLink, kNotFound, ": No such file or directory"},
                    SpecialCase{"linkLoop", SpecialKind::LinkLoop, kCannotRead, ": Too many levels of symbolic links"},
                    SpecialCase{"missing", SpecialKind::Missing, kNotFound, ": No such file or directory"}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.what); });

TEST(FileBytes, RelativePathIsShownWhole) {
    EXPECT_EQ(LoadDataFolder("no-such-folder").Fault,
              kNotFound + (std::filesystem::current_path() / "no-such-folder/tarnrace.xml").string() +
                  ": No such file or directory");
}

// The reader's fault as the folder loader words it, or "(read)".
std::string ReadFault(const std::filesystem::path& path, std::size_t limit) {
    try {
        ReadRegularFile(path, limit);
    } catch (const FileReadError& error) {
        return DataFileFaultText(path, error, limit);
    }
    return "(read)";
}

TEST(FileBytes, ReadsTheWholeFileUpToTheLimit) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "ten.xml";
    std::ofstream(path, std::ios::binary) << std::string(
        "0123456\0"
        "89",
        10);
    EXPECT_EQ(ReadRegularFile(path, 10), std::string("0123456\0"
                                                     "89",
                                                     10));
    EXPECT_EQ(ReadFault(path, 9),
              kCannotRead + path.string() + ": File too large: 10 bytes, more than the 9 bytes a data file may hold");
}

TEST(FileBytes, FileOverTheLimitIsRefusedUnread) {
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "tarnrace.xml";
    std::ofstream(path).close();
    std::filesystem::resize_file(path, kDataFileSizeLimit + 1);  // sparse: nothing is written
    EXPECT_EQ(LoadDataFolder(dir.Path()).Fault,
              kCannotRead + path.string() +
                  ": File too large: 67108865 bytes, more than the 67108864 bytes (64 MiB) a data file may hold");
}

// A file may say it is empty and still hold bytes (as /proc files do): it is
// read to its end, but no further than the limit.
TEST(FileBytes, SizeIsOnlyAHint) {
    const std::filesystem::path status = "/proc/self/status";
    if (!std::filesystem::exists(status) || std::filesystem::file_size(status) != 0) {
        GTEST_SKIP() << "no /proc file of size 0 here";
    }
    EXPECT_TRUE(ReadRegularFile(status, kDataFileSizeLimit).starts_with("Name:"));
    EXPECT_EQ(ReadFault(status, 16),
              kCannotRead + status.string() + ": File too large: more than the 16 bytes a data file may hold");
}

// Runs Body in a child process with its address space capped at what it
// uses now plus Headroom bytes; returns what the child wrote to Out.
template <class Body>
std::string UnderMemoryCap(std::size_t Headroom, Body BodyCall) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + Headroom;
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_AS, &limit);
        const std::string out = BodyCall();
        const ssize_t written = ::write(pipeEnds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(FileBytes, OutOfMemoryNamesTheFile) {
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap leaves";
    const TScratchDir dir;
    const std::filesystem::path path = dir.Path() / "tarnrace.xml";
    std::ofstream(path).close();
    std::filesystem::resize_file(path, kDataFileSizeLimit - 1);
    const std::string message = UnderMemoryCap(16u << 20, [&] { return LoadDataFolder(dir.Path()).Fault; });
    EXPECT_EQ(message, "Not enough memory to load the file\n" + path.string() + ": Cannot allocate memory");
}

}  // namespace
}  // namespace expcalc::test
