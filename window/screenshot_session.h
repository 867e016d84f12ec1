#pragma once
// What every screenshot tool does around its own steps: the application on
// settings of its own (never the user's), its arguments checked, the
// program's window opened on the data files of the current directory, and
// a widget drawn once per tab into the PNG files named on the command line.

#include <QApplication>
#include <QStringList>
#include <memory>

#include "app/main_window.h"

class QTabWidget;

namespace expcalc {

class TScreenshotSession {
public:
    // `pictures` names the PNG files the tool writes, for its usage line,
    // e.g. "<cp-page.png> <info-page.png>".
    TScreenshotSession(int& argc, char** argv, const char* pictures);

    // False when the arguments were wrong (the usage line is printed).
    bool Started() const { return window_ != nullptr; }
    TMainWindow& Window() { return *window_; }

    // Shows each tab of `tabs` in turn and saves `widget` as drawn into the
    // next picture's file; false (and a line on the error output) when a
    // file cannot be written.
    bool SaveTabs(QWidget& widget, QTabWidget& tabs);

    // The tool's exit status: 0 unless the window reported a fault.
    int ExitCode() const { return faults_ == 0 ? 0 : 1; }

private:
    QApplication application_;
    QStringList files_;
    int faults_ = 0;
    std::unique_ptr<TMainWindow> window_;
};

}  // namespace expcalc
