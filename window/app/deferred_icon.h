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

}  // namespace expcalc
