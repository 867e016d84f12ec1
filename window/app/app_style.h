#pragma once
// The style of the application's windows.

namespace expcalc {

// Puts the style the platform (or the user's -style option) chose under a
// thin proxy that answers exactly as it does, except that the pictures it
// reads from image files are made when first drawn: the menu bar's overflow
// button, made hidden with every menu bar, would otherwise have its picture
// read before the first frame, asking every image plugin on the way, and a
// line edit's clear button, shown only once there is text to clear, would
// have the icon theme searched as the field is made; and
// that the lists marked to drop down short do so. Call once, before the
// first window is made.
void InstallApplicationStyle();

}  // namespace expcalc
