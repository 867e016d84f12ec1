#include "app/compare_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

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
    QStringList folders;
    if (!ExtraFolder().isEmpty()) {
        folders << ExtraFolder();
    }
    const QString program = QCoreApplication::applicationDirPath();
    folders << program << QDir::cleanPath(program + QStringLiteral("/" EXPCALC_COMPARE_MODULE_RELATIVE_DIR));
    return folders;
}

void TCompareLauncher::SetModuleFolder(const QString& folder) {
    ExtraFolder() = folder;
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
    auto library = std::make_unique<QLibrary>(path);
    const auto create = reinterpret_cast<TCreateCompareWindow>(library->resolve(kCreateCompareWindowSymbol));
    if (create == nullptr) {
        host_.Report(QStringLiteral("Cannot open the comparison: %1").arg(library->errorString()));
        return nullptr;
    }
    api_.reset(create(&host_, parent_));
    library_ = std::move(library);
    return api_.get();
}

}  // namespace expcalc
