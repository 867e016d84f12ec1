#include "data_watcher.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "game_data_loader.h"

namespace expcalc {

namespace {

// Enough of a data file to tell one save from the next; size and time
// stand for anything beyond it.
constexpr qint64 kHashedBytes = qint64{64} << 20;

QStringList DataFilePaths(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(QString::fromLatin1(kRaceFileName)), dir.filePath(QString::fromLatin1(kClassFileName))};
}

// What a file holds now, as far as a change goes. Only regular files are
// read: opening a pipe of that name would wait for a writer.
QByteArray FileFingerprint(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QByteArrayLiteral("none;");
    }
    QByteArray print =
        QByteArray::number(info.size()) + ',' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ',';
    QFile file(path);
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (qint64 hashed = 0; hashed < kHashedBytes;) {
            const QByteArray chunk = file.read(qint64{1} << 20);
            if (chunk.isEmpty()) {
                break;
            }
            hash.addData(chunk);
            hashed += chunk.size();
        }
        print += hash.result().toHex();
    }
    return print + ';';
}

}  // namespace

TDataWatcher::TDataWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &TDataWatcher::Settled);
    // Every change starts the wait again: a save in progress is read only
    // when it is over.
    const auto changed = [this] {
        WatchPaths();
        settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
}

void TDataWatcher::Watch(const QString& folder) {
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    settle_->stop();
    folder_ = folder;
    WatchPaths();
    MarkSeen();
}

void TDataWatcher::MarkSeen() {
    seen_ = Fingerprint();
}

void TDataWatcher::WatchPaths() {
    if (folder_.isEmpty()) {
        return;
    }
    const QStringList watched = watcher_->files() + watcher_->directories();
    for (const QString& path : QStringList{folder_} + DataFilePaths(folder_)) {
        if (!watched.contains(path) && QFileInfo::exists(path)) {
            watcher_->addPath(path);
        }
    }
}

void TDataWatcher::Settled() {
    // Not while a dialog or message box waits for the user: whatever opened
    // it has not finished yet. The files are looked at again shortly.
    if (QApplication::activeModalWidget() != nullptr) {
        settle_->start();
        return;
    }
    WatchPaths();
    const QByteArray now = Fingerprint();
    if (now == seen_) {
        return;  // nothing that matters changed, or the change was read already
    }
    seen_ = now;
    emit filesChanged();
}

QByteArray TDataWatcher::Fingerprint() const {
    QByteArray print;
    for (const QString& path : DataFilePaths(folder_)) {
        print += FileFingerprint(path);
    }
    return print;
}

}  // namespace expcalc
