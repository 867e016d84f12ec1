#pragma once
// The calculator window on a set of data files with the desktop extras
// attached, and the few user actions the tests need.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "Unit1.h"

// Failed comparisons of texts print the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class QAction;

namespace expcalc::test {

// The window on a copy of the data files of `folder` (a fixture name or an
// absolute path), in a temporary folder that is the current directory while
// the window is created. Faults the window reports are collected.
class TExtrasHarness {
public:
    explicit TExtrasHarness(const QString& folder);
    ~TExtrasHarness();
    TExtrasHarness(const TExtrasHarness&) = delete;
    TExtrasHarness& operator=(const TExtrasHarness&) = delete;

    TTExpCalcForm& Form() { return *form_; }
    const QStringList& Errors() const { return errors_; }
    QAction* Action(const QString& objectName) const;

    void ChooseRace(int index);
    void ChooseClass(int index);
    void ClickLevel(int level);
    // Replaces the text of the row's Current edit by typing `digits`.
    void TypeInto(int row, const QString& digits);
    // The Up or Down arrow key in the row's Current edit.
    void Step(int row, bool up);
    QLineEdit* Current(int row) const;

private:
    QTemporaryDir dir_;
    QString previousDir_;
    QStringList errors_;
    std::unique_ptr<TTExpCalcForm> form_;
};

// Clipboard text, and a marker put there to see whether a command wrote.
QString ClipboardText();
void SetClipboardMarker();
inline const QString kClipboardMarker = QStringLiteral("(clipboard untouched)");

}  // namespace expcalc::test
