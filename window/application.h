#pragma once
// What the program does before its window exists and how it makes the
// window, shared by the program and its startup benchmark so that both
// start the calculator the same way.

#include <QString>
#include <memory>

#include "error_report.h"

namespace expcalc {

class TMainWindow;

// The program's identity: its name (which names its settings file), its
// version, the caption of error boxes and the launcher id. The tests take
// it from here too.
void NameApplication();

// Names the application and gives its windows their icon and style.
void PrepareApplication();

// The calculator's window with its menus and everything attached, on the
// data files of `dataFolder`, keeping its settings in the user's settings
// file. When `mayUseDefault` and `dataFolder` holds no data files, the
// default data folder of the user's Settings is read instead.
std::unique_ptr<TMainWindow> CreateMainWindow(const QString& dataFolder, bool mayUseDefault = false,
                                              TErrorReporter reportError = ShowErrorBox);

}  // namespace expcalc
