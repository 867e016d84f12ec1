/*
 * Loads the comparison module on the first Api() call through LoadModule, which also checks the
 * interface version and finds the entry point, then keeps the library and the window api it made
 * for the launcher's lifetime. PlanChanged reaches the module only once it is loaded. A failed
 * load is reported through the host and leaves api_ empty, so the next call tries again.
 */
#include "app/compare_launcher.h"

#include <QLibrary>
#include <QWidget>

#include "app/module_check.h"
#include "app/module_loader.h"

namespace expcalc {

QString CompareModuleFileName() {
    return QStringLiteral(EXPCALC_COMPARE_MODULE_NAME);
}

TCompareLauncher::TCompareLauncher(TCompareHost host, QWidget* parent)
    : QObject(parent), host_(std::move(host)), parent_(parent) {}

// The module stays loaded to the end of the process: events and
// metaobjects of its window may still be about while this goes.
TCompareLauncher::~TCompareLauncher() = default;

void TCompareLauncher::PlanChanged() {
    if (api_) {
        api_->PlanChanged();
    }
}

TCompareWindowApi* TCompareLauncher::Api() {
    if (api_) {
        return api_.get();
    }
    TLoadedModule module = LoadModule(
        ModuleFolders(), {CompareModuleFileName(), QStringLiteral("comparison"), kCompareInterfaceVersionSymbol,
                          kCompareInterfaceVersion, kCreateCompareWindowSymbol});
    if (module.Library == nullptr) {
        host_.Report(QStringLiteral("Cannot open the comparison: ") + module.Problem);
        return nullptr;
    }
    const auto create = reinterpret_cast<TCreateCompareWindow>(module.Entry);
    const QString shown = ShownModulePath(module.Library->fileName());
    library_ = std::move(module.Library);
    // host_ is a member, so the pointer handed to the module stays valid for as long as the
    // launcher lives.
    api_.reset(create(&host_, parent_));
    if (!api_) {
        host_.Report(QStringLiteral("Cannot open the comparison: the module %1 made no window; reinstall the package.")
                         .arg(shown));
    } else if (windowMade_ && api_->Window() != nullptr) {
        windowMade_(*api_->Window());
    }
    return api_.get();
}

}  // namespace expcalc
