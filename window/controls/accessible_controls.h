#pragma once
// What assistive tools see of the window's own controls: the up-downs are
// spin buttons with a value, range and step that the tools can read and
// set, figure labels are read with their captions, and an attribute's
// Current value is one run of text.

namespace expcalc {

// Registers the interfaces with Qt's accessibility; once is enough, later
// calls do nothing.
void InstallAccessibleControls();

}  // namespace expcalc
