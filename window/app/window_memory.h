#pragma once
// What the program remembers between runs besides plans and folders: where
// its windows stood and how large they were, the folder each kind of file
// dialog was last in, and the user's preferences of the Settings dialog.

#include <QString>

class QWidget;

namespace expcalc {

class TAppSettings;

// The windows and dialogs that remember, each under its own key.
inline constexpr const char* kMainWindowKey = "main";
inline constexpr const char* kCompareWindowKey = "compare";
inline constexpr const char* kExportDialogKey = "export";

// Puts `window` where it last stood, as large as it last was, when the
// settings remember it and it still fits a screen; otherwise leaves it.
// True when it was moved.
bool RestoreGeometry(QWidget& window, TAppSettings& settings, const char* key);
void KeepGeometry(const QWidget& window, TAppSettings& settings, const char* key);
// RestoreGeometry now, and KeepGeometry each time the user closes `window`
// (a window that is only hidden or destroyed keeps nothing: the settings
// may be gone by then). `settings` outlive the window's close events.
void RememberGeometry(QWidget& window, TAppSettings& settings, const char* key);

// The folder a file dialog of `key` was last in; empty when none or when it
// is gone.
QString LastDialogFolder(TAppSettings& settings, const char* key);
void KeepDialogFolder(TAppSettings& settings, const char* key, const QString& chosenFile);

// The Settings dialog's choices. Both off by default, so that the program
// starts as it always did: on the data of the folder it is started in, at
// level 1 of the first race and class.
struct TPreferences {
    // Read at start when the folder started in has no data files.
    QString DefaultDataFolder;
    // The plan on show when the window last closed is put on show at start.
    bool ReopenLastSession = false;

    bool operator==(const TPreferences&) const = default;
};

TPreferences ReadPreferences(TAppSettings& settings);
void KeepPreferences(TAppSettings& settings, const TPreferences& preferences);

// The data folder a start in `started` reads: `started`, unless it holds no
// race file and a default data folder that does is set.
QString StartDataFolder(const QString& started, const TPreferences& preferences);

}  // namespace expcalc
