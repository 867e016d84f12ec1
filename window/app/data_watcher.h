#pragma once
// Tells when the data files of a folder have changed on disk and then been
// left alone for a moment, as after an editor's save, so that they are read
// once they are whole and once per change.

#include <QByteArray>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace expcalc {

class TDataWatcher : public QObject {
    Q_OBJECT

public:
    // How long the files must stay unchanged before they count as saved.
    static constexpr int kSettleMs = 400;

    explicit TDataWatcher(QObject* parent = nullptr);

    // Watches tarnrace.xml and tarnclass.xml of `folder` from now on; the
    // files as they are now count as seen.
    void Watch(const QString& folder);
    // The files as they are now count as seen (they were just read).
    void MarkSeen();

signals:
    // The files differ from what was last seen and have settled, and no
    // dialog waits for the user.
    void filesChanged();

private:
    // Editors save by writing a new file and renaming it over the old one,
    // which ends the watch on the old file: the new one is watched again.
    // The folder is watched too, for files that appear or are replaced.
    void WatchPaths();
    void Settled();
    QByteArray Fingerprint() const;

    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QString folder_;
    QByteArray seen_;
};

}  // namespace expcalc
