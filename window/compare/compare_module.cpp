// The module's one entry point: the comparison window for the program.

#include <QPointer>

#include "app/compare_host.h"
#include "compare/compare_window.h"

namespace expcalc {
namespace {

// Puts the comparison window behind the interface the program calls across the module boundary;
// each call goes on to the window, and the pinning calls also bring it to the front.
class TCompareApi : public TCompareWindowApi {
public:
    TCompareApi(const TCompareHost& host, QWidget* parent) : window_(new TCompareWindow(host, parent)) {}
    // The QPointer reads null once the window has been destroyed some other way, for example with
    // its parent, and deleting null does nothing.
    ~TCompareApi() override { delete window_.data(); }

    void Show() override {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    void PinPlanOnShow() override {
        window_->PinPlanOnShow();
        Show();
    }
    void PinPlanFile(const QString& path) override {
        window_->PinPlanFile(path);
        Show();
    }
    bool ExportComparison(const QString& path, bool byteOrderMark) override {
        return window_->ExportCsv(path, byteOrderMark);
    }
    QWidget* Window() override { return window_.data(); }
    // Only this call tests for a destroyed window, so a plan change after the window is gone is
    // ignored.
    void PlanChanged() override {
        if (window_) {
            window_->FollowPlan();
        }
    }

private:
    QPointer<TCompareWindow> window_;
};

}  // namespace
}  // namespace expcalc

// What the program checks before it calls the entry point.
extern "C" __attribute__((visibility("default"))) const int expcalc_compare_interface_version =
    expcalc::kCompareInterfaceVersion;

// The caller owns the returned object; `host` is dereferenced, so it must not be null, and the
// window keeps its own TCompareHost copy.
extern "C" __attribute__((visibility("default"))) expcalc::TCompareWindowApi* expcalc_create_compare_window(
    const expcalc::TCompareHost* host, QWidget* parent) {
    return new expcalc::TCompareApi(*host, parent);
}
