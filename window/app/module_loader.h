#pragma once
// Loads one of the program's modules (the comparison window, printing):
// found in the module folders, looked at before it is mapped (module_check.h),
// loaded, and its interface version and entry point resolved. A module
// that cannot be used is told in words, never a crash.

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <memory>

namespace expcalc {

// What the program needs of a module's exports.
struct TModuleInterface {
    QString FileName;           // "expcalc-print.so"
    QString Kind;               // "print", as in "The print module ..."
    const char* VersionSymbol;  // an int the module exports
    int Version;                // the value this program needs there
    const char* EntrySymbol;    // the function the program calls
};

// A module loaded with its entry, or why not: Problem, worded to follow
// "Cannot <do what>: ", and no library.
struct TLoadedModule {
    std::unique_ptr<QLibrary> Library;
    QFunctionPointer Entry = nullptr;
    QString Problem;
};

// Where the modules are looked for: the library folder of an installed
// tree, then, for a program run from its build tree, the folder the
// modules are built in.
QStringList ModuleFolders();
// Looks in `folder` only (tests).
void SetModuleFolder(const QString& folder);

// The first of `folders` holding the module's file is the one used.
TLoadedModule LoadModule(const QStringList& folders, const TModuleInterface& module);

}  // namespace expcalc
