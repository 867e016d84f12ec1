// Baseline for the startup benchmark: an empty window of the calculator's size.
#include "run_until_idle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Experience Calculator"));
    window.resize(592, 392);  // the calculator's client size
    return runUntilIdle(app, window);
}
