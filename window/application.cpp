#include "application.h"

#include <QApplication>

#include "app/app_settings.h"
#include "app/app_style.h"
#include "app/main_window.h"
#include "app/program_icon.h"
#include "app/window_memory.h"

namespace expcalc {

void NameApplication() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // Settings (the last session, recent plans) live in expcalc/expcalc.conf
    // of the user's configuration folder.
    QApplication::setOrganizationName(QStringLiteral("expcalc"));
    QApplication::setApplicationVersion(QStringLiteral(EXPCALC_VERSION));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
}

void PrepareApplication() {
    NameApplication();
    // The installed icon's picture, built in (app/program_icon.h says why).
    QApplication::setWindowIcon(ProgramIcon());
    InstallApplicationStyle();
}

std::unique_ptr<TMainWindow> CreateMainWindow(const QString& dataFolder, bool mayUseDefault,
                                              TErrorReporter reportError) {
    auto settings = std::make_shared<TAppSettings>(TAppSettings::UserFilePath());
    const QString folder = mayUseDefault ? StartDataFolder(dataFolder, ReadPreferences(*settings)) : dataFolder;
    return std::make_unique<TMainWindow>(folder, std::move(reportError), nullptr, std::move(settings));
}

}  // namespace expcalc
