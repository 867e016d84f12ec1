#pragma once
// Conveniences of a desktop program on top of the calculator window:
// copying the whole chart, copying a plan summary, and a tooltip with the
// cost of raising each attribute further.

namespace expcalc {

class TTExpCalcForm;

// Call once, after the form is created (its data loaded) and before it is
// shown.
void AttachDesktopExtras(TTExpCalcForm& form);

}  // namespace expcalc
