#include "application.h"

#include <QApplication>
#include <QIcon>

#include "main_window.h"

namespace expcalc {

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // Settings (the last session, recent plans) live in expcalc/expcalc.conf
    // of the user's configuration folder.
    QApplication::setOrganizationName(QStringLiteral("expcalc"));
    QApplication::setApplicationVersion(QStringLiteral(EXPCALC_VERSION));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    // The installed icon follows the desktop's icon theme; the bundled copy
    // serves a program that runs uninstalled or whose theme lacks it.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.expcalc.ExpCalc"),
                                                 QIcon(QStringLiteral(":/icons/io.github.expcalc.ExpCalc.png"))));
}

std::unique_ptr<TMainWindow> CreateMainWindow() {
    return std::make_unique<TMainWindow>();
}

}  // namespace expcalc
