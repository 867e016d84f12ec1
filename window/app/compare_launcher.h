#pragma once
// Loads the comparison window's module the first time it is asked for: the
// program starts without it (and without the charting library it needs)
// and a missing module is reported, never fatal.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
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
    // Tells a loaded module that the plan on show changed; nothing is
    // loaded for it.
    void PlanChanged();

    // Called once with the comparison window when the module has made it,
    // before it shows (where it stood last time).
    void SetWindowMade(std::function<void(QWidget&)> made) { windowMade_ = std::move(made); }

private:
    TCompareHost host_;
    QWidget* parent_;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<TCompareWindowApi> api_;
    std::function<void(QWidget&)> windowMade_;
};

// The module's file name.
QString CompareModuleFileName();

}  // namespace expcalc
