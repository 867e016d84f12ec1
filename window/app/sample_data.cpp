/*
 * Finds a folder holding both sample data files. It tries share/expcalc beside the installed
 * program first. Only for a program run from inside its build tree does it then try the source
 * tree's examples folder, and otherwise it returns an empty string.
 */
#include "app/sample_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "data/game_data_loader.h"

namespace expcalc {

namespace {

bool HoldsBothFiles(const QString& folder) {
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QString::fromLatin1(kRaceFileName))).isFile() &&
           QFileInfo(dir.filePath(QString::fromLatin1(kClassFileName))).isFile();
}

bool IsInside(const QString& path, const QString& folder) {
    const QString clean = QDir::cleanPath(path);
    const QString top = QDir::cleanPath(folder);
    // Cleaning both paths and adding '/' keeps "/work/build2" from counting as inside
    // "/work/build"; an empty folder never matches.
    return !top.isEmpty() && (clean == top || clean.startsWith(top + QLatin1Char('/')));
}

}  // namespace

QString SampleDataFolderFor(const QString& programFolder, const QString& buildTree, const QString& sourceExamples) {
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/expcalc"));
    if (HoldsBothFiles(installed)) {
        return installed;
    }
    if (IsInside(programFolder, buildTree) && HoldsBothFiles(sourceExamples)) {
        return QDir::cleanPath(sourceExamples);
    }
    return {};
}

QString SampleDataFolder() {
    return SampleDataFolderFor(QCoreApplication::applicationDirPath(), QStringLiteral(EXPCALC_BUILD_TREE),
                               QStringLiteral(EXPCALC_SOURCE_EXAMPLES));
}

}  // namespace expcalc
