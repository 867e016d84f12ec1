// The calculator as its program starts it, timed until shown and idle.
#include "Unit1.h"
#include "desktop_extras.h"
#include "run_until_idle.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.expcalc.ExpCalc"));
    expcalc::TTExpCalcForm form;
    expcalc::AttachDesktopExtras(form);
    return runUntilIdle(app, form);
}
