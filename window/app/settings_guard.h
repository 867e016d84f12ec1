#pragma once
// The program's settings file is the user's, but anything can stand at its
// path: a named pipe would hold the start-up forever inside Qt's settings
// reader, a link to a device would be replaced by a regular file when the
// program saves (as root, the device node itself), and a huge hand-written
// file would be read and parsed whole. Such a file is left alone.

#include <QString>
#include <cstdio>

namespace expcalc {

// No settings file this program writes comes near this.
inline constexpr qint64 kSettingsFileSizeLimit = qint64{256} << 10;

// Why the settings file at `path` must not be read, or an empty text when
// it may: a missing file, or a regular file of at most the limit. The path
// is opened once without blocking and looked at before anything is read.
QString SettingsFileProblem(const QString& path);

// Checks the user's settings files of this application (the application's
// and its organisation's) before anything reads them. When one cannot be
// read safely, says so on `warnings` and points this process's settings at
// a folder of their own, so that the file is neither read nor replaced; the
// plans and folders used in this run are then not remembered. Returns
// whether the user's settings are in use.
bool GuardSettingsFiles(FILE* warnings);

}  // namespace expcalc
