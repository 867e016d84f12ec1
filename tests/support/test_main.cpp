// The one main() of the GUI test programs: one QApplication for the whole
// run, on the offscreen platform unless told otherwise, with commas as
// thousands separators and the program's own identity (its name in titles
// and message boxes). The windows keep their settings in a file the tests
// give them, fresh for each test; Qt's own (a file dialog's) go to a folder
// of this run's own, never the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "application.h"
#include "support/app_harness.h"

namespace {

// Each test starts without the settings an earlier test of the same run
// left (a run of the whole program, not one process per test).
class TFreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { expcalc::test::ForgetTestSettings(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Test discovery runs the program without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    expcalc::NameApplication();
    // Amounts are grouped with the locale's separator; the tests expect commas.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshSettings);
    return RUN_ALL_TESTS();
}
