// The calculator: one window, run until it is closed.

#include <QApplication>

#include "application.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    expcalc::SetApplicationIdentity();
    const auto TExpCalcForm = expcalc::CreateMainWindow();
    TExpCalcForm->show();
    return QApplication::exec();
}
