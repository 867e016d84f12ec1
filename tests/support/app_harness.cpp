/*
 * Opens the program's main window on a scratch copy of a fixture folder, collecting every message
 * the window would show into a list instead. The constructor copies the fixture first, installs
 * the program's style, builds the window with its settings, then finds the calculator form inside
 * it and wraps that in TFormControls. Settings default to one file in a per-process temporary
 * folder, which ForgetTestSettings deletes so a test can start with no settings. Trigger fires a
 * menu command by its object name.
 */
#include "support/app_harness.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include "app/app_style.h"

namespace expcalc::test {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString TestSettingsFile() {
    // A function-local static, so it is made on the first call and every later call in the process
    // gets the same folder, which is removed when the program exits.
    static const QTemporaryDir folder;
    return folder.filePath(QStringLiteral("expcalc.conf"));
}

void ForgetTestSettings() {
    // Removing a file that is not there only returns false, so this is harmless before any window
    // has saved settings.
    QFile::remove(TestSettingsFile());
}

TAppHarness::TAppHarness(const QString& fixture, std::shared_ptr<TAppSettings> settings, TInfoPage info) {
    // Runs before the window exists, so the window loads data that is already in DataPath().
    CopyFixtureFolder(fixture, dir_);
    if (!settings) {
        settings = std::make_shared<TAppSettings>(TestSettingsFile());
    }
    // Drawn in the program's style, as the program draws it.
    InstallApplicationStyle();
    window_ = std::make_unique<TMainWindow>(
        DataPath(), [this](const QString& text) { errors_.push_back(text); }, nullptr, std::move(settings));
    // The message that offers to look for a plan's data is collected as
    // the others are, and declined.
    window_->SetOfferDataFolder([this](const QString& text) {
        errors_.push_back(text);
        return false;
    });
    // TFormControls needs the form, so a window without one fails here with a message instead of
    // crashing on a null pointer.
    auto* form = window_->findChild<TTExpCalcForm*>();
    if (form == nullptr) {
        throw std::runtime_error("no calculator form in the window");
    }
    controls_ = std::make_unique<TFormControls>(*form, info);
    window_->show();
    QApplication::setActiveWindow(window_.get());
}

TAppHarness::~TAppHarness() = default;

void TAppHarness::Trigger(const char* actionName) {
    auto* action = window_->findChild<QAction*>(QString::fromLatin1(actionName));
    if (action == nullptr) {
        throw std::runtime_error(std::string("no action ") + actionName);
    }
    action->trigger();
}

}  // namespace expcalc::test
