#include "app/plan_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "data/data_folder.h"
#include "rules/plan_resolve.h"

namespace expcalc {

namespace {

QString Cleaned(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QString DataFolderBelowPlan(const QString& dataFolder, const QString& planPath) {
    const QDir planFolder(QFileInfo(planPath).absolutePath());
    const QString relative = QDir::cleanPath(planFolder.relativeFilePath(Cleaned(dataFolder)));
    if (relative.isEmpty() || relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative)) {
        return {};
    }
    return relative;
}

void RecordDataFolder(TPlanFile& plan, const QString& dataFolder, const QString& planPath,
                      const std::string& fingerprint) {
    plan.DataFolder = Cleaned(dataFolder).toStdString();
    plan.DataFolderRelative =
        planPath.isEmpty() ? std::string() : DataFolderBelowPlan(dataFolder, planPath).toStdString();
    plan.DataFingerprint = fingerprint;
}

QStringList RecordedDataFolders(const TPlanFile& plan, const QString& planPath) {
    QStringList folders;
    if (!plan.DataFolderRelative.empty()) {
        const QDir planFolder(QFileInfo(planPath).absolutePath());
        folders << QDir::cleanPath(planFolder.absoluteFilePath(QString::fromStdString(plan.DataFolderRelative)));
    }
    if (!plan.DataFolder.empty()) {
        folders << Cleaned(QString::fromStdString(plan.DataFolder));
    }
    folders.removeDuplicates();
    return folders;
}

QString FolderWithPlanData(const QStringList& folders, const TPlanFile& plan) {
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            continue;
        }
        const TDataFolder data = LoadDataFolder(LocalPath(folder));
        if (!data.Loaded()) {
            continue;  // faulty data: not the plan's
        }
        try {
            ResolvePlan(plan, data.Races.records, data.Classes.records, TRangeCheck::Refuse);
            return folder;
        } catch (const std::exception&) {
            // Data without the plan's entries: not its data.
        }
    }
    return {};
}

}  // namespace expcalc
