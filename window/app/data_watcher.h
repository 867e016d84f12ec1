#pragma once
// Tells when the data files of a folder have changed on disk and then been
// left alone for a moment, as after an editor's save, so that they are read
// once they are whole and once per change.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>

class QFileSystemWatcher;
class QTimer;

namespace expcalc {

class TDataWatcher : public QObject {
    Q_OBJECT

public:
    // How long the files must stay unchanged before they count as saved.
    static constexpr int kSettleMs = 400;

    explicit TDataWatcher(QObject* parent = nullptr);

    // Watches tarnrace.xml and tarnclass.xml of `folder` from now on, the
    // files as `seen` (TDataFolder::Marks of their last load) counting as
    // seen. With `lookNow` they are looked at once the watch is set, for
    // a change made between that load and now (while a message waited);
    // otherwise only a change from now on is told.
    void Watch(const QString& folder, const std::string& seen, bool lookNow = false);

signals:
    // The files differ from what was last seen and have settled, and no
    // dialog waits for the user.
    void filesChanged();

private:
    // Editors save by writing a new file and renaming it over the old one,
    // which ends the watch on the old file; tools such as version control
    // remove the whole folder and create it again, or rename a new folder
    // over it. So the folder, its files and the folder that holds it are
    // watched, and after any change watched anew by their names, which
    // follows them to whatever now bears those names.
    void WatchPaths();
    void Settled();

    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QString folder_;
    QByteArray folderIdentity_;  // of the folder watched now
    std::string seen_;
};

}  // namespace expcalc
