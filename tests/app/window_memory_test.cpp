// What the program remembers between runs: the window's place and size, the
// export folder, and the choices of Settings, off by default.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/window_memory.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

const QString kExamples = QDir::cleanPath(QStringLiteral(EXPCALC_EXAMPLES_DIR));

std::shared_ptr<TAppSettings> SettingsIn(const QTemporaryDir& dir) {
    return std::make_shared<TAppSettings>(dir.filePath(QStringLiteral("expcalc.conf")), nullptr);
}

TEST(WindowMemory, TheWindowComesBackAsLargeAsItWasClosed) {
    QTemporaryDir dir;
    const auto settings = SettingsIn(dir);
    QSize closed;
    {
        TAppHarness h(kExamples, settings);
        h.Window().resize(h.Window().minimumSize() + QSize(30, 20));
        QTest::qWait(20);
        closed = h.Window().size();
        ASSERT_TRUE(h.Window().close());
    }
    TAppHarness again(kExamples, settings);
    // The window opens as designed; the program's start puts it back.
    ASSERT_NE(again.Window().size(), closed);
    again.Window().RestoreWindowState(false);
    EXPECT_EQ(again.Window().size(), closed);
}

// Off by default, a start shows level 1 of the first race whatever the last
// session was; on, it shows the last session.
TEST(WindowMemory, TheLastSessionReopensAtStartOnlyWhenChosen) {
    QTemporaryDir dir;
    const auto settings = SettingsIn(dir);
    {
        TAppHarness h(kExamples, settings);
        h.Form().ChooseRace(2);
        h.Form().ClickLevel(30);
        ASSERT_TRUE(h.Window().close());
    }
    EXPECT_EQ(ReadPreferences(*settings), TPreferences{});
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        KeepPreferences(*settings, {QString(), chosen});
        TAppHarness h(kExamples, settings);
        h.Window().RestoreWindowState(true);
        EXPECT_EQ(h.Snapshot().RaceIndex, chosen ? 2 : 0);
        EXPECT_EQ(SelectionOf(h.Snapshot()).Level, chosen ? 30 : 1);
    }
}

TEST(WindowMemory, TheDefaultDataFolderServesOnlyAFolderWithoutData) {
    QTemporaryDir empty;
    const TPreferences none;
    const TPreferences preferred{kExamples, false};
    const TPreferences gone{empty.filePath(QStringLiteral("gone")), false};
    const struct {
        QString Started;
        const TPreferences* Chosen;
        QString Expected;
    } cases[] = {
        {empty.path(), &none, empty.path()},
        {empty.path(), &preferred, kExamples},
        {kExamples, &preferred, kExamples},  // a folder with data is read as it is
        {empty.path(), &gone, empty.path()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartDataFolder(c.Started, *c.Chosen), c.Expected) << c.Started.toStdString();
    }
}

TEST(WindowMemory, TheExportFolderIsKeptApartFromThePlans) {
    QTemporaryDir dir;
    const auto settings = SettingsIn(dir);
    EXPECT_EQ(LastDialogFolder(*settings, kExportDialogKey), QString());
    KeepDialogFolder(*settings, kExportDialogKey, dir.filePath(QStringLiteral("chart.csv")));
    EXPECT_EQ(LastDialogFolder(*settings, kExportDialogKey), dir.path());
    EXPECT_EQ(LastDialogFolder(*settings, kMainWindowKey), QString());
    // A folder removed since is not offered.
    const QString sub = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    KeepDialogFolder(*settings, kExportDialogKey, sub + QStringLiteral("/chart.csv"));
    ASSERT_TRUE(QDir(sub).removeRecursively());
    EXPECT_EQ(LastDialogFolder(*settings, kExportDialogKey), QString());
}

}  // namespace
}  // namespace expcalc::test
