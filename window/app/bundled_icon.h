#pragma once
// An icon from a PNG bundled with the program, decoded when a picture of it
// is first asked for rather than when it is made.

#include <QIcon>
#include <QString>

namespace expcalc {

// Making a QIcon from a file name reads the file at once, after asking every
// image plugin whether it knows the format: a few million instructions before
// the first frame, also on platforms that never show a window icon. This one
// reads the PNG only when a picture of it is needed.
QIcon BundledPngIcon(const QString& path);

}  // namespace expcalc
