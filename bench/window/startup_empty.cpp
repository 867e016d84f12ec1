// Baseline for the startup benchmark: an empty window of the calculator's size.
#include "run_until_idle.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Experience Calculator"));
    window.resize(600, 426);
    return runUntilIdle(app, window);
}
