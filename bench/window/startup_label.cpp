// Baseline for the startup benchmark: a window of the calculator's size
// holding one label, the least a window that shows text must do (font
// database, shaping, glyphs).
#include <QLabel>

#include "run_until_idle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Experience Calculator"));
    window.resize(592, 392);  // the calculator's client size
    auto* label = new QLabel(QStringLiteral("Experience Calculator"), &window);
    label->move(8, 8);
    return runUntilIdle(app, window);
}
