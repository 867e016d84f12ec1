// One QApplication for the whole run, with commas as thousands separators
// and the settings in a folder of their own, never the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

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
    // Test mode puts every test program's settings in one folder, and ctest
    // runs them side by side: a name of its own keeps each run's last session.
    QApplication::setOrganizationName(QStringLiteral("expcalc-tests-%1").arg(QApplication::applicationPid()));
    QApplication::setApplicationName(QStringLiteral("expcalc-tests"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
