// Saves that are stopped part-way: a file-size limit, a full file system, a
// process killed at any moment. The old plan stays whole, the fault is
// reported with the system's reason and the plan keeps its modified mark.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <random>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/app_harness.h"

namespace expcalc::test {
namespace {

// Runs `work` in a forked child and returns its exit code (-1 when it was
// killed). The child ends with _Exit: nothing of the parent's is torn down.
template <class Work>
int InChild(Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the child found, as its exit code.
enum TChildResult { kAsExpected = 0, kSaved = 1, kOtherMessage = 2, kNotModified = 3, kNoMount = 77 };

TChildResult FailedSave(TAppHarness& h, const QString& path, const char* reason) {
    if (h.Window().SavePlan(path)) {
        return kSaved;
    }
    if (h.Errors().size() != 1 || !h.Errors().front().startsWith(QStringLiteral("Cannot save stonekin.expplan")) ||
        !h.Errors().front().contains(QString::fromLatin1(reason))) {
        std::fprintf(stderr, "message: %s\n", qPrintable(h.Errors().join('\n')));
        return kOtherMessage;
    }
    return h.Window().isWindowModified() ? kAsExpected : kNotModified;
}

// A save that the file-size limit cuts short: the old plan, longer than the
// limit, stays byte for byte.
TEST(SafeSave, FileSizeLimitLeavesTheOldPlan) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("stonekin.expplan"));
    h.Form().ChooseRace(3);
    ASSERT_TRUE(h.Window().SavePlan(path));
    const QByteArray old = ReadAll(path);
    ASSERT_GT(old.size(), 200);
    h.Form().ClickLevel(60);

    const int result = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // the write reports EFBIG instead
        const rlimit limit{40, 40};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return FailedSave(h, path, "File too large");
    });
    EXPECT_EQ(result, kAsExpected);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "a temporary file was left: " << QDir(folder.path()).entryList(QDir::Hidden).join(' ').toStdString();
}

// A full file system (a small tmpfs of its own, in a mount namespace of the
// child's own so that nothing outside sees it).
TEST(SafeSave, FullFileSystemLeavesTheOldPlan) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTemporaryDir mountPoint;
    h.Form().ChooseRace(3);
    const int result = InChild([&]() -> int {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
            return kNoMount;
        }
        const QString path = QDir(mountPoint.path()).filePath(QStringLiteral("stonekin.expplan"));
        if (!h.Window().SavePlan(path)) {
            return kOtherMessage;
        }
        const QByteArray old = ReadAll(path);
        // Fills what is left of the file system.
        FILE* filler = std::fopen(QDir(mountPoint.path()).filePath(QStringLiteral("filler")).toLocal8Bit(), "w");
        const std::string block(4096, 'x');
        while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {}
        h.Form().ClickLevel(60);
        const TChildResult saved = FailedSave(h, path, "No space left on device");
        return saved != kAsExpected ? saved : ReadAll(path) == old ? kAsExpected : kSaved;
    });
    if (result == kNoMount) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and mount namespaces)";
    }
    EXPECT_EQ(result, kAsExpected);
}

// A save killed at any moment leaves the old or the new plan, whole.
TEST(SafeSave, KilledSavesLeaveOneWholePlan) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("stonekin.expplan"));
    h.Form().ChooseRace(3);
    h.Form().TypeInto(0, QStringLiteral("51"));
    h.Form().ClickLevel(10);
    ASSERT_TRUE(h.Window().SavePlan(path));
    const QByteArray first = ReadAll(path);
    h.Form().ClickLevel(190);
    ASSERT_TRUE(h.Window().SavePlan(path));
    const QByteArray second = ReadAll(path);
    ASSERT_NE(first, second);

    std::mt19937 random(20261217);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Saves the two plans by turns until it is killed.
            for (int level = 10;; level = 200 - level) {
                h.Form().ClickLevel(level);
                h.Window().SavePlan(path);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const QByteArray now = ReadAll(path);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}

}  // namespace
}  // namespace expcalc::test
