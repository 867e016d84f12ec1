#include "application.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/bundled_icon.h"
#include "app/main_window.h"
#include "app/settings_guard.h"

namespace expcalc {

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // Settings (the last session, recent plans) live in expcalc/expcalc.conf
    // of the user's configuration folder.
    QApplication::setOrganizationName(QStringLiteral("expcalc"));
    QApplication::setApplicationVersion(QStringLiteral(EXPCALC_VERSION));
    // Before anything reads the settings: a file there that cannot be read
    // safely must neither hold up the start nor be replaced.
    GuardSettingsFiles(stderr);
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    // The bundled copy of the installed icon: asking the icon theme first
    // would read every theme's index files before the window could show,
    // a third of the start-up's work, to find the same picture. It is
    // decoded when the platform first asks for it.
    QApplication::setWindowIcon(BundledPngIcon(QStringLiteral(":/icons/io.github.expcalc.ExpCalc.png")));
}

std::unique_ptr<TMainWindow> CreateMainWindow(const QString& dataFolder) {
    return std::make_unique<TMainWindow>(dataFolder);
}

}  // namespace expcalc
