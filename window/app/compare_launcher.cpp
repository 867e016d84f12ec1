#include "app/compare_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

#include "app/module_check.h"

namespace expcalc {

namespace {

QString& ExtraFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString CompareModuleFileName() {
    return QStringLiteral(EXPCALC_COMPARE_MODULE_NAME);
}

TCompareLauncher::TCompareLauncher(TCompareHost host, QWidget* parent)
    : QObject(parent), host_(std::move(host)), parent_(parent) {}

// The module stays loaded to the end of the process: events and
// metaobjects of its window may still be about while this goes.
TCompareLauncher::~TCompareLauncher() = default;

QStringList TCompareLauncher::ModuleFolders() {
    if (!ExtraFolder().isEmpty()) {
        return {ExtraFolder()};
    }
    const QString program = QCoreApplication::applicationDirPath();
    // The installed place first; the build tree's only for a program run
    // from it, so that no module beside an installed program is taken.
    QStringList folders{QDir::cleanPath(program + QStringLiteral("/" EXPCALC_COMPARE_MODULE_RELATIVE_DIR))};
    const QString buildTree = QDir::cleanPath(QStringLiteral(EXPCALC_BUILD_TREE));
    if (const QString clean = QDir::cleanPath(program);
        clean == buildTree || clean.startsWith(buildTree + QLatin1Char('/'))) {
        folders << QDir::cleanPath(QStringLiteral(EXPCALC_COMPARE_MODULE_BUILD_DIR));
    }
    return folders;
}

void TCompareLauncher::SetModuleFolder(const QString& folder) {
    ExtraFolder() = folder;
}

void TCompareLauncher::PlanChanged() {
    if (api_) {
        api_->PlanChanged();
    }
}

TCompareWindowApi* TCompareLauncher::Api() {
    if (api_) {
        return api_.get();
    }
    QString path;
    for (const QString& folder : ModuleFolders()) {
        const QString candidate = QDir(folder).filePath(CompareModuleFileName());
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        host_.Report(QStringLiteral("Cannot open the comparison: its module %1 is not installed (looked in %2)")
                         .arg(CompareModuleFileName(), ModuleFolders().join(QStringLiteral(", "))));
        return nullptr;
    }
    // Looked at before it is mapped: a damaged or foreign module is refused
    // in words, never a crash inside the loader.
    if (const QString problem = CompareModuleProblem(path); !problem.isEmpty()) {
        host_.Report(QStringLiteral("Cannot open the comparison: ") + problem);
        return nullptr;
    }
    const QString shown = ShownModulePath(path);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        host_.Report(QStringLiteral("Cannot open the comparison: the module %1 cannot be loaded: %2")
                         .arg(shown, library->errorString()));
        return nullptr;
    }
    const auto* version = reinterpret_cast<const int*>(library->resolve(kCompareInterfaceVersionSymbol));
    if (version == nullptr || *version != kCompareInterfaceVersion) {
        host_.Report(QStringLiteral("Cannot open the comparison: the module %1 is of another version of the program "
                                    "(interface %2; this program needs %3); reinstall the package.")
                         .arg(shown, version == nullptr ? QStringLiteral("unknown") : QString::number(*version))
                         .arg(kCompareInterfaceVersion));
        return nullptr;
    }
    const auto create = reinterpret_cast<TCreateCompareWindow>(library->resolve(kCreateCompareWindowSymbol));
    if (create == nullptr) {
        host_.Report(QStringLiteral("Cannot open the comparison: the module %1 has no entry point %2; reinstall the "
                                    "package.")
                         .arg(shown, QLatin1String(kCreateCompareWindowSymbol)));
        return nullptr;
    }
    api_.reset(create(&host_, parent_));
    library_ = std::move(library);
    if (!api_) {
        host_.Report(QStringLiteral("Cannot open the comparison: the module %1 made no window; reinstall the package.")
                         .arg(shown));
    } else if (windowMade_ && api_->Window() != nullptr) {
        windowMade_(*api_->Window());
    }
    return api_.get();
}

}  // namespace expcalc
