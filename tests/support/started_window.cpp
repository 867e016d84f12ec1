/*
 * Starts the calculator with its desktop extras on data files a test has placed in Dir(),
 * collecting the messages it reports. A test makes the object, writes files with Write or
 * CopyFixture, then calls Start. Start hands the folder to StartCalculator and looks up the
 * controls with the Info page built. The free helpers build XML race and class files of any size.
 */
#include "support/started_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <fstream>

namespace expcalc::test {

namespace {

// Wraps entries in an XML declaration and a root element named by root, each on its own line.
std::string Entries(const char* root, const std::string& entries) {
    return std::string("<?xml version=\"1.0\"?>\n<") + root + ">\n" + entries + "</" + root + ">\n";
}

}  // namespace

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(EXPCALC_FIXTURE_DIR) / name;
}

// Only the 1-based name changes between entries, so count 2 gives "Race 1" and "Race 2" with
// identical figures.
std::string ManyRaces(int count) {
    std::string entries;
    for (int i = 1; i <= count; ++i) {
        entries += "<race><name>Race " + std::to_string(i) +
                   "</name><chart>10</chart><cp>40</cp><hpperlevel>4</hpperlevel>"
                   "<basestr>40</basestr><maxstr>100</maxstr><baseint>40</baseint><maxint>100</maxint>"
                   "<basewil>40</basewil><maxwil>100</maxwil><baseagl>40</baseagl><maxagl>100</maxagl>"
                   "<basehea>40</basehea><maxhea>100</maxhea><basecha>40</basecha><maxcha>100</maxcha></race>\n";
    }
    return Entries("races", entries);
}

std::string ManyClasses(int count) {
    std::string entries;
    for (int i = 1; i <= count; ++i) {
        entries += "<class><name>Class " + std::to_string(i) +
                   "</name><chart>100</chart><minhp>3</minhp><maxhp>6</maxhp><titletext>1</titletext></class>\n";
    }
    return Entries("classes", entries);
}

TStartedWindow::TStartedWindow() = default;

// The controls point into the form, so they are released first. Both go before dir_ removes the
// scratch folder.
TStartedWindow::~TStartedWindow() {
    controls_.reset();
    form_.reset();
}

// Binary mode writes the bytes unchanged and truncates any existing file of that name.
void TStartedWindow::Write(const std::string& fileName, const std::string& bytes) const {
    std::ofstream(Dir() / fileName, std::ios::binary) << bytes;
}

// Throws if fileName already exists in Dir(), since copy_file is called with default options.
void TStartedWindow::CopyFixture(const std::string& fixture, const std::string& fileName) const {
    std::filesystem::copy_file(FixturePath(fixture), Dir() / fileName);
}

TFormControls& TStartedWindow::Start() {
    // The files stay where the test made them: a copy would read (and block
    // on) the special files the tests put there.
    form_ = StartCalculator(Dir(), errors_, TExtras::Attached);
    // Uses the default TInfoPage::Built, so the Info page's figures are found at once.
    controls_ = std::make_unique<TFormControls>(*form_);
    return *controls_;
}

QString TStartedWindow::CopiedSummary() {
    // Cleared first, so a command that writes nothing leaves empty text instead of an earlier
    // copy.
    QApplication::clipboard()->clear();
    auto* command = form_->findChild<QAction*>(QStringLiteral("CopySummary"));
    if (command == nullptr) {
        return QStringLiteral("(no CopySummary command)");
    }
    command->trigger();
    return QApplication::clipboard()->text();
}

}  // namespace expcalc::test
