// A settings file that cannot be read safely is left alone: the start goes
// on as usual, nothing blocks, and the file is not replaced on close.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "../data/special_files.h"
#include "app_harness.h"
#include "app/settings_guard.h"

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

class SettingsFileTest : public ::testing::TestWithParam<TCase> {};

TEST_P(SettingsFileTest, IsReadOnlyWhenSafe) {
    const TCase& c = GetParam();
    ScratchDir dir;
    const fs::path path = dir.Path() / "expcalc.conf";
    if (!MakeSettingsFile(path, c.kind)) GTEST_SKIP() << "cannot make " << c.name << " here";
    ::alarm(20);  // a blocking open would otherwise hold the test forever
    const QString problem = SettingsFileProblem(Q(path));
    ::alarm(0);
    if (c.problem == nullptr) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_TRUE(problem.startsWith(Q(path))) << problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileTest,
                         ::testing::Values(TCase{"missing", Kind::Missing, nullptr},
                                           TCase{"small", Kind::Small, nullptr},
                                           TCase{"namedPipe", Kind::NamedPipe, "named pipe"},
                                           TCase{"directory", Kind::Directory, "Is a directory"},
                                           TCase{"deviceNode", Kind::DeviceNode, "character device"},
                                           TCase{"garbage10MB", Kind::Garbage10MB, "File too large"},
                                           TCase{"longRecentList", Kind::LongRecentList, "File too large"},
                                           TCase{"linkLoop", Kind::LinkLoop, "Too many levels of symbolic links"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's start with a named pipe where its settings file belongs:
// the window starts as usual, and closing it leaves the pipe a pipe.
TEST(SettingsGuard, WindowStartsAndClosesBesideANamedPipe) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const fs::path appFolder = fs::path(folder.toStdString()) / QCoreApplication::organizationName().toStdString();
    fs::create_directories(appFolder);
    const fs::path settingsFile = appFolder / (QCoreApplication::applicationName().toStdString() + ".conf");
    fs::remove(settingsFile);
    MakeSpecialFile(appFolder, settingsFile.filename().string(), SpecialKind::NamedPipe);

    std::FILE* warnings = std::tmpfile();
    ::alarm(60);
    EXPECT_FALSE(GuardSettingsFiles(warnings));
    {
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        auto* recent = h.Window().findChild<QMenu*>(QStringLiteral("OpenRecent"));
        ASSERT_NE(recent, nullptr);
        emit recent->aboutToShow();
        h.Form().ChooseRace(2);
        EXPECT_TRUE(h.Window().close());
        EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    }
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(settingsFile)));

    std::rewind(warnings);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, warnings), nullptr);
    EXPECT_NE(std::string(line).find("named pipe"), std::string::npos) << line;
    std::fclose(warnings);

    // The other tests of this program keep their own settings folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    fs::remove(settingsFile);
}

// A hand-written list far longer than the program keeps: the menu offers
// what the program would have kept, not thousands of entries.
TEST(SettingsGuard, RecentListsShowWhatTheProgramKeeps) {
    QSettings settings;
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << QStringLiteral("/tmp/p%1.expplan").arg(i);
    settings.setValue(QStringLiteral("plans/recent"), many);
    settings.setValue(QStringLiteral("data/recentFolders"), many);
    settings.sync();
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    for (const char* name : {"OpenRecent", "RecentDataFolders"}) {
        auto* menu = h.Window().findChild<QMenu*>(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        emit menu->aboutToShow();
        int entries = 0;
        for (QAction* action : menu->actions()) {
            if (action->text().contains(QStringLiteral("/tmp/p")) ||
                action->toolTip().contains(QStringLiteral("/tmp/p")))
                ++entries;
        }
        EXPECT_LE(entries, 8) << name;
        EXPECT_GE(entries, 1) << name;
    }
    settings.remove(QStringLiteral("plans/recent"));
    settings.remove(QStringLiteral("data/recentFolders"));
}

}  // namespace
}  // namespace expcalc::test
