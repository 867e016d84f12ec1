#pragma once
// Edit > Settings: the default data folder and whether the last session
// opens at start.

#include <QDialog>

#include "app/window_memory.h"

class QCheckBox;
class QLineEdit;

namespace expcalc {

class TSettingsDialog : public QDialog {
    Q_OBJECT

public:
    TSettingsDialog(const TPreferences& preferences, QWidget* parent);

    // The choices as the dialog shows them now.
    TPreferences Preferences() const;

private:
    QLineEdit* dataFolder_;
    QCheckBox* reopen_;
};

}  // namespace expcalc
