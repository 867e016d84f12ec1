#pragma once
// Icons whose pictures are made when a picture is first asked for rather
// than when the icon is made.

#include <QIcon>
#include <QString>
#include <functional>

namespace expcalc {

// An icon that calls `make` the first time a picture, size or list of sizes
// of it is asked for, and answers from what that returned from then on. It
// never counts as null, so `make` must return an icon with a picture.
QIcon DeferredIcon(std::function<QIcon()> make);

// An icon from a PNG bundled with the program. Making a QIcon from a file
// name reads the file at once, after asking every image plugin whether it
// knows the format: a few million instructions before the first frame, also
// on platforms that never show a window icon. This one reads the PNG with
// libpng, only when a picture of it is needed; a file that is no PNG gives
// no picture.
QIcon BundledPngIcon(const QString& path);

}  // namespace expcalc
