/*
 * Stores window geometry, each dialog's last folder and the two preferences in TAppSettings under
 * fixed keys, and picks the data folder used at start. RememberGeometry restores a window once,
 * then installs a filter that saves its geometry at every close. The key is kept as a pointer, so
 * its text must outlive the window.
 */
#include "app/window_memory.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>

#include "app/app_settings.h"
#include "data/data_folder.h"

namespace expcalc {

namespace {

QString GeometryKey(const char* key) {
    // "route" gives "windows/routeGeometry"; FolderKey("route") gives "dialogs/routeFolder".
    return QStringLiteral("windows/%1Geometry").arg(QLatin1String(key));
}

QString FolderKey(const char* key) {
    return QStringLiteral("dialogs/%1Folder").arg(QLatin1String(key));
}

const QString kDefaultDataKey = QStringLiteral("preferences/defaultDataFolder");
const QString kReopenKey = QStringLiteral("preferences/reopenLastSession");

bool HasRaceFile(const QString& folder) {
    return QFileInfo(QString::fromStdString(RaceFilePath(QFile::encodeName(folder).toStdString()).string())).isFile();
}

}  // namespace

bool RestoreGeometry(QWidget& window, TAppSettings& settings, const char* key) {
    const QByteArray saved = settings.Value(GeometryKey(key)).toByteArray();
    if (saved.isEmpty()) {
        return false;
    }
    const QRect before = window.geometry();
    // Saved bytes that Qt rejects leave the window where it was.
    if (!window.restoreGeometry(saved)) {
        window.setGeometry(before);
        return false;
    }
    // A screen unplugged since: the window comes back where it can be seen.
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    // No screen under the restored centre puts back the earlier geometry.
    if (screen == nullptr) {
        window.setGeometry(before);
        return false;
    }
    return true;
}

void KeepGeometry(const QWidget& window, TAppSettings& settings, const char* key) {
    settings.KeepValue(GeometryKey(key), window.saveGeometry());
}

namespace {

// Keeps a window's geometry when it is closed.
class TGeometryKeeper : public QObject {
public:
    // Parented to the window, so it is deleted with it.
    TGeometryKeeper(QWidget& window, TAppSettings& settings, const char* key)
        : QObject(&window), settings_(settings), key_(key) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the close of the watched window counts. Returning false lets the close and every
        // other event go on.
        if (event->type() == QEvent::Close && watched == parent()) {
            KeepGeometry(*static_cast<QWidget*>(watched), settings_, key_);
        }
        return false;
    }

private:
    TAppSettings& settings_;
    const char* key_;
};

}  // namespace

void RememberGeometry(QWidget& window, TAppSettings& settings, const char* key) {
    RestoreGeometry(window, settings, key);
    window.installEventFilter(new TGeometryKeeper(window, settings, key));
}

QString LastDialogFolder(TAppSettings& settings, const char* key) {
    const QString folder = settings.Value(FolderKey(key)).toString();
    // A remembered folder that is no longer a directory gives an empty string.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void KeepDialogFolder(TAppSettings& settings, const char* key, const QString& chosenFile) {
    // The chosen file's folder is kept, not the file.
    settings.KeepValue(FolderKey(key), QFileInfo(chosenFile).absolutePath());
}

TPreferences ReadPreferences(TAppSettings& settings) {
    return {settings.Value(kDefaultDataKey).toString(), settings.Value(kReopenKey).toBool()};
}

void KeepPreferences(TAppSettings& settings, const TPreferences& preferences) {
    settings.KeepValue(kDefaultDataKey, preferences.DefaultDataFolder);
    settings.KeepValue(kReopenKey, preferences.ReopenLastSession);
}

QString StartDataFolder(const QString& started, const TPreferences& preferences) {
    // The start folder wins when no default is set, when it holds a race file itself, or when the
    // default lacks one. Otherwise the default is returned cleaned and absolute.
    if (preferences.DefaultDataFolder.isEmpty() || HasRaceFile(started) ||
        !HasRaceFile(preferences.DefaultDataFolder)) {
        return started;
    }
    return QDir::cleanPath(QDir(preferences.DefaultDataFolder).absolutePath());
}

}  // namespace expcalc
