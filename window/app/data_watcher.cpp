#include "app/data_watcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>

#include "data/data_folder.h"

namespace expcalc {

namespace {

QStringList DataFilePaths(const QString& folder) {
    const std::filesystem::path local(QFile::encodeName(folder).toStdString());
    return {QFile::decodeName(RaceFilePath(local).c_str()), QFile::decodeName(ClassFilePath(local).c_str())};
}

std::string MarksNow(const QString& folder) {
    return DataFolderMarks(std::filesystem::path(QFile::encodeName(folder).toStdString()));
}

// Which folder bears the name now: it may have been removed, created again
// or replaced by another of the same name.
QByteArray FolderIdentity(const QString& folder) {
    struct stat info {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        return QByteArrayLiteral("none");
    }
    return QByteArray::number(static_cast<qulonglong>(info.st_dev)) + ':' +
           QByteArray::number(static_cast<qulonglong>(info.st_ino));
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
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this, changed](const QString& path) {
        // Of the holding folder's changes only those to the data folder
        // itself count; the others (a busy home or temporary folder) would
        // keep the wait from ever ending.
        if (path != folder_ && FolderIdentity(folder_) == folderIdentity_) {
            return;
        }
        changed();
    });
}

void TDataWatcher::Watch(const QString& folder, const std::string& seen, bool lookNow) {
    settle_->stop();
    folder_ = folder;
    WatchPaths();
    seen_ = seen;
    if (lookNow && seen_ != MarksNow(folder_)) {
        settle_->start();
    }
}

void TDataWatcher::WatchPaths() {
    // A watch follows the file or folder it was set on, not its name: one
    // removed, or renamed away, is watched no more, and a new one of the
    // same name is not watched yet. Watched anew by name, every time.
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    folderIdentity_ = FolderIdentity(folder_);
    if (folder_.isEmpty()) {
        return;
    }
    // The folder that holds the data folder tells when the folder itself
    // goes, comes back or is replaced.
    const QString parent = QFileInfo(QDir::cleanPath(folder_)).absolutePath();
    QStringList paths;
    for (const QString& path : QStringList{parent, folder_} + DataFilePaths(folder_)) {
        if (QFileInfo::exists(path) && !paths.contains(path)) {
            paths.append(path);
        }
    }
    if (!paths.isEmpty()) {
        watcher_->addPaths(paths);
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
    const std::string now = MarksNow(folder_);
    if (now == seen_) {
        return;  // nothing that matters changed, or the change was read already
    }
    seen_ = now;
    emit filesChanged();
}

}  // namespace expcalc
