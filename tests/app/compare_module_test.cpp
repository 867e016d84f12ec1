// The comparison module is looked at before it is loaded: a module cut
// short, one anyone may change, one of another version or without its
// entry point is refused in words, and the program carries on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/compare_launcher.h"
#include "app/module_loader.h"
#include "data/data_folder.h"
#include "form/plan_view.h"
#include "rules/plan_comparison.h"
#include "support/app_harness.h"
#include "text/figure_text.h"

namespace expcalc::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the module's last load segment ends: a copy cut anywhere up to
// here used to stop the program inside the loader.
std::size_t LastLoadEnd(const std::string& module) {
    Elf64_Ehdr header{};
    std::memcpy(&header, module.data(), sizeof header);
    std::size_t end = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, module.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

// A folder holding `bytes` as the module, with the given modes.
class TModuleFolder {
public:
    TModuleFolder(const std::string& bytes, fs::perms fileMode, fs::perms folderMode = fs::perms::owner_all) {
        path_ = fs::path(dir_.path().toStdString()) / CompareModuleFileName().toStdString();
        std::ofstream(path_, std::ios::binary) << bytes;
        fs::permissions(path_, fileMode);
        fs::permissions(path_.parent_path(), folderMode);
        SetModuleFolder(dir_.path());
    }
    ~TModuleFolder() {
        fs::permissions(path_.parent_path(), fs::perms::owner_all);
        SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    }
    TModuleFolder(const TModuleFolder&) = delete;
    TModuleFolder& operator=(const TModuleFolder&) = delete;

private:
    QTemporaryDir dir_;
    fs::path path_;
};

// Opens the comparison as the menu does; the one message it gave, or "".
QString OpenAndReport(TAppHarness& h) {
    h.Trigger("CompareRacesAndClasses");
    EXPECT_EQ(h.Window().CompareLauncher().Api(), nullptr);
    EXPECT_FALSE(h.Window().CompareLauncher().IsLoaded());
    // The program carries on with the plan on show.
    EXPECT_TRUE(h.Snapshot().HasPlan);
    return h.Errors().isEmpty() ? QString() : h.Errors().front();
}

constexpr fs::perms kReadable =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

TEST(CompareModule, ACopyCutShortIsRefusedAsDamaged) {
    ForgetTestSettings();
    const std::string whole = Bytes(EXPCALC_COMPARE_MODULE);
    const std::size_t loadEnd = LastLoadEnd(whole);
    ASSERT_GT(loadEnd, std::size_t{65536});
    for (const std::size_t cut :
         {std::size_t{1}, std::size_t{1024}, std::size_t{65536}, loadEnd - 1, loadEnd, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const TModuleFolder folder(whole.substr(0, cut), kReadable);
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        const QString message = OpenAndReport(h);
        EXPECT_TRUE(message.contains(QStringLiteral("is damaged (cut short at %1 bytes); reinstall the package")
                                         .arg(GroupedText(static_cast<std::int64_t>(cut)))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(CompareModuleFileName())) << message.toStdString();
    }
}

TEST(CompareModule, AModuleEveryoneMayChangeIsRefused) {
    ForgetTestSettings();
    const std::string whole = Bytes(EXPCALC_COMPARE_MODULE);
    struct TCase {
        const char* name;
        fs::perms file;
        fs::perms folder;
        const char* words;
    };
    const TCase cases[] = {
        {"file", kReadable | fs::perms::others_write, fs::perms::owner_all, "can be changed by every user"},
        {"folder", kReadable, fs::perms::all, "lies in a folder every user can change"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TModuleFolder folder(whole, c.file, c.folder);
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        const QString message = OpenAndReport(h);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.words))) << message.toStdString();
    }
}

// Another user's module (made as root, which can give a file away).
TEST(CompareModule, AnotherUsersModuleIsRefused) {
    ForgetTestSettings();
    const TModuleFolder folder(Bytes(EXPCALC_COMPARE_MODULE), kReadable);
    const std::string module = (ModuleFolders().front() + QLatin1Char('/') + CompareModuleFileName()).toStdString();
    if (::geteuid() != 0 || ::chown(module.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "only root can give the module to another user";
    }
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    const QString message = OpenAndReport(h);
    EXPECT_TRUE(message.contains(QStringLiteral("belongs to another user (user id 65534)"))) << message.toStdString();
}

TEST(CompareModule, AModuleOfAnotherKindIsRefusedInWords) {
    ForgetTestSettings();
    struct TCase {
        const char* module;
        const char* words;
    };
    const TCase cases[] = {
        {EXPCALC_WRONG_MODULE_OTHER_VERSION, "is of another version of the program"},
        {EXPCALC_WRONG_MODULE_NO_ENTRY, "has no entry point expcalc_create_compare_window"},
        {EXPCALC_WRONG_MODULE_NULL_WINDOW, "made no window"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.module);
        const TModuleFolder folder(Bytes(c.module), kReadable);
        TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
        const QString message = OpenAndReport(h);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.words))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("reinstall the package"))) << message.toStdString();
    }
}

// The module is handed values only: it costs the plan the program hands it,
// and follows a change of that plan when the program calls PlanChanged().
TEST(CompareModule, FollowsThePlanThroughPlanChanged) {
    ForgetTestSettings();
    const TDataFolder data = LoadDataFolder(std::filesystem::path(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(data.Loaded()) << data.Fault;
    const std::vector<TRaceData>& races = data.Races.records;
    const std::vector<TClassData>& classes = data.Classes.records;
    // The plan on show, as the program would hand it.
    TCharacterPlan plan{&races.at(1), &classes.at(3), 10, {}};
    plan.Attributes = StartingValues(*plan.Race);
    const auto snapshot = [&] {
        TPlanSnapshot shown{.HasPlan = true, .RaceIndex = 1, .ClassIndex = 3};
        shown.Figures = PlanFigures(plan);
        return shown;
    };
    QStringList reports;
    TCompareHost host{.Snapshot = snapshot,
                      .Races = [&]() -> const std::vector<TRaceData>& { return races; },
                      .Classes = [&]() -> const std::vector<TClassData>& { return classes; },
                      .Apply = [](const TPlanSelection&) {},
                      .Report = [&](const QString& text) { reports << text; }};
    SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    TCompareLauncher launcher(host, nullptr);
    TCompareWindowApi* api = launcher.Api();
    ASSERT_NE(api, nullptr) << reports.join('\n').toStdString();
    api->Show();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("comparison.csv"));
    const auto exported = [&] {
        EXPECT_TRUE(api->ExportComparison(csv)) << reports.join('\n').toStdString();
        QFile file(csv);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    const auto expected = [&] { return ComparisonCsv(ComparePlan(plan, races, classes), races, classes); };
    const std::string atTen = expected();
    EXPECT_EQ(exported(), atTen);

    plan.Level = 150;
    plan.Attributes[0] = {plan.Attributes[0].Value + 20, static_cast<std::int16_t>(plan.Attributes[0].Position + 20)};
    ASSERT_NE(expected(), atTen);
    // No other way in: until the call the module shows the plan it had.
    EXPECT_EQ(exported(), atTen);
    api->PlanChanged();
    EXPECT_EQ(exported(), expected());
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

// The installed place comes first; the build tree's only for a program
// run from it.
TEST(CompareModule, TheInstalledPlaceIsLookedAtFirst) {
    SetModuleFolder(QString());
    const QStringList folders = ModuleFolders();
    SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    ASSERT_EQ(folders.size(), 2);  // this test program runs from the build tree
    EXPECT_TRUE(folders.front().endsWith(QStringLiteral("/expcalc/modules"))) << folders.front().toStdString();
    EXPECT_EQ(folders.back(), QDir::cleanPath(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR)));
}

}  // namespace
}  // namespace expcalc::test
