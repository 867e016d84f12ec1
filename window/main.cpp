// The calculator: one window, run until it is closed.

#include <QApplication>

#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("expcalc"));
    // The caption of the error message boxes.
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    expcalc::TTExpCalcForm TExpCalcForm;
    TExpCalcForm.show();
    return QApplication::exec();
}
