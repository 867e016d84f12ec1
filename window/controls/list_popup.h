#pragma once
// Drop-down lists that honour their number of visible items.

class QComboBox;

namespace expcalc {

// Styles that open a non-editable list as a popup over the control (Fusion,
// the default here) ignore maxVisibleItems and let a long list fill the
// screen. This makes `list` drop down below itself showing at most
// maxVisibleItems items, drawn in the application's style otherwise.
void KeepDropDownShort(QComboBox* list);

}  // namespace expcalc
