#pragma once
// The program's window icon.

#include <QIcon>

namespace expcalc {

// The installed icon's picture, built into the program as pixels. Asking
// the icon theme would read every theme's index files before the window
// could show, and reading the PNG would ask every image plugin and decode
// it, to find the same picture; this one is made from the pixels when the
// platform first asks for it (on X, before the window shows).
QIcon ProgramIcon();

}  // namespace expcalc
