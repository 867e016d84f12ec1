#pragma once
// Where a plan's data lie: the data folder a plan records when it is saved,
// and the search for it when the plan is opened on other data.

#include <QString>
#include <QStringList>
#include <atomic>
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

// The first of `folders` whose data load and hold the plan's race and
// class with its values. Each folder is read once; `stop`, when given and
// set, ends the search before the next folder.
TPlanDataSearch SearchPlanData(const QStringList& folders, const TPlanFile& plan,
                               const std::atomic<bool>* stop = nullptr);

// The folder SearchPlanData finds; empty when none does.
QString FolderWithPlanData(const QStringList& folders, const TPlanFile& plan);

// A folder as messages and the note line show it: normalised, in the
// system's separators, and safe to display whatever its name holds.
QString ShownDataFolder(const QString& folder);

}  // namespace expcalc
