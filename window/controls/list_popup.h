#pragma once
// Drop-down lists that honour their number of visible items.

#include <initializer_list>

class QComboBox;
class QObject;

namespace expcalc {

// Styles that open a non-editable list as a popup over the control (Fusion,
// the default here) ignore maxVisibleItems and let a long list fill the
// screen. This makes each of `lists` drop down below itself showing at most
// maxVisibleItems items, drawn in the application's style otherwise. The
// lists share one style object, which lives as long as `owner`.
void KeepDropDownShort(std::initializer_list<QComboBox*> lists, QObject* owner);

}  // namespace expcalc
