#pragma once
// The calculator window started, with its desktop extras, in a scratch
// folder holding the data files a test puts there; the messages it reports
// are collected instead of shown.

#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>

#include "data/special_files.h"
#include "form/Unit1.h"
#include "support/form_harness.h"

namespace expcalc::test {

std::filesystem::path FixturePath(const std::string& name);

// A race file of `count` entries named "Race 1", "Race 2", ...
std::string ManyRaces(int count);
// A class file of `count` entries named "Class 1", ...
std::string ManyClasses(int count);

class TStartedWindow {
public:
    // Makes a scratch folder; put the data files in Dir() before calling
    // Start.
    TStartedWindow();
    ~TStartedWindow();
    TStartedWindow(const TStartedWindow&) = delete;
    TStartedWindow& operator=(const TStartedWindow&) = delete;

    const std::filesystem::path& Dir() const { return dir_.Path(); }
    void Write(const std::string& fileName, const std::string& bytes) const;
    void CopyFixture(const std::string& fixture, const std::string& fileName) const;

    // Creates the window as the program does (data loaded, extras attached)
    // and shows it.
    TFormControls& Start();

    TTExpCalcForm& Form() { return *form_; }
    const QStringList& Errors() const { return errors_; }
    // The plan summary as the "Copy summary" command puts it on the clipboard.
    QString CopiedSummary();

private:
    ScratchDir dir_;
    QStringList errors_;
    std::unique_ptr<TTExpCalcForm> form_;
    std::unique_ptr<TFormControls> controls_;
};

}  // namespace expcalc::test
