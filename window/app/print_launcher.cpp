#include "app/print_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

#include "app/compare_launcher.h"
#include "app/module_check.h"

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
        const QString cannot = QStringLiteral("Cannot print: ");
        QString path;
        for (const QString& folder : TCompareLauncher::ModuleFolders()) {
            const QString candidate = QDir(folder).filePath(PrintModuleFileName());
            if (QFileInfo(candidate).isFile()) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            report(cannot +
                   QStringLiteral("its module %1 is not installed (looked in %2)")
                       .arg(PrintModuleFileName(), TCompareLauncher::ModuleFolders().join(QStringLiteral(", "))));
            return false;
        }
        if (const QString problem = ModuleProblem(path, QStringLiteral("print")); !problem.isEmpty()) {
            report(cannot + problem);
            return false;
        }
        const QString shown = ShownModulePath(path);
        auto loaded = std::make_unique<QLibrary>(path);
        if (!loaded->load()) {
            report(cannot + QStringLiteral("the module %1 cannot be loaded: %2").arg(shown, loaded->errorString()));
            return false;
        }
        const auto* version = reinterpret_cast<const int*>(loaded->resolve(kPrintInterfaceVersionSymbol));
        const auto entry = reinterpret_cast<TPrintWithDialog>(loaded->resolve(kPrintWithDialogSymbol));
        if (version == nullptr || *version != kPrintInterfaceVersion || entry == nullptr) {
            report(cannot + QStringLiteral("the module %1 is of another version of the program; reinstall the package.")
                                .arg(shown));
            return false;
        }
        library = std::move(loaded);
        print = entry;
    }
    print(parent, documentName, paint);
    return true;
}

}  // namespace expcalc
