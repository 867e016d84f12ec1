// The calculator as its program starts it, timed until shown and idle.
#include "Unit1.h"
#include "run_until_idle.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    expcalc::TTExpCalcForm form;
    return runUntilIdle(app, form);
}
