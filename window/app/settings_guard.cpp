#include "app/settings_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "data/file_bytes.h"

namespace expcalc {

QString SettingsFileProblem(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {};
    }
    try {
        // Read with the data files' reader: once, without blocking, bounded.
        ReadDataFile(path.toStdString(), static_cast<std::size_t>(kSettingsFileSizeLimit));
        return {};
    } catch (const LoadError& fault) {
        // Its last line is "<whole path>: <reason>".
        const QString text = QString::fromStdString(fault.what());
        return text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
    } catch (const std::bad_alloc&) {
        return path + QStringLiteral(": Not enough memory to read it");
    }
}

bool GuardSettingsFiles(FILE* warnings) {
    // Where QSettings keeps the user's files on this platform: the
    // application's file, and the organisation's that it reads as a fallback.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString organization = QCoreApplication::organizationName();
    const QString paths[] = {
        folder + QLatin1Char('/') + organization + QLatin1Char('/') + QCoreApplication::applicationName() +
            QStringLiteral(".conf"),
        folder + QLatin1Char('/') + organization + QStringLiteral(".conf"),
    };
    QString problem;
    for (const QString& path : paths) {
        if (problem = SettingsFileProblem(path); !problem.isEmpty()) {
            break;
        }
    }
    if (problem.isEmpty()) {
        return true;
    }
    // A folder of this run's own, removed when the program ends.
    static const auto scratch = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch->path());
    std::fprintf(warnings, "expcalc: the settings file is left alone and this run's settings are not kept: %s\n",
                 problem.toLocal8Bit().constData());
    return false;
}

}  // namespace expcalc
