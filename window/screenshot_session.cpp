/*
 * Sets up a screenshot run: test-mode settings are switched on before QApplication is built, and
 * the argument count is checked against the '<' count in the pictures text. The main window then
 * opens on the current directory, and every message it reports is counted as a fault. SaveTabs
 * then consumes the file names in order, one per tab.
 */
#include "screenshot_session.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <QTabWidget>
#include <cstdio>

namespace expcalc {

namespace {

// Before the application exists: the settings' folder is chosen with it.
int& WithTestSettings(int& argc) {
    // Called from the member initializer so it runs before application_ is constructed; returning
    // argc by reference lets it sit in the constructor's argument list.
    QStandardPaths::setTestModeEnabled(true);
    return argc;
}

}  // namespace

TScreenshotSession::TScreenshotSession(int& argc, char** argv, const char* pictures)
    : application_(WithTestSettings(argc), argv) {
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    const QStringList arguments = QApplication::arguments();
    // One file per '<': "<cp-page.png> <info-page.png>" expects 2, so 3 arguments with the program
    // name.
    const auto expected = QString::fromLatin1(pictures).count(QLatin1Char('<'));
    if (arguments.size() != expected + 1) {
        std::fprintf(stderr, "usage: %s %s\n", QFileInfo(arguments.value(0)).fileName().toLocal8Bit().constData(),
                     pictures);
        // window_ stays null here, which is what Started() reports.
        return;
    }
    files_ = arguments.mid(1);
    window_ = std::make_unique<TMainWindow>(QDir::currentPath(), [this](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ++faults_;
    });
    window_->show();
    QApplication::processEvents();
}

bool TScreenshotSession::SaveTabs(QWidget& widget, QTabWidget& tabs) {
    for (int tab = 0; tab < tabs.count(); ++tab) {
        // Stops with success once every named file is written, even if tabs remain.
        if (files_.isEmpty()) {
            return true;
        }
        tabs.setCurrentIndex(tab);
        // Lets the newly shown tab lay out and paint before grab().
        QApplication::processEvents();
        const QString path = files_.takeFirst();
        if (!widget.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return false;
        }
    }
    return true;
}

}  // namespace expcalc
