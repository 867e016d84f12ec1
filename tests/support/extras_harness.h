#pragma once
// The calculator window of the window tests' harness, with the desktop
// extras attached, and what the tests of the extras need besides.

#include <QString>
#include <ostream>

#include "support/form_harness.h"

class QAction;

// Failed comparisons of texts print the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace expcalc::test {

class TExtrasHarness : public TFormHarness {
public:
    // `folder`: a fixture of the extras' tests, or an absolute path.
    explicit TExtrasHarness(const QString& folder);

    QAction* Action(const QString& objectName);
    // The Up or Down arrow key in the row's Current edit.
    void Step(int row, bool up);
};

// Clipboard text, and a marker put there to see whether a command wrote.
QString ClipboardText();
void SetClipboardMarker();
inline const QString kClipboardMarker = QStringLiteral("(clipboard untouched)");

}  // namespace expcalc::test
