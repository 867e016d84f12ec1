#include "data_watcher.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <filesystem>

#include "file_bytes.h"
#include "game_data_loader.h"

namespace expcalc {

namespace {

// A data file is read whole up to the size the loader takes; size and time
// stand for a larger one.
constexpr std::size_t kHashedBytes = kDataFileSizeLimit;

QStringList DataFilePaths(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(QString::fromLatin1(kRaceFileName)), dir.filePath(QString::fromLatin1(kClassFileName))};
}

// What a file holds now, as far as a change goes. The file is opened once,
// without blocking, and read only when it is a regular file: a pipe swapped
// in under its name must not freeze the window.
QByteArray FileFingerprint(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QByteArrayLiteral("none;");
    }
    QByteArray print =
        QByteArray::number(info.size()) + ',' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ',';
    try {
        const std::string bytes =
            ReadRegularFile(std::filesystem::path(QFile::encodeName(path).toStdString()), kHashedBytes);
        print += QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                          QCryptographicHash::Sha1)
                     .toHex();
    } catch (const FileReadError& error) {
        // Size and time stand for a larger file; anything else unreadable
        // is told apart by its reason.
        if (!error.IsTooLarge) {
            print += error.what();
        }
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
