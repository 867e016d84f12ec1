#pragma once
// Shows a top-level widget, waits until the platform has exposed it and the
// event loop has nothing left to do, then returns. Both startup probes use it
// so that they measure the same thing.

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

inline int runUntilIdle(QApplication& app, QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        app.processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.processEvents(QEventLoop::AllEvents);
    app.sendPostedEvents();
    app.processEvents(QEventLoop::AllEvents);
    return 0;
}
