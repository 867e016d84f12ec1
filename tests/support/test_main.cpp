// The one main() of the GUI test programs: one QApplication for the whole
// run, on the offscreen platform unless told otherwise, with commas as
// thousands separators and the program's own name in titles and message
// boxes. The windows keep their settings in a file the tests give them; Qt's
// own (a file dialog's) go to a folder of this run's own, never the user's.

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
    QApplication::setApplicationName(QStringLiteral("Experience Calculator"));
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Amounts are grouped with the locale's separator; the tests expect commas.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
