#pragma once
// Loads the comparison window's module the first time it is asked for: the
// program starts without it (and without the charting library it needs)
// and a missing module is reported, never fatal.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/compare_host.h"

class QLibrary;

namespace expcalc {

class TCompareLauncher : public QObject {
    Q_OBJECT

public:
    TCompareLauncher(TCompareHost host, QWidget* parent);
    ~TCompareLauncher() override;

    // The module's window api, loading the module on first use; nullptr
    // (after reporting why) when it cannot be loaded.
    TCompareWindowApi* Api();
    bool IsLoaded() const { return api_ != nullptr; }

    // Where the module is looked for: beside the program (a build tree),
    // then in the library folder of an installed tree.
    static QStringList ModuleFolders();
    // Looks in `folder` before those (tests).
    static void SetModuleFolder(const QString& folder);

private:
    TCompareHost host_;
    QWidget* parent_;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<TCompareWindowApi> api_;
};

// The module's file name.
QString CompareModuleFileName();

}  // namespace expcalc
