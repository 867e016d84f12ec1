#pragma once
// Where a plan's data lie: the data folder a plan records when it is saved,
// and the search for it when the plan is opened on other data.

#include <QString>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/data_folder.h"

#include "data/plan_file.h"

namespace expcalc {

// The data folder relative to the plan file's folder ("." or "rpg/data")
// when it is that folder or lies below it; empty otherwise.
QString DataFolderBelowPlan(const QString& dataFolder, const QString& planPath);

// The plan records where its data lay, in both forms where it can.
void RecordDataFolder(TPlanFile& plan, const QString& dataFolder, const QString& planPath,
                      const std::string& fingerprint);

// The folders a plan records, as absolute paths, normalised, most likely
// first: the relative one (it moves with the plan file and its data, as
// when both were copied elsewhere), then the absolute one. Duplicates are
// dropped. A plan may come from anyone: a relative folder that leaves the
// plan's folder and a folder that is no whole path are not taken; what
// was left out is said in `ignored`, one sentence each.
QStringList RecordedDataFolders(const TPlanFile& plan, const QString& planPath, QStringList* ignored = nullptr);

// What looking through a plan's folders found.
struct TPlanDataSearch {
    QString Found;     // the folder whose data hold the plan; empty for none
    TDataFolder Data;  // that folder's data, as read (read once)
    // The last folder looked at without finding them, and why, as the end
    // of a sentence ("no longer exists", "cannot be read: ..."); the reason
    // is empty when its data were read and lack the plan's entries.
    QString LastFolder;
    QString LastReason;
};

// How a data folder is read: LoadDataFolder, unless a test counts the
// reads. May be called off the GUI thread.
using TDataReader = std::function<TDataFolder(const std::filesystem::path& folder)>;

// The first of `folders` whose data load and hold the plan's race and
// class with its values. Each folder is read once, by `read` when given;
// `stop`, when given and set, ends the search before the next folder.
TPlanDataSearch SearchPlanData(const QStringList& folders, const TPlanFile& plan,
                               const std::atomic<bool>* stop = nullptr, const TDataReader& read = {});

// What deciding a plan's data came to.
struct TPlanDataFound {
    // The folders the plan records, the one on show included, for the
    // message when none of them holds its data.
    QStringList Recorded;
    // The recorded folders not looked in, and why, one sentence each.
    QStringList Notes;
    // The folder found with its data as read (read once: put them on show
    // as they are), or why none did.
    TPlanDataSearch Search;
    // The user stopped the search.
    bool Stopped = false;
};

// Looks through folders for a plan's data: SearchPlanData, or the same
// with a progress dialog; none when the user stopped it.
using TPlanDataSearcher =
    std::function<std::optional<TPlanDataSearch>(const QStringList& folders, const TPlanFile& plan)>;

// The one place that decides which data a plan opens on, for a plan whose
// race or class the data on show lack: the folders the plan records (seen
// from `planPath`; none relative for a plan of no file) but
// `folderOnShow`, looked through by `search`.
TPlanDataFound FindPlanData(const TPlanFile& plan, const QString& planPath, const QString& folderOnShow,
                            const TPlanDataSearcher& search);
// The same over folders named by the caller (a plan code records none).
TPlanDataFound FindPlanDataIn(const QStringList& folders, const TPlanFile& plan, const QString& folderOnShow,
                              const TPlanDataSearcher& search);

// The folder SearchPlanData finds; empty when none does.
QString FolderWithPlanData(const QStringList& folders, const TPlanFile& plan);

// A folder as messages and the note line show it: normalised, in the
// system's separators, and safe to display whatever its name holds.
QString ShownDataFolder(const QString& folder);

}  // namespace expcalc
