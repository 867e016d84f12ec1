#pragma once
// The program's window on a set of data files, driven as a user does.

#include <QStringList>
#include <memory>

#include "app/app_settings.h"
#include "app/main_window.h"
#include "support/form_harness.h"

namespace expcalc::test {

// A file's whole contents; empty when it cannot be read.
QByteArray ReadAll(const QString& path);
// Writes a file in place, as a program that truncates and writes does.
bool WriteAll(const QString& path, const QByteArray& bytes);

// The settings file the windows of this test program share, in a folder
// of its own (one per process: ctest runs test programs side by side), and
// a way to start afresh from none.
QString TestSettingsFile();
void ForgetTestSettings();

class TAppHarness {
public:
    // Starts in a copy of a fixture folder (a name among the window tests'
    // fixtures, or an absolute path); an empty name starts in an empty
    // folder. The window keeps its settings in
    // `settings`, by default in TestSettingsFile().
    // The Info page's figures are built at once unless `info` says otherwise.
    explicit TAppHarness(const QString& fixture, std::shared_ptr<TAppSettings> settings = nullptr,
                         TInfoPage info = TInfoPage::Built);
    ~TAppHarness();

    TMainWindow& Window() { return *window_; }
    TFormControls& Form() { return *controls_; }
    TPlanSnapshot Snapshot() const { return window_->PlanView().Snapshot(); }
    QStringList& Errors() { return errors_; }
    QString DataPath() const { return QtPath(dir_.Path()); }

    // A command of the menus, by its object name.
    void Trigger(const char* actionName);

private:
    TScratchDir dir_;
    QStringList errors_;
    std::unique_ptr<TMainWindow> window_;
    std::unique_ptr<TFormControls> controls_;
};

}  // namespace expcalc::test
