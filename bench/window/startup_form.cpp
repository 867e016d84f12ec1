// The calculator as its program starts it, timed until shown and idle.
#include "application.h"
#include "app/main_window.h"
#include "run_until_idle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    expcalc::SetApplicationIdentity();
    const auto form = expcalc::CreateMainWindow();
    return runUntilIdle(app, *form);
}
