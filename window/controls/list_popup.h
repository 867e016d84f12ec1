#pragma once
// Drop-down lists that honour their number of visible items.

#include <initializer_list>

class QComboBox;
class QObject;

namespace expcalc {

// Styles that open a non-editable list as a popup over the control (Fusion,
// the default here) ignore maxVisibleItems and let a long list fill the
// screen. This makes each of `lists` drop down below itself showing at most
// maxVisibleItems items, drawn in the application's style otherwise.
//
// Each list is marked with kShortDropDownProperty; an application style that
// answers SH_ComboBox_Popup with 0 for marked lists is all they need. Where
// the application's style does not, the lists get one style object of their
// own, which lives as long as `owner` (a style change makes a list build its
// drop-down at once, so the program's own style is the cheaper way).
void KeepDropDownShort(std::initializer_list<QComboBox*> lists, QObject* owner);

// The dynamic property (a bool) that marks a list to drop down short.
inline constexpr char kShortDropDownProperty[] = "expcalcShortDropDown";

}  // namespace expcalc
