#include "application.h"

#include <QApplication>
#include <QIcon>

#include "Unit1.h"
#include "desktop_extras.h"

namespace expcalc {

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    // The installed icon follows the desktop's icon theme; the bundled copy
    // serves a program that runs uninstalled or whose theme lacks it.
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("io.github.expcalc.ExpCalc"),
        QIcon(QStringLiteral(":/icons/io.github.expcalc.ExpCalc.png"))));
}

std::unique_ptr<TTExpCalcForm> CreateMainWindow() {
    auto form = std::make_unique<TTExpCalcForm>();
    AttachDesktopExtras(*form);
    return form;
}

}  // namespace expcalc
