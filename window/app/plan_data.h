#pragma once
// Where a plan's data lie: the data folder a plan records when it is saved,
// and the search for it when the plan is opened on other data.

#include <QString>
#include <QStringList>

#include "data/plan_file.h"

namespace expcalc {

// The data folder relative to the plan file's folder ("." or "rpg/data")
// when it is that folder or lies below it; empty otherwise.
QString DataFolderBelowPlan(const QString& dataFolder, const QString& planPath);

// The plan records where its data lay, in both forms where it can.
void RecordDataFolder(TPlanFile& plan, const QString& dataFolder, const QString& planPath,
                      const std::string& fingerprint);

// The folders a plan records, as absolute paths, most likely first: the
// relative one (it moves with the plan file and its data, as when both
// were copied elsewhere), then the absolute one. Duplicates are dropped.
QStringList RecordedDataFolders(const TPlanFile& plan, const QString& planPath);

// The first of `folders` whose data load and hold the plan's race and
// class with its values; empty when none does.
QString FolderWithPlanData(const QStringList& folders, const TPlanFile& plan);

}  // namespace expcalc
