/*
 * Loads the print module on the first Print and keeps its entry in function-local statics, so
 * later calls go straight to it. A failed load goes to `report` and returns false. The entry stays
 * null, so the next Print tries loading again.
 */
#include "app/print_launcher.h"

#include <memory>

#include "app/module_loader.h"

namespace expcalc {

QString PrintModuleFileName() {
    return QStringLiteral(EXPCALC_PRINT_MODULE_NAME);
}

bool PrintWithDialog(QWidget* parent, const QString& documentName, const TPaintOnPrinter& paint,
                     const std::function<void(const QString&)>& report) {
    // Loaded once and kept to the end of the process, as the comparison's.
    static std::unique_ptr<QLibrary> library;
    static TPrintWithDialog print = nullptr;
    if (print == nullptr) {
        TLoadedModule module =
            LoadModule(ModuleFolders(), {PrintModuleFileName(), QStringLiteral("print"), kPrintInterfaceVersionSymbol,
                                         kPrintInterfaceVersion, kPrintWithDialogSymbol});
        if (module.Library == nullptr) {
            report(QStringLiteral("Cannot print: ") + module.Problem);
            return false;
        }
        library = std::move(module.Library);
        print = reinterpret_cast<TPrintWithDialog>(module.Entry);
    }
    // True means only that the dialog was reached; the user may still have cancelled it.
    print(parent, documentName, paint);
    return true;
}

}  // namespace expcalc
