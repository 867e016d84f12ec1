#pragma once
// Conveniences of a desktop program around the calculator window: copying
// the whole chart, copying a plan summary, and a hint with the cost of
// raising each attribute further.

namespace expcalc {

class TPlanView;

// Call once, after the window is created (its data loaded) and before it is
// shown.
void AttachDesktopExtras(TPlanView& view);

}  // namespace expcalc
