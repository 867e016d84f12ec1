#include "application.h"

#include <QApplication>

#include "app/app_settings.h"
#include "app/app_style.h"
#include "app/deferred_icon.h"
#include "app/main_window.h"

namespace expcalc {

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // Settings (the last session, recent plans) live in expcalc/expcalc.conf
    // of the user's configuration folder.
    QApplication::setOrganizationName(QStringLiteral("expcalc"));
    QApplication::setApplicationVersion(QStringLiteral(EXPCALC_VERSION));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    // The bundled copy of the installed icon: asking the icon theme first
    // would read every theme's index files before the window could show,
    // a third of the start-up's work, to find the same picture. It is
    // decoded when the platform first asks for it.
    QApplication::setWindowIcon(BundledPngIcon(QStringLiteral(":/icons/io.github.expcalc.ExpCalc.png")));
    InstallApplicationStyle();
}

std::unique_ptr<TMainWindow> CreateMainWindow(const QString& dataFolder) {
    return std::make_unique<TMainWindow>(dataFolder, ShowErrorBox, nullptr,
                                         std::make_shared<TAppSettings>(TAppSettings::UserFilePath()));
}

}  // namespace expcalc
