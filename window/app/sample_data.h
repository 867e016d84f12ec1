#pragma once
// Where the sample race and class files that come with the program are.

#include <QString>

namespace expcalc {

// The folder of the sample data beside an installed program: share/expcalc
// of its install prefix (`programFolder`/../share/expcalc); for a program
// run from its build tree (`programFolder` inside `buildTree`), the source
// tree's examples folder. Empty when that folder lacks either data file.
QString SampleDataFolderFor(const QString& programFolder, const QString& buildTree, const QString& sourceExamples);

// SampleDataFolderFor this program.
QString SampleDataFolder();

}  // namespace expcalc
