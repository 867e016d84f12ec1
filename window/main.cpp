// The calculator: one window, run until it is closed.

#include <QApplication>

#include "Unit1.h"
#include "desktop_extras.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Lets desktop shells match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    expcalc::TTExpCalcForm TExpCalcForm;
    expcalc::AttachDesktopExtras(TExpCalcForm);
    TExpCalcForm.show();
    return QApplication::exec();
}
