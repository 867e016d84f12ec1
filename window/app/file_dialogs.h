#pragma once
// The save and open dialogs of plans and exports: where they start, the
// name they suggest, and the extension a name without one gets.

#include <QString>

class QWidget;

namespace expcalc {

// The folder the dialogs start in: that of the last plan saved or opened,
// else the user's documents folder (else the home folder). Never a folder
// the user cannot write, such as the data folder of an installed program.
QString DialogFolder(const QString& lastPlan);

// "Race - Class" made safe as a file name; `fallback` when empty.
QString FileNameOf(const QString& text, const QString& fallback);

// A save dialog starting at `folder`/`name`; a name typed without an
// extension gets `suffix` (so that the open dialog's filter shows the file
// and the desktop knows its type). Empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter, const QString& suffix);
// The same, telling which of the filter's choices the user took.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter, const QString& suffix, QString* chosenFilter);

// An open dialog starting at `folder`. Empty when cancelled.
QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

}  // namespace expcalc
