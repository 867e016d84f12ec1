// The calculator as its program starts it, timed until shown and idle.
#include <QDir>

#include "app/main_window.h"
#include "application.h"
#include "run_until_idle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    expcalc::PrepareApplication();
    // Started in the data folder, as a user starts it.
    const auto form = expcalc::CreateMainWindow(QDir::currentPath());
    return runUntilIdle(app, *form);
}
