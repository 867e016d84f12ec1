#pragma once
// Everything the program keeps between runs, read and written in one place:
// the recent plans and data folders, the last session and the comparison's
// pinned plans, in one file of the user's: a JSON text,
//
//   { "format": "expcalc-settings", "version": 1,
//     "values": { "plans/recent": [ "/home/me/a.expplan" ], ... } }
//
// Earlier versions kept the same file as INI text; such a file is read as
// it is (app/ini_settings.h), and the first change writes it anew as JSON.
// Each look parses the bytes it read; nothing is written anywhere else.
//
// The file is the user's, but anything can stand at its path: a named pipe
// would hold the start-up forever inside a settings reader, a link to a
// device would be replaced by a regular file on save (as root, the device
// node itself), and a huge hand-written file would be read and parsed
// whole. So the file is read once per look, without blocking and bounded;
// one that is no regular file of a sane size is left alone for the rest of
// the run, with a warning, and what this run keeps stays in memory.
//
// Two windows (two processes) may change the file at the same moment:
// each change re-reads the file under a lock file beside it, applies itself
// to what it found and writes the whole file atomically, so neither change
// is lost.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace expcalc {

// The plan on show when a window last closed, as a plan file's text, and
// the plan file it came from (empty for a plan never saved).
struct TLastSession {
    QString PlanText;
    QString PlanPath;
};

// What the settings hold, each list no longer than the program writes it.
struct TStoredSettings {
    QStringList RecentPlans;
    QStringList RecentFolders;
    std::optional<TLastSession> LastSession;
    QStringList PinnedPlans;  // plan file texts, first pin first
};

class TAppSettings {
public:
    // No settings file this program writes comes near this.
    static constexpr qint64 kFileSizeLimit = qint64{256} << 10;
    // The longest list of recent plans or folders the program keeps.
    static constexpr qsizetype kRecentMax = 8;

    // The settings kept in the file at `filePath`; an empty path keeps
    // them in memory for the life of this object only. Nothing is read
    // until asked for. Warnings (a file left alone, a write that failed) go
    // to `warnings`, each kind once.
    explicit TAppSettings(QString filePath, std::FILE* warnings = stderr);
    ~TAppSettings();
    TAppSettings(const TAppSettings&) = delete;
    TAppSettings& operator=(const TAppSettings&) = delete;

    // The user's settings file: <configuration folder>/<organisation>/
    // <application>.conf, where the program always kept them.
    static QString UserFilePath();

    QString FilePath() const { return filePath_; }
    // Whether the file at the path was found unfit and is left alone.
    bool IsFileIgnored() const { return ignored_; }

    // What the file holds now (another window may have changed it).
    TStoredSettings Read();

    // Each change is merged into what the file holds at that moment. A
    // change that would make the file larger than a settings file may be
    // (so that it could not be read back) is not made: the file stays as
    // it was, and the change says why (the pins to their caller, the
    // others through the warnings).
    void AddRecentPlan(const QString& path);
    void RemoveRecentPlan(const QString& path);
    void ClearRecentPlans();
    void AddRecentFolder(const QString& folder);
    void KeepLastSession(const TLastSession& session);
    // Why the pins were not kept; empty when they were.
    QString KeepPinnedPlans(const QStringList& planTexts);

    // A value the windows keep for themselves (window_memory.h), by key;
    // an invalid QVariant when there is none.
    QVariant Value(const QString& key);
    void KeepValue(const QString& key, const QVariant& value);

    // Why the file at `path` must not be read, or an empty text when it
    // may: a missing file, or a regular file of at most the size limit.
    // Looks at what the path names once, without blocking.
    static QString FileProblem(const QString& path);

private:
    // The bytes the settings hold now: the file's, or this run's own once
    // the file is left alone.
    QByteArray CurrentBytes();
    // Every value the settings hold now, by key ("plans/recent").
    QVariantMap CurrentValues();
    // Re-reads, applies `change` and writes back, under the lock file.
    // Returns `tooLarge` when the result would pass the size limit (and
    // nothing is written), otherwise an empty text.
    QString Change(const std::function<void(QVariantMap&)>& change, const QString& tooLarge);
    void Warn(const QString& text, bool& once);
    // A change refused for its size, said once a run.
    void WarnTooLarge(const QString& problem);

    QString filePath_;
    std::FILE* warnings_;
    QByteArray memory_;  // the settings while no file is used
    bool ignored_ = false;
    bool warnedIgnored_ = false;
    bool warnedWrite_ = false;
    bool warnedLock_ = false;
    bool warnedSize_ = false;
};

}  // namespace expcalc
