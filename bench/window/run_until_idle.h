#pragma once
// Shows a top-level widget, waits until the platform has exposed it and the
// event loop has nothing left to do, then ends the process at once. All the
// startup probes use it so that they measure the same thing: the work up to
// the first idle moment, without the teardown that a user never waits for.

#include <unistd.h>
#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Microseconds since the moment the launching script wrote into
// EXPCALC_BENCH_T0 (nanoseconds of the real-time clock), or -1 without it.
inline long long microsecondsSinceLaunch() {
    const char* start = std::getenv("EXPCALC_BENCH_T0");
    if (start == nullptr) {
        return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return (nowNs - std::atoll(start)) / 1000;
}

inline int runUntilIdle(QApplication& app, QWidget& window) {
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        app.processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.processEvents(QEventLoop::AllEvents);
    app.sendPostedEvents();
    app.processEvents(QEventLoop::AllEvents);
    // Idle: report and leave without destroying anything, so that neither
    // the clock nor an instruction count takes in the teardown.
    if (const long long us = microsecondsSinceLaunch(); us >= 0) {
        std::printf("%lld\n", us);
    }
    std::fflush(stdout);
    _exit(0);
}
