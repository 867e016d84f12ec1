#pragma once
// What assistive tools see of the window's own controls: the up-downs are
// spin buttons with a value, range and step that the tools can read and
// set, and figure labels are read with their captions.

namespace expcalc {

// Registers the interfaces with Qt's accessibility; once is enough, later
// calls do nothing.
void InstallAccessibleControls();

}  // namespace expcalc
