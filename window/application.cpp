#include "application.h"

#include <QApplication>

#include "Unit1.h"
#include "desktop_extras.h"

namespace expcalc {

void SetApplicationIdentity() {
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
}

std::unique_ptr<TTExpCalcForm> CreateMainWindow() {
    auto form = std::make_unique<TTExpCalcForm>();
    AttachDesktopExtras(form->PlanView());
    return form;
}

}  // namespace expcalc
