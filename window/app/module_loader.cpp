/*
 * Finds, checks and loads a module library. ModuleFolders gives the places to look: either the one
 * folder a test set with SetModuleFolder, or the installed folder plus, for a program run inside
 * its build tree, the build folder. LoadModule takes the first folder holding the file and has
 * ModuleProblem look at it before it is mapped. It then loads the file and resolves the version
 * int and the entry function, returning at the first failure with a worded Problem.
 */
#include "app/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/module_check.h"

namespace expcalc {

namespace {

// A function-local static holds the test override. An empty string means none, so SetModuleFolder
// with an empty folder restores the normal search.
QString& ExtraFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QStringList ModuleFolders() {
    if (!ExtraFolder().isEmpty()) {
        return {ExtraFolder()};
    }
    const QString program = QCoreApplication::applicationDirPath();
    // The installed place first; the build tree's only for a program run
    // from it, so that no module beside an installed program is taken.
    QStringList folders{QDir::cleanPath(program + QStringLiteral("/" EXPCALC_COMPARE_MODULE_RELATIVE_DIR))};
    const QString buildTree = QDir::cleanPath(QStringLiteral(EXPCALC_BUILD_TREE));
    // The build folder is added only when the program's folder is the build tree or lies inside
    // it. Comparing with a trailing slash keeps a sibling such as "<tree>-old" from matching.
    if (const QString clean = QDir::cleanPath(program);
        clean == buildTree || clean.startsWith(buildTree + QLatin1Char('/'))) {
        folders << QDir::cleanPath(QStringLiteral(EXPCALC_COMPARE_MODULE_BUILD_DIR));
    }
    return folders;
}

void SetModuleFolder(const QString& folder) {
    ExtraFolder() = folder;
}

TLoadedModule LoadModule(const QStringList& folders, const TModuleInterface& module) {
    TLoadedModule loaded;
    QString path;
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(module.FileName);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        loaded.Problem = QStringLiteral("its module %1 is not installed (looked in %2)")
                             .arg(module.FileName, folders.join(QStringLiteral(", ")));
        return loaded;
    }
    // Looked at before it is mapped: a damaged or foreign module is refused
    // in words, never a crash inside the loader.
    if (QString problem = ModuleProblem(path, module.Kind); !problem.isEmpty()) {
        loaded.Problem = std::move(problem);
        return loaded;
    }
    const QString shown = ShownModulePath(path);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        loaded.Problem = QStringLiteral("the module %1 cannot be loaded: %2").arg(shown, library->errorString());
        return loaded;
    }
    // The version symbol is an exported int, read through the pointer resolve returns. A missing
    // symbol shows as "unknown" in the message.
    const auto* version = reinterpret_cast<const int*>(library->resolve(module.VersionSymbol));
    if (version == nullptr || *version != module.Version) {
        loaded.Problem = QStringLiteral(
                             "the module %1 is of another version of the program (interface %2; this program needs "
                             "%3); reinstall the package.")
                             .arg(shown, version == nullptr ? QStringLiteral("unknown") : QString::number(*version))
                             .arg(module.Version);
        return loaded;
    }
    loaded.Entry = library->resolve(module.EntrySymbol);
    if (loaded.Entry == nullptr) {
        loaded.Problem = QStringLiteral("the module %1 has no entry point %2; reinstall the package.")
                             .arg(shown, QLatin1String(module.EntrySymbol));
        return loaded;
    }
    // The library passes to the result only once both symbols resolved, so a result with a Problem
    // never carries one.
    loaded.Library = std::move(library);
    return loaded;
}

}  // namespace expcalc
