// The program's settings: kept between windows and runs, merged when two
// windows change them at once, and a file that cannot be read safely left
// alone, without holding up the start and without being replaced.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/app_settings.h"
#include "data/special_files.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

enum class Kind { Missing, Small, NamedPipe, Directory, DeviceNode, Garbage10MB, LongRecentList, LinkLoop };

struct TCase {
    const char* name;
    Kind kind;
    const char* problem;  // part of the reason; nullptr when the file may be read
};

// Test names and failure messages name the case, not its bytes.
void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes the settings file of `kind` at `path`; false when this machine does
// not let the test make it (a device node needs root).
bool MakeSettingsFile(const fs::path& path, Kind kind) {
    switch (kind) {
        case Kind::Missing: return true;
        case Kind::Small: std::ofstream(path) << "[plans]\nrecent=/tmp/a.expplan\n"; return true;
        case Kind::NamedPipe:
            MakeSpecialFile(path.parent_path(), path.filename().string(), SpecialKind::NamedPipe);
            return true;
        case Kind::Directory: fs::create_directory(path); return true;
        case Kind::DeviceNode:
            return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;  // a zero device of our own
        case Kind::Garbage10MB: {
            std::ofstream out(path, std::ios::binary);
            std::string block(1 << 20, '\0');
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<char>(i * 131 % 251);
            for (int i = 0; i < 10; ++i)
                out << block;
            return true;
        }
        case Kind::LongRecentList: {
            std::ofstream out(path);
            out << "[plans]\nrecent=";
            for (int i = 0; i < 200000; ++i)
                out << (i ? ", " : "") << "/tmp/plan" << i << ".expplan";
            out << "\n";
            return true;
        }
        case Kind::LinkLoop:
            MakeSpecialFile(path.parent_path(), path.filename().string(), SpecialKind::LinkLoop);
            return true;
    }
    return false;
}

// What a path names, as far as telling that it was left alone goes.
struct TFileState {
    fs::file_type Type;
    std::string Bytes;  // of a regular file
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const fs::path& path) {
    TFileState state{fs::symlink_status(path).type(), {}};
    if (state.Type == fs::file_type::regular) {
        std::ifstream in(path, std::ios::binary);
        state.Bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    return state;
}

// The warnings a settings object gives, collected in a file.
class TWarnings {
public:
    TWarnings() : file_(std::tmpfile()) {}
    ~TWarnings() { std::fclose(file_); }
    TWarnings(const TWarnings&) = delete;
    TWarnings& operator=(const TWarnings&) = delete;

    std::FILE* File() const { return file_; }
    std::string Text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
};

const TCase kCases[] = {
    {"missing", Kind::Missing, nullptr},
    {"small", Kind::Small, nullptr},
    {"namedPipe", Kind::NamedPipe, "named pipe"},
    {"directory", Kind::Directory, "Is a directory"},
    {"deviceNode", Kind::DeviceNode, "character device"},
    {"garbage10MB", Kind::Garbage10MB, "File too large"},
    {"longRecentList", Kind::LongRecentList, "File too large"},
    {"linkLoop", Kind::LinkLoop, "Too many levels of symbolic links"},
};

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
    return info.param.name;
}

class SettingsFileTest : public ::testing::TestWithParam<TCase> {};

TEST_P(SettingsFileTest, IsReadOnlyWhenSafe) {
    const TCase& c = GetParam();
    ScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    if (!MakeSettingsFile(path, c.kind)) GTEST_SKIP() << "cannot make " << c.name << " here";
    ::alarm(20);  // a blocking open would otherwise hold the test forever
    const QString problem = TAppSettings::FileProblem(Q(path));
    ::alarm(0);
    if (c.problem == nullptr) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_TRUE(problem.startsWith(Q(path))) << problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileTest, ::testing::ValuesIn(kCases), CaseName);

// The program's window with such a file where its settings belong: it
// starts as usual, offers what this run keeps, and closing it leaves the
// file as it was, a pipe a pipe and a device a device (also for root).
class UnfitSettingsFileTest : public ::testing::TestWithParam<TCase> {};

TEST_P(UnfitSettingsFileTest, WindowStartsAsUsualAndLeavesTheFileAlone) {
    const TCase& c = GetParam();
    ScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    if (!MakeSettingsFile(path, c.kind)) GTEST_SKIP() << "cannot make " << c.name << " here";
    const TFileState before = StateOf(path);
    TWarnings warnings;
    ::alarm(60);
    {
        const auto settings = std::make_shared<TAppSettings>(Q(path), warnings.File());
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR), settings);
        auto* recent = h.Window().findChild<QMenu*>(QStringLiteral("OpenRecent"));
        ASSERT_NE(recent, nullptr);
        emit recent->aboutToShow();
        EXPECT_FALSE(h.Window().findChild<QAction*>(QStringLiteral("LastSession"))->isEnabled());
        h.Form().ChooseRace(2);
        const QString plan = Q(dir.Path() / "mine.expplan");
        ASSERT_TRUE(h.Window().SavePlan(plan));
        // What this run keeps stays with it.
        emit recent->aboutToShow();
        bool offered = false;
        for (QAction* action : recent->actions())
            offered = offered || action->toolTip() == plan;
        EXPECT_TRUE(offered);
        EXPECT_TRUE(h.Window().close());
        EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
        EXPECT_TRUE(settings->IsFileIgnored());
    }
    ::alarm(0);
    EXPECT_TRUE(StateOf(path) == before);
    const std::string text = warnings.Text();
    EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;  // said once, not at every look
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnfitSettingsFileTest, ::testing::ValuesIn(std::begin(kCases) + 2, std::end(kCases)),
                         CaseName);

// A hand-written list far longer than the program keeps: the menus offer
// what the program would have kept, the newest first.
TEST(AppSettings, RecentMenusShowWhatTheProgramKeeps) {
    ScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    {
        std::ofstream out(path);
        for (const char* key : {"[plans]\nrecent=", "\n[data]\nrecentFolders="}) {
            out << key;
            for (int i = 0; i < 2000; ++i)
                out << (i ? ", " : "") << "/tmp/p" << i << ".expplan";
        }
        out << "\n";
    }
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR), std::make_shared<TAppSettings>(Q(path)));
    for (const char* name : {"OpenRecent", "RecentDataFolders"}) {
        auto* menu = h.Window().findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction* action : menu->actions()) {
            // A plan's whole path is its tooltip; a folder's is its text, and so its tooltip.
            if (action->toolTip().startsWith(QStringLiteral("/tmp/p"))) entries << action->toolTip();
        }
        ASSERT_EQ(entries.size(), TAppSettings::kRecentMax) << name;
        EXPECT_EQ(entries.front(), "/tmp/p0.expplan") << name;
    }
}

// Each change re-reads the file: what another window (or another program)
// wrote since stays, and each list keeps the latest entries once.
TEST(AppSettings, ChangesMergeWithWhatTheFileHolds) {
    ScratchDir dir;
    const QString path = Q(dir.Path() / "expcalc.conf");
    std::ofstream(dir.Path() / "expcalc.conf") << "[other]\nkept=yes\n";
    TAppSettings one(path);
    TAppSettings two(path);
    EXPECT_TRUE(one.Read().RecentPlans.isEmpty());  // both have looked before either writes
    EXPECT_TRUE(two.Read().RecentPlans.isEmpty());
    for (int i = 0; i < 10; ++i)
        (i % 2 == 0 ? one : two).AddRecentPlan(QStringLiteral("/plans/%1.expplan").arg(i));
    one.AddRecentPlan(QStringLiteral("/plans/5.expplan"));  // again: to the front, once
    two.AddRecentFolder(QStringLiteral("/data/one"));
    one.KeepLastSession({QStringLiteral("plan text"), QStringLiteral("/plans/9.expplan")});
    two.KeepPinnedPlans({QStringLiteral("a"), QStringLiteral("b")});
    one.RemoveRecentPlan(QStringLiteral("/plans/8.expplan"));

    const TStoredSettings stored = TAppSettings(path).Read();
    EXPECT_EQ(stored.RecentPlans,
              QStringList({"/plans/5.expplan", "/plans/9.expplan", "/plans/7.expplan", "/plans/6.expplan",
                           "/plans/4.expplan", "/plans/3.expplan", "/plans/2.expplan"}));
    EXPECT_EQ(stored.RecentFolders, QStringList({"/data/one"}));
    ASSERT_TRUE(stored.LastSession.has_value());
    EXPECT_EQ(stored.LastSession->PlanText, "plan text");
    EXPECT_EQ(stored.LastSession->PlanPath, "/plans/9.expplan");
    EXPECT_EQ(stored.PinnedPlans, QStringList({"a", "b"}));
    std::ifstream in(dir.Path() / "expcalc.conf");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("kept=yes"), std::string::npos) << text;

    two.ClearRecentPlans();
    EXPECT_TRUE(one.Read().RecentPlans.isEmpty());
    EXPECT_EQ(one.Read().RecentFolders, QStringList({"/data/one"}));
}

// A change that would make the file too large to read back is refused:
// the file stays as it was, readable, with every other setting in it.
TEST(AppSettings, AChangePastTheSizeLimitLeavesTheFileReadable) {
    ScratchDir dir;
    const QString path = Q(dir.Path() / "expcalc.conf");
    TWarnings warnings;
    TAppSettings settings(path, warnings.File());
    settings.AddRecentPlan(QStringLiteral("/plans/a.expplan"));
    settings.AddRecentFolder(QStringLiteral("/data/one"));
    settings.KeepLastSession({QStringLiteral("plan text"), QStringLiteral("/plans/a.expplan")});
    ASSERT_TRUE(settings.KeepPinnedPlans({QStringLiteral("small pin")}).isEmpty());
    const TFileState before = StateOf(dir.Path() / "expcalc.conf");

    const QString big(60 * 1024, QLatin1Char('x'));
    const QStringList fivePins{big, big, big, big, big};
    EXPECT_EQ(settings.KeepPinnedPlans(fivePins), "the pinned plans are too large to keep; unpin one");
    settings.KeepLastSession({QString(900 * 1024, QLatin1Char('y')), QString()});
    EXPECT_NE(warnings.Text().find("the last session is too large to keep"), std::string::npos) << warnings.Text();

    EXPECT_TRUE(StateOf(dir.Path() / "expcalc.conf") == before);
    EXPECT_TRUE(TAppSettings::FileProblem(path).isEmpty());
    const TStoredSettings stored = TAppSettings(path).Read();
    EXPECT_EQ(stored.RecentPlans, QStringList({"/plans/a.expplan"}));
    EXPECT_EQ(stored.RecentFolders, QStringList({"/data/one"}));
    ASSERT_TRUE(stored.LastSession.has_value());
    EXPECT_EQ(stored.LastSession->PlanText, "plan text");
    EXPECT_EQ(stored.PinnedPlans, QStringList({"small pin"}));
}

// Settings without a file are kept by the object for its own life.
TEST(AppSettings, WithoutAFileTheyLastTheRun) {
    TAppSettings settings{QString()};
    settings.AddRecentPlan(QStringLiteral("/plans/a.expplan"));
    settings.KeepLastSession({QStringLiteral("text"), QString()});
    const TStoredSettings stored = settings.Read();
    EXPECT_EQ(stored.RecentPlans, QStringList({"/plans/a.expplan"}));
    EXPECT_TRUE(stored.LastSession.has_value());
}

// Whatever stands where the lock file belongs, a change neither waits for
// it nor fails for it.
TEST(AppSettings, AnUnfitLockFileHoldsNothingUp) {
    for (const SpecialKind kind : {SpecialKind::NamedPipe, SpecialKind::Directory}) {
        ScratchDir dir;
        MakeSpecialFile(dir.Path(), "expcalc.conf.lock", kind);
        TWarnings warnings;
        TAppSettings settings(Q(dir.Path() / "expcalc.conf"), warnings.File());
        ::alarm(20);
        settings.AddRecentPlan(QStringLiteral("/plans/a.expplan"));
        ::alarm(0);
        EXPECT_EQ(TAppSettings(Q(dir.Path() / "expcalc.conf")).Read().RecentPlans, QStringList({"/plans/a.expplan"}));
        EXPECT_NE(warnings.Text().find("without a lock"), std::string::npos) << warnings.Text();
    }
}

// Two windows in two processes adding recent plans at the same moment,
// round after round: every entry is kept. Each round adds as many as the
// list holds, so that all of them must be there.
TEST(AppSettings, TwoProcessesAddingAtOnceLoseNothing) {
    ScratchDir dir;
    const QString path = Q(dir.Path() / "expcalc.conf");
    QProcess writers[2];
    for (QProcess& writer : writers) {
        writer.start(QStringLiteral(EXPCALC_SETTINGS_WRITER), {path});
        ASSERT_TRUE(writer.waitForStarted(10000)) << writer.errorString().toStdString();
    }
    constexpr int kEach = TAppSettings::kRecentMax / 2;
    const auto entry = [](int writer, int round, int i) {
        return QStringLiteral("/plans/%1-%2-%3.expplan").arg(QLatin1Char(writer == 0 ? 'a' : 'b')).arg(round).arg(i);
    };
    QStringList lost;
    for (int round = 0; round < 20; ++round) {
        QByteArray lines[2];
        for (int w = 0; w < 2; ++w) {
            for (int i = 0; i < kEach; ++i)
                lines[w] += (entry(w, round, i) + QLatin1Char('\n')).toUtf8();
        }
        // Both sent before either answers: a write waits for the event loop.
        for (int w = 0; w < 2; ++w)
            writers[w].write(lines[w]);
        for (QProcess& writer : writers)
            ASSERT_TRUE(writer.waitForBytesWritten(10000));
        for (QProcess& writer : writers) {
            for (int i = 0; i < kEach; ++i) {
                while (!writer.canReadLine())
                    ASSERT_TRUE(writer.waitForReadyRead(20000)) << "round " << round;
                ASSERT_EQ(writer.readLine(), "ok\n");
            }
        }
        const QStringList recent = TAppSettings(path).Read().RecentPlans;
        for (int w = 0; w < 2; ++w) {
            for (int i = 0; i < kEach; ++i) {
                if (!recent.contains(entry(w, round, i))) lost << entry(w, round, i);
            }
        }
    }
    for (QProcess& writer : writers) {
        writer.closeWriteChannel();
        EXPECT_TRUE(writer.waitForFinished(10000));
        EXPECT_EQ(writer.exitCode(), 0);
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.join(' ').toStdString();
}

}  // namespace
}  // namespace expcalc::test
