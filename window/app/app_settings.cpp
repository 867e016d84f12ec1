#include "app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

#include <sys/stat.h>

#include "app/compare_host.h"
#include "app/ini_settings.h"
#include "data/file_bytes.h"
#include "data/safe_file_write.h"

namespace expcalc {

namespace {

const QString kRecentKey = QStringLiteral("plans/recent");
const QString kSessionKey = QStringLiteral("plans/lastSession");
const QString kSessionPathKey = QStringLiteral("plans/lastSessionFile");
const QString kRecentFoldersKey = QStringLiteral("data/recentFolders");
const QString kPinsKey = QStringLiteral("compare/pinnedPlans");

// A change takes milliseconds; a lock older than this was left by a
// process that stopped (or hangs) and is taken over.
constexpr int kStaleLockMs = 5000;
// How long a change waits for another window's change to finish.
constexpr int kLockWaitMs = 2000;
// What QLockFile itself writes is a few short lines; it reads what it
// finds there, so anything else is not taken for a lock file.
constexpr qint64 kLockFileSizeLimit = 4096;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList Capped(const QVariant& value, qsizetype most) {
    QStringList list = value.toStringList();
    if (list.size() > most) {
        list.resize(most);
    }
    return list;
}

// The list with `entry` first, once, no longer than the program keeps it.
QStringList WithFirst(QStringList list, const QString& entry) {
    list.removeAll(entry);
    list.prepend(entry);
    if (list.size() > TAppSettings::kRecentMax) {
        list.resize(TAppSettings::kRecentMax);
    }
    return list;
}

// Why a lock file cannot be used: QLockFile reads whatever stands at its
// path, and a named pipe there would hold it forever.
QString LockFileProblem(const QString& lockPath) {
    struct stat info {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &info) != 0) {
        return {};  // none yet: QLockFile makes it
    }
    if (!S_ISREG(info.st_mode)) {
        return lockPath + QStringLiteral(": not a lock file");
    }
    if (info.st_size > kLockFileSizeLimit) {
        return lockPath + QStringLiteral(": too large for a lock file");
    }
    return {};
}

// "<whole path>: <reason>" for a settings file that is not read.
QString ProblemText(const QString& path, const TFileReadError& fault) {
    std::string reason = fault.what();
    if (fault.IsTooLarge) {
        reason = "File too large: " + (fault.FileSize != 0 ? std::to_string(fault.FileSize) + " bytes, " : "") +
                 "more than the " + std::to_string(TAppSettings::kFileSizeLimit) + " bytes a settings file may hold";
    }
    return QString::fromStdString(FileReasonLine(LocalPath(path), reason));
}

// What the settings file says of itself, so that no other JSON text is
// taken for settings.
const QString kFormatName = QStringLiteral("expcalc-settings");
constexpr int kFormatVersion = 1;
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kValuesKey = QStringLiteral("values");
// Bytes (a window's geometry) are kept as {"bytes": "<base64>"}.
const QString kBytesKey = QStringLiteral("bytes");

QJsonValue ToJson(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QByteArray:
            return QJsonObject{{kBytesKey, QString::fromLatin1(value.toByteArray().toBase64())}};
        case QMetaType::QStringList: return QJsonArray::fromStringList(value.toStringList());
        default: return QJsonValue::fromVariant(value);
    }
}

QVariant FromJson(const QJsonValue& json) {
    if (json.isObject() && json.toObject().value(kBytesKey).isString()) {
        return QByteArray::fromBase64(json.toObject().value(kBytesKey).toString().toLatin1());
    }
    if (json.isArray()) {
        const QJsonArray array = json.toArray();
        const bool texts = std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return v.isString(); });
        return texts ? QVariant(array.toVariantList()).toStringList() : QVariant(array.toVariantList());
    }
    return json.toVariant();
}

// The values `bytes` hold: this version's JSON text, or an earlier
// version's INI text. JSON of any other kind holds none of ours.
QVariantMap ParseSettings(const QByteArray& bytes) {
    QJsonParseError fault{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &fault);
    if (fault.error != QJsonParseError::NoError || !document.isObject()) {
        return ParseIniSettings(bytes);
    }
    const QJsonObject top = document.object();
    QVariantMap values;
    if (top.value(kFormatKey).toString() != kFormatName) {
        return values;
    }
    const QJsonObject stored = top.value(kValuesKey).toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        values.insert(it.key(), FromJson(it.value()));
    }
    return values;
}

QByteArray SettingsText(const QVariantMap& values) {
    QJsonObject stored;
    for (auto it = values.begin(); it != values.end(); ++it) {
        stored.insert(it.key(), ToJson(it.value()));
    }
    const QJsonObject top{{kFormatKey, kFormatName}, {kVersionKey, kFormatVersion}, {kValuesKey, stored}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

}  // namespace

TAppSettings::TAppSettings(QString filePath, std::FILE* warnings)
    : filePath_(std::move(filePath)), warnings_(warnings) {}

TAppSettings::~TAppSettings() = default;

QString TAppSettings::UserFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString TAppSettings::FileProblem(const QString& path) {
    try {
        // Read as the data files are: opened once without blocking, looked
        // at before a byte is read, never beyond the limit.
        ReadRegularFile(LocalPath(path), static_cast<std::size_t>(kFileSizeLimit));
        return {};
    } catch (const TFileReadError& fault) {
        return fault.Error == ENOENT ? QString() : ProblemText(path, fault);
    } catch (const std::bad_alloc&) {
        return path + QStringLiteral(": Not enough memory to read it");
    }
}

QByteArray TAppSettings::CurrentBytes() {
    if (filePath_.isEmpty() || ignored_) {
        return memory_;
    }
    QString problem;
    try {
        const std::string bytes = ReadRegularFile(LocalPath(filePath_), static_cast<std::size_t>(kFileSizeLimit));
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const TFileReadError& fault) {
        if (fault.Error == ENOENT) {
            return {};  // none yet: the first change makes it
        }
        problem = ProblemText(filePath_, fault);
    } catch (const std::bad_alloc&) {
        problem = filePath_ + QStringLiteral(": Not enough memory to read it");
    }
    // Left alone from now on: neither read again nor replaced.
    ignored_ = true;
    memory_.clear();
    Warn(QStringLiteral("the settings file is left alone and this run's settings are not kept: ") + problem,
         warnedIgnored_);
    return memory_;
}

QVariantMap TAppSettings::CurrentValues() {
    return ParseSettings(CurrentBytes());
}

TStoredSettings TAppSettings::Read() {
    TStoredSettings values;
    const QVariantMap settings = CurrentValues();
    values.RecentPlans = Capped(settings.value(kRecentKey), kRecentMax);
    values.RecentFolders = Capped(settings.value(kRecentFoldersKey), kRecentMax);
    if (settings.contains(kSessionKey)) {
        values.LastSession =
            TLastSession{settings.value(kSessionKey).toString(), settings.value(kSessionPathKey).toString()};
    }
    values.PinnedPlans = Capped(settings.value(kPinsKey), kMaxPinnedPlans);
    return values;
}

QString TAppSettings::Change(const std::function<void(QVariantMap&)>& change, const QString& tooLarge) {
    const bool toFile = !filePath_.isEmpty() && !ignored_;
    std::unique_ptr<QLockFile> lock;
    if (toFile) {
        QDir().mkpath(QFileInfo(filePath_).absolutePath());
        // The name QSettings gives its own lock of this file, so that an
        // earlier version (which wrote it through QSettings) waits for this
        // change too.
        const QString lockPath = filePath_ + QStringLiteral(".lock");
        if (const QString problem = LockFileProblem(lockPath); !problem.isEmpty()) {
            Warn(QStringLiteral("settings written without a lock: ") + problem, warnedLock_);
        } else {
            lock = std::make_unique<QLockFile>(lockPath);
            lock->setStaleLockTime(kStaleLockMs);
            if (!lock->tryLock(kLockWaitMs)) {
                Warn(QStringLiteral("settings written without a lock: %1 is held").arg(lockPath), warnedLock_);
            }
        }
    }
    // What the file holds now, with another window's latest change in it.
    const QVariantMap before = CurrentValues();
    QVariantMap values = before;
    change(values);
    if (values == before) {
        return {};
    }
    const QByteArray after = SettingsText(values);
    // Never a file the next start would refuse to read: that would strand
    // every other setting with it.
    if (after.size() > kFileSizeLimit) {
        return tooLarge;
    }
    if (!toFile || ignored_) {
        memory_ = after;
        return {};
    }
    try {
        WriteFileSafely(LocalPath(filePath_),
                        std::string_view(after.constData(), static_cast<std::size_t>(after.size())));
    } catch (const TFileWriteError& fault) {
        Warn(QStringLiteral("cannot keep the settings in %1: %2").arg(filePath_, QString::fromUtf8(fault.what())),
             warnedWrite_);
    }
    return {};
}

void TAppSettings::WarnTooLarge(const QString& problem) {
    if (!problem.isEmpty()) {
        Warn(problem, warnedSize_);
    }
}

void TAppSettings::AddRecentPlan(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    WarnTooLarge(
        Change([&](QVariantMap& s) { s.insert(kRecentKey, WithFirst(s.value(kRecentKey).toStringList(), absolute)); },
               QStringLiteral("the recent plans are too large to keep; the list stays as it was")));
}

void TAppSettings::RemoveRecentPlan(const QString& path) {
    Change(
        [&](QVariantMap& s) {
            QStringList list = Capped(s.value(kRecentKey), kRecentMax);
            list.removeAll(path);
            s.insert(kRecentKey, list);
        },
        {});
}

void TAppSettings::ClearRecentPlans() {
    Change([](QVariantMap& s) { s.remove(kRecentKey); }, {});
}

void TAppSettings::AddRecentFolder(const QString& folder) {
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    WarnTooLarge(Change(
        [&](QVariantMap& s) {
            s.insert(kRecentFoldersKey, WithFirst(s.value(kRecentFoldersKey).toStringList(), absolute));
        },
        QStringLiteral("the recent folders are too large to keep; the list stays as it was")));
}

void TAppSettings::KeepLastSession(const TLastSession& session) {
    // Kept without indentation, which would take most of a route's room.
    const QJsonDocument plan = QJsonDocument::fromJson(session.PlanText.toUtf8());
    const QString text = plan.isNull() ? session.PlanText : QString::fromUtf8(plan.toJson(QJsonDocument::Compact));
    WarnTooLarge(Change(
        [&](QVariantMap& s) {
            s.insert(kSessionKey, text);
            s.insert(kSessionPathKey, session.PlanPath);
        },
        QStringLiteral("the last session is too large to keep; the one kept before stays")));
}

QString TAppSettings::KeepPinnedPlans(const QStringList& planTexts) {
    return Change([&](QVariantMap& s) { s.insert(kPinsKey, planTexts.mid(0, kMaxPinnedPlans)); },
                  QStringLiteral("the pinned plans are too large to keep; unpin one"));
}

QVariant TAppSettings::Value(const QString& key) {
    return CurrentValues().value(key);
}

void TAppSettings::KeepValue(const QString& key, const QVariant& value) {
    WarnTooLarge(Change([&](QVariantMap& s) { s.insert(key, value); },
                        QStringLiteral("a remembered window or choice is too large to keep; it stays as it was")));
}

void TAppSettings::Warn(const QString& text, bool& once) {
    if (once || warnings_ == nullptr) {
        return;
    }
    once = true;
    std::fprintf(warnings_, "expcalc: %s\n", text.toLocal8Bit().constData());
    std::fflush(warnings_);
}

}  // namespace expcalc
