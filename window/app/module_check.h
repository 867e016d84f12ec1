#pragma once
// What is looked at before the comparison module is loaded. Loading maps
// the file's segments straight into the program: a file cut short (an
// interrupted copy, a full disk during an install) would stop the program
// with a bus error inside the loader, and a file anyone may change would
// run anyone's code in it. So the file is read first, as a file.

#include <QString>

namespace expcalc {

// Why the module file at `path` must not be loaded, as the sentence a
// message shows, the module named by its `kind` ("The comparison module …
// is damaged (cut short at 65,536 bytes); reinstall the package."); empty
// when it may be. It must be a regular file owned by root or this user,
// neither it nor its folder writable by every user, and an ELF file whose
// headers and load segments all lie inside the file.
QString ModuleProblem(const QString& path, const QString& kind);

// The module's path as messages name it.
QString ShownModulePath(const QString& path);

}  // namespace expcalc
