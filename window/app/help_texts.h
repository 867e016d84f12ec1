#pragma once
// The texts of the Help menu.

#include <QString>

namespace expcalc {

// Keys, the clipboard, plan files and the data files, in a few lines.
QString HelpText();
// Name, version and licence.
QString AboutText();

}  // namespace expcalc
