// The calculator: one window, run until it is closed; or, from the command
// line, a check of the data files or the chart as CSV, with no window.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "app/main_window.h"
#include "application.h"
#include "data/display_text.h"

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// What runs without any windowing: the checker must work on a server.
bool NeedsNoWindow(const expcalc::TCommand& command) {
    return command.Kind != expcalc::TCommandKind::Window;
}

// The data folder named on the command line as the window takes it: whole,
// with its links resolved, as the current directory it once became showed
// it; none when it is no folder the program may enter.
std::optional<QString> EnteredFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(whole, error) || ::access(whole.c_str(), X_OK) != 0) {
        return std::nullopt;
    }
    return QFile::decodeName(QByteArray::fromStdString(whole.string()));
}

int RunWithoutWindow(const expcalc::TCommand& command) {
    switch (command.Kind) {
        case expcalc::TCommandKind::Help: std::fputs(expcalc::UsageText().c_str(), stdout); return 0;
        case expcalc::TCommandKind::Version: std::fputs(expcalc::VersionText().c_str(), stdout); return 0;
        case expcalc::TCommandKind::Check: return expcalc::RunCheck(command.DataFolder, stdout, stderr);
        case expcalc::TCommandKind::Chart: return expcalc::RunChart(command, stdout, stderr);
        case expcalc::TCommandKind::Compare: return expcalc::RunCompare(command, stdout, stderr);
        case expcalc::TCommandKind::Code: return expcalc::RunCode(command, stdout, stderr);
        case expcalc::TCommandKind::Decode: return expcalc::RunDecode(command, stdout, stderr);
        case expcalc::TCommandKind::Solve: return expcalc::RunSolve(command, stdout, stderr);
        case expcalc::TCommandKind::Route: return expcalc::RunRoute(command, stdout, stderr);
        default:
            std::fprintf(stderr, "expcalc: %s\n\n%s", command.Error.c_str(), expcalc::UsageText().c_str());
            return 2;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // The commands without a window are told apart before Qt starts, so that
    // no display is ever asked for.
    if (const expcalc::TCommand command = expcalc::ParseCommandLine(Arguments(argc, argv)); NeedsNoWindow(command)) {
        // Qt's own options (-platform, -style ...) are for the window only.
        const bool qtOption =
            command.Kind == expcalc::TCommandKind::UsageError && argc > 1 && argv[1][0] == '-' && argv[1][1] != '-';
        if (!qtOption) {
            return RunWithoutWindow(command);
        }
    }

    QApplication application(argc, argv);
    expcalc::PrepareApplication();
    // The arguments as bytes, Qt's own options taken out: a file's name
    // need not be text (QApplication::arguments() would change such bytes).
    const expcalc::TCommand command = expcalc::ParseCommandLine(Arguments(argc, argv));
    if (NeedsNoWindow(command)) {
        return RunWithoutWindow(command);
    }
    // A plan is named from where the program was started, and so is the data
    // folder; without one the data files are read from the current directory.
    std::error_code error;
    const std::filesystem::path planBytes =
        command.PlanFile.empty() ? std::filesystem::path() : std::filesystem::absolute(command.PlanFile, error);
    const QString plan = QFile::decodeName(QByteArray::fromStdString(planBytes.string()));
    const bool planNameIsText = QFile::encodeName(plan).toStdString() == planBytes.string();
    const std::optional<QString> dataFolder =
        command.DataFolder.empty() ? std::optional<QString>(QDir::currentPath()) : EnteredFolder(command.DataFolder);
    if (!dataFolder) {
        std::fprintf(stderr, "expcalc: cannot enter the folder %s\n", expcalc::ShownPath(command.DataFolder).c_str());
        return 2;
    }
    // With a plan to open, the messages of the start wait for it: a folder
    // without data is no news when the plan brings its own.
    QStringList held;
    bool holding = !plan.isEmpty();
    const auto report = [&held, &holding](const QString& text) {
        if (holding) {
            held.append(text);
        } else {
            expcalc::ShowErrorBox(text);
        }
    };
    const auto window = expcalc::CreateMainWindow(*dataFolder, command.DataFolder.empty(), report);
    window->RestoreWindowState(plan.isEmpty());
    window->show();
    if (!plan.isEmpty()) {
        const qsizetype ofTheStart = held.size();
        const bool opened = planNameIsText ? window->OpenPlan(plan) : window->OpenPlanNamedInBytes(planBytes);
        holding = false;
        for (qsizetype k = opened ? ofTheStart : 0; k < held.size(); ++k) {
            expcalc::ShowErrorBox(held[k]);
        }
    }
    if (!command.PlanCode.empty()) {
        window->OpenPlanCode(QString::fromStdString(command.PlanCode));
    }
    return QApplication::exec();
}
