#pragma once
// The riverlands fixture of the application tests as a data folder of a
// test's own (EXPCALC_APP_FIXTURES names the fixtures' folder).

#include <QDir>
#include <QFile>
#include <QString>

namespace expcalc::test {

// Copies the riverlands files into `folder`, made if need be; the copies
// are the test's to change (fixtures may be installed read-only).
inline void CopyRiverlands(const QString& folder) {
    QDir().mkpath(folder);
    for (const char* name : {"tarnrace.xml", "tarnclass.xml"}) {
        const QString copy = QDir(folder).filePath(QLatin1String(name));
        QFile::copy(QStringLiteral(EXPCALC_APP_FIXTURES "/riverlands/") + QLatin1String(name), copy);
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

}  // namespace expcalc::test
