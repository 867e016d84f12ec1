#pragma once
// Conveniences of a desktop program around the calculator window: copying
// the whole chart, copying a plan summary, and a hint with the cost of
// raising each attribute further.

class QAction;

namespace expcalc {

class TPlanView;

// The commands the extras add, for menus that offer them too.
struct TDesktopExtras {
    QAction* CopyWholeChart = nullptr;
    QAction* CopySummary = nullptr;
};

// Call once, after the window is created (its data loaded) and before it is
// shown.
TDesktopExtras AttachDesktopExtras(TPlanView& view);

}  // namespace expcalc
