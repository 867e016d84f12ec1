// The program's settings: kept between windows and runs, merged when two
// windows change them at once, and a file that cannot be read safely left
// alone, without holding up the start and without being replaced.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QTest>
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
#include "app/ini_settings.h"
#include "data/special_files.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

namespace fs = std::filesystem;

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
    TScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    if (!MakeSettingsFile(path, c.kind)) GTEST_SKIP() << "cannot make " << c.name << " here";
    ::alarm(20);  // a blocking open would otherwise hold the test forever
    const QString problem = TAppSettings::FileProblem(QtPath(path));
    ::alarm(0);
    if (c.problem == nullptr) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_TRUE(problem.startsWith(QtPath(path))) << problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileTest, ::testing::ValuesIn(kCases), CaseName);

// The program's window with such a file where its settings belong: it
// starts as usual, offers what this run keeps, and closing it leaves the
// file as it was, a pipe a pipe and a device a device (also for root).
class UnfitSettingsFileTest : public ::testing::TestWithParam<TCase> {};

TEST_P(UnfitSettingsFileTest, WindowStartsAsUsualAndLeavesTheFileAlone) {
    const TCase& c = GetParam();
    TScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    if (!MakeSettingsFile(path, c.kind)) GTEST_SKIP() << "cannot make " << c.name << " here";
    const TFileState before = StateOf(path);
    TWarnings warnings;
    ::alarm(60);
    {
        const auto settings = std::make_shared<TAppSettings>(QtPath(path), warnings.File());
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR), settings);
        auto* recent = h.Window().findChild<QMenu*>(QStringLiteral("OpenRecent"));
        ASSERT_NE(recent, nullptr);
        emit recent->aboutToShow();
        EXPECT_FALSE(h.Window().findChild<QAction*>(QStringLiteral("LastSession"))->isEnabled());
        h.Form().ChooseRace(2);
        const QString plan = QtPath(dir.Path() / "mine.expplan");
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
    TScratchDir dir;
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
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR), std::make_shared<TAppSettings>(QtPath(path)));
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
    TScratchDir dir;
    const QString path = QtPath(dir.Path() / "expcalc.conf");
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
    EXPECT_EQ(TAppSettings(path).Value(QStringLiteral("other/kept")).toString(), "yes");

    two.ClearRecentPlans();
    EXPECT_TRUE(one.Read().RecentPlans.isEmpty());
    EXPECT_EQ(one.Read().RecentFolders, QStringList({"/data/one"}));
}

// A change that would make the file too large to read back is refused:
// the file stays as it was, readable, with every other setting in it.
TEST(AppSettings, AChangePastTheSizeLimitLeavesTheFileReadable) {
    TScratchDir dir;
    const QString path = QtPath(dir.Path() / "expcalc.conf");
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
        TScratchDir dir;
        MakeSpecialFile(dir.Path(), "expcalc.conf.lock", kind);
        TWarnings warnings;
        TAppSettings settings(QtPath(dir.Path() / "expcalc.conf"), warnings.File());
        ::alarm(20);
        settings.AddRecentPlan(QStringLiteral("/plans/a.expplan"));
        ::alarm(0);
        EXPECT_EQ(TAppSettings(QtPath(dir.Path() / "expcalc.conf")).Read().RecentPlans,
                  QStringList({"/plans/a.expplan"}));
        EXPECT_NE(warnings.Text().find("without a lock"), std::string::npos) << warnings.Text();
    }
}

// Two windows in two processes adding recent plans at the same moment,
// round after round: every entry is kept. Each round adds as many as the
// list holds, so that all of them must be there.
TEST(AppSettings, TwoProcessesAddingAtOnceLoseNothing) {
    TScratchDir dir;
    const QString path = QtPath(dir.Path() / "expcalc.conf");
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

// Settings files of earlier versions, which QSettings wrote as INI text:
// every value reads as QSettings reads it, texts that need quotes or
// escapes, lists, bytes and an empty list among them.
TEST(EarlierSettingsFile, ReadsAsQSettingsReadsIt) {
    TScratchDir dir;
    const QString path = QtPath(dir.Path() / "expcalc.conf");
    QByteArray geometry;
    for (int i = 0; i < 256; ++i)
        geometry += static_cast<char>(255 - i);
    const QString plan = QStringLiteral(R"({"format":"expcplan","race":"Hill, \"old\" folk","note":"a\nb\tc; d=e"})");
    {
        QSettings old(path, QSettings::IniFormat);
        old.setValue("plans/recent", QStringList{"/home/me/a, b.expplan", " /lead space ",
                                                 "/\u00e9l\u00e8ve/\u6f22.expplan", "@at", "back\\\\slash", "q\"uote"});
        old.setValue("data/recentFolders", QStringList{"/only one"});
        old.setValue("plans/lastSession", plan);
        old.setValue("plans/lastSessionFile", "/home/me/last;one.expplan");
        old.setValue("compare/pinnedPlans", QStringList{plan, "{\"race\":\"B\"}"});
        old.setValue("windows/mainGeometry", geometry);
        old.setValue("preferences/reopenLastSession", true);
        old.setValue("preferences/defaultDataFolder", "@ByteArray(not bytes)");
        old.setValue("dialogs/planFolder", "/tmp/x\u0001y\u007fz");
        old.setValue("emptyList", QStringList{});
        old.setValue("odd key/with space%", "0x1f");
    }
    // A hand-edited file: comments, spaces around '=', a line continued,
    // a General section, a value without quotes around its comma.
    std::ofstream(dir.Path() / "hand.conf")
        << "; written by hand\n[General]\nsize = 12 \n[plans]\nrecent = /a.expplan,   \"/b c.expplan\" ; old\n"
           "lastSessionFile=/x\\\n/y\n[%General]\nkept=\"  spaced  \"\n";

    for (const QString& file : {path, QtPath(dir.Path() / "hand.conf")}) {
        // Read by QSettings under a name it has not seen: it would answer
        // from what it wrote, not from the file.
        const QString copy = file + QStringLiteral(".copy");
        ASSERT_TRUE(QFile::copy(file, copy));
        QSettings truth(copy, QSettings::IniFormat);
        const QVariantMap parsed = ParseIniSettings(ReadAll(file));
        QStringList keys = truth.allKeys();
        keys.sort();
        EXPECT_EQ(parsed.keys(), keys) << file.toStdString();
        for (const QString& key : keys)
            EXPECT_EQ(parsed.value(key), truth.value(key))
                << key.toStdString() << " in " << file.toStdString() << ": " << ReadAll(file).toStdString();
    }
}

// What a user kept with an earlier version stays: recent plans, pins, the
// last session, a window's size; the first change writes the file anew in
// this version's form, with everything in it, unknown keys too.
TEST(EarlierSettingsFile, EverythingKeptCarriesOver) {
    TScratchDir dir;
    const QString path = QtPath(dir.Path() / "expcalc.conf");
    const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03\x00\x00\xff", 9);
    {
        QSettings old(path, QSettings::IniFormat);
        old.setValue("plans/recent", QStringList{"/plans/a.expplan", "/plans/b, c.expplan"});
        old.setValue("data/recentFolders", QStringList{"/data/one"});
        old.setValue("plans/lastSession", "{\"race\":\"Hill, folk\"}");
        old.setValue("plans/lastSessionFile", "/plans/a.expplan");
        old.setValue("compare/pinnedPlans", QStringList{"{\"race\":\"A\"}", "{\"race\":\"B\"}"});
        old.setValue("windows/mainGeometry", geometry);
        old.setValue("preferences/reopenLastSession", true);
        old.setValue("other/kept", "yes");
    }
    const auto expectKept = [&](TAppSettings& settings, const QStringList& recent) {
        const TStoredSettings stored = settings.Read();
        EXPECT_EQ(stored.RecentPlans, recent);
        EXPECT_EQ(stored.RecentFolders, QStringList({"/data/one"}));
        ASSERT_TRUE(stored.LastSession.has_value());
        EXPECT_EQ(stored.LastSession->PlanText, "{\"race\":\"Hill, folk\"}");
        EXPECT_EQ(stored.LastSession->PlanPath, "/plans/a.expplan");
        EXPECT_EQ(stored.PinnedPlans, QStringList({"{\"race\":\"A\"}", "{\"race\":\"B\"}"}));
        EXPECT_EQ(settings.Value("windows/mainGeometry").toByteArray(), geometry);
        EXPECT_TRUE(settings.Value("preferences/reopenLastSession").toBool());
        EXPECT_EQ(settings.Value("other/kept").toString(), "yes");
    };
    TAppSettings settings(path);
    expectKept(settings, {"/plans/a.expplan", "/plans/b, c.expplan"});
    settings.AddRecentPlan(QStringLiteral("/plans/new.expplan"));
    EXPECT_TRUE(ReadAll(path).startsWith("{")) << ReadAll(path).left(200).toStdString();
    TAppSettings again(path);
    expectKept(again, {"/plans/new.expplan", "/plans/a.expplan", "/plans/b, c.expplan"});
}

// The names of what stands in a folder.
QStringList Entries(const fs::path& folder) {
    return QDir(QtPath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The real program, ended by a signal while its window runs, leaves nothing
// in the temporary folder: its settings are read and written without
// scratch files.
class SignalEndTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalEndTest, LeavesNothingInTheTemporaryFolder) {
    TScratchDir root;
    const fs::path home = root.Path() / "home";
    const fs::path temp = root.Path() / "tmp";
    const fs::path runtime = root.Path() / "runtime";
    for (const fs::path& folder : {home, temp, runtime})
        fs::create_directory(folder);
    fs::permissions(runtime, fs::perms::owner_all);
    const fs::path config = home / ".config";
    fs::create_directories(config / "expcalc");
    // Settings an earlier version left: read at the start, rewritten on the
    // first change.
    std::ofstream(config / "expcalc" / "expcalc.conf") << "[plans]\nrecent=/plans/a.expplan\n";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", QtPath(home));
    environment.insert("XDG_CONFIG_HOME", QtPath(config));
    environment.insert("XDG_DATA_HOME", QtPath(home / ".local" / "share"));
    environment.insert("XDG_CACHE_HOME", QtPath(home / ".cache"));
    environment.insert("XDG_STATE_HOME", QtPath(home / ".local" / "state"));
    environment.insert("XDG_RUNTIME_DIR", QtPath(runtime));
    environment.insert("TMPDIR", QtPath(temp));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QtPath(home));
    const QString plan = QtPath(root.Path() / "mine.expplan");
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        h.Form().ChooseRace(1);
        ASSERT_TRUE(h.Window().SavePlan(plan));
    }
    program.start(QStringLiteral(EXPCALC_PROGRAM), {QStringLiteral(EXPCALC_EXAMPLES_DIR), plan});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    // Running, with its window up: it has read the settings and put the
    // plan it opened first among the recent ones.
    TAppSettings settings(QtPath(config / "expcalc" / "expcalc.conf"));
    const QStringList recent{plan, QStringLiteral("/plans/a.expplan")};
    const bool opened = QTest::qWaitFor(
        [&] { return settings.Read().RecentPlans == recent || program.state() != QProcess::Running; }, 60000);
    ASSERT_TRUE(opened && program.state() == QProcess::Running) << program.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Entries(temp), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGKILL");
                         });

}  // namespace
}  // namespace expcalc::test
