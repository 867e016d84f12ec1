/*
 * Records where a plan's data folder lies and finds it again later. RecordDataFolder stores the
 * folder as an absolute path and, when it is the plan's folder or below it, also relative to the
 * plan file. RecordedDataFolders turns these back into cleaned absolute folders, refusing a
 * relative one that climbs out and a recorded path that is not absolute. SearchPlanData reads each
 * folder in turn and keeps the first whose data resolve the plan, noting why the last one failed.
 * FindPlanData and FindPlanDataIn drop the folder on show before handing the rest to the searcher.
 */
#include "app/plan_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include <sys/stat.h>

#include "data/data_folder.h"
#include "data/display_text.h"
#include "data/file_bytes.h"
#include "rules/plan_resolve.h"

namespace expcalc {

namespace {

// Absolute and without "." or "..": above the root is the root.
QString Cleaned(const QString& folder) {
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // Each leading "/.." left after cleaning is removed: "/../b" becomes "/b", and "/.." becomes
    // empty, which is returned as the root.
    while (clean.startsWith(QLatin1String("/../")) || clean == QLatin1String("/..")) {
        clean.remove(0, 3);
    }
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

// Whether a relative path leads to the folder it starts from or below it.
bool StaysBelow(const QString& relative) {
    const QString clean = QDir::cleanPath(relative);
    // The cleaned path must be non-empty, relative and not begin with "..". "a/../b" cleans to "b"
    // and passes; "a/../../b" cleans to "../b" and fails.
    return !clean.isEmpty() && !QDir::isAbsolutePath(clean) && clean != QLatin1String("..") &&
           !clean.startsWith(QLatin1String("../"));
}

QString Quoted(const std::string& text) {
    return QString::fromStdString(QuotedText(text));
}

// Why `folder` holds no data to look at, as the end of a sentence; empty
// when it is a folder.
QString NoFolderReason(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        // errno is taken at once, before any further call can change it.
        const int error = errno;
        return error == ENOENT ? QStringLiteral("no longer exists")
                               : QStringLiteral("cannot be read: ") + QString::fromStdString(SystemReason(error));
    }
    if (!S_ISDIR(info.st_mode)) {
        // Keeps what follows the first "(" of that text, so its parenthesised part is reused after
        // "is not a folder (".
        return QStringLiteral("is not a folder (") +
               QString::fromStdString(NotRegularFileText(info.st_mode)).section(QLatin1Char('('), 1);
    }
    return {};
}

// The loader's reason line ("<file>: Permission denied") of a fault.
QString FaultReason(const std::string& fault) {
    // The last non-empty line is the reason; an empty fault gives an empty reason.
    const QStringList lines = QString::fromStdString(fault).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back();
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QString DataFolderBelowPlan(const QString& dataFolder, const QString& planPath) {
    const QDir planFolder(QFileInfo(planPath).absolutePath());
    // The rule a plan's relative folder is read by: the plan's folder and below.
    QString relative = QDir::cleanPath(planFolder.relativeFilePath(Cleaned(dataFolder)));
    return StaysBelow(relative) ? relative : QString();
}

void RecordDataFolder(TPlanFile& plan, const QString& dataFolder, const QString& planPath,
                      const std::string& fingerprint) {
    plan.DataFolder = Cleaned(dataFolder).toStdString();
    // A plan with no file path, such as the last session's, gets no relative folder.
    plan.DataFolderRelative =
        planPath.isEmpty() ? std::string() : DataFolderBelowPlan(dataFolder, planPath).toStdString();
    plan.DataFingerprint = fingerprint;
}

QStringList RecordedDataFolders(const TPlanFile& plan, const QString& planPath, QStringList* ignored) {
    QStringList folders;
    QStringList left;
    // A plan of no file (the last session) has no folder to start from.
    if (const QString relative = QString::fromStdString(plan.DataFolderRelative);
        !relative.isEmpty() && !planPath.isEmpty()) {
        if (StaysBelow(relative)) {
            // Joined to the plan file's folder and cleaned, so the folder follows a plan copied
            // together with its data.
            folders << Cleaned(QDir(QFileInfo(planPath).absolutePath()).absoluteFilePath(QDir::cleanPath(relative)));
        } else {
            left << QStringLiteral(
                        "The plan's data folder \"%1\" leads outside the plan's folder and was not looked "
                        "in.")
                        .arg(Quoted(plan.DataFolderRelative));
        }
    }
    if (const QString folder = QString::fromStdString(plan.DataFolder); !folder.isEmpty()) {
        if (QDir::isAbsolutePath(folder)) {
            folders << Cleaned(folder);
        } else {
            left << QStringLiteral("The plan's data folder \"%1\" is no whole path and was not looked in.")
                        .arg(Quoted(plan.DataFolder));
        }
    }
    // When both forms name the same folder, it is kept once, at the relative form's place.
    folders.removeDuplicates();
    if (ignored != nullptr) {
        *ignored = left;
    }
    return folders;
}

TPlanDataSearch SearchPlanData(const QStringList& folders, const TPlanFile& plan, const std::atomic<bool>* stop,
                               const TDataReader& read) {
    TPlanDataSearch search;
    for (const QString& folder : folders) {
        // Checked only between folders; a folder being read is read to its end.
        if (stop != nullptr && stop->load()) {
            break;
        }
        search.LastFolder = folder;
        // Overwritten for each folder, so after a failed search they describe only the last folder
        // tried. A folder that read but lacks the plan's entries leaves the reason empty.
        search.LastReason = NoFolderReason(folder);
        if (!search.LastReason.isEmpty()) {
            continue;
        }
        TDataFolder data = read ? read(LocalPath(folder)) : LoadDataFolder(LocalPath(folder));
        if (!data.Loaded()) {
            // Faulty data: not the plan's, and why is kept for the message.
            search.LastReason = QStringLiteral("holds data that cannot be read (%1)").arg(FaultReason(data.Fault));
            continue;
        }
        try {
            // Any exception from ResolvePlan counts as a miss and the search moves on. The first
            // folder that resolves ends the search with LastFolder and LastReason cleared.
            ResolvePlan(plan, data.Races.records, data.Classes.records, TRangeCheck::Refuse);
            search.Found = folder;
            search.Data = std::move(data);
            search.LastFolder.clear();
            search.LastReason.clear();
            return search;
        } catch (const std::exception&) {
            // Data without the plan's entries: not its data.
        }
    }
    return search;
}

TPlanDataFound FindPlanDataIn(const QStringList& folders, const TPlanFile& plan, const QString& folderOnShow,
                              const TPlanDataSearcher& search) {
    TPlanDataFound found;
    found.Recorded = folders;
    // The folder on show was read already and lacks the plan's entries.
    QStringList elsewhere = folders;
    // The folder on show is removed wherever it appears and duplicates dropped, so no folder is
    // read twice. An emptied list still goes to the searcher.
    elsewhere.removeAll(folderOnShow);
    elsewhere.removeDuplicates();
    std::optional<TPlanDataSearch> result = search ? search(elsewhere, plan) : SearchPlanData(elsewhere, plan);
    // Stopped is set only when the searcher returns no result. A search that found nothing still
    // has a result, with an empty Found.
    found.Stopped = !result;
    if (result) {
        found.Search = std::move(*result);
    }
    return found;
}

TPlanDataFound FindPlanData(const TPlanFile& plan, const QString& planPath, const QString& folderOnShow,
                            const TPlanDataSearcher& search) {
    QStringList notes;
    const QStringList recorded = RecordedDataFolders(plan, planPath, &notes);
    TPlanDataFound found = FindPlanDataIn(recorded, plan, folderOnShow, search);
    found.Notes = notes;
    return found;
}

QString FolderWithPlanData(const QStringList& folders, const TPlanFile& plan) {
    // Runs without a stop flag and with the default reader, on the calling thread.
    return SearchPlanData(folders, plan).Found;
}

QString ShownDataFolder(const QString& folder) {
    return QString::fromStdString(ShownPath(QDir::toNativeSeparators(folder).toStdString()));
}

}  // namespace expcalc
