#pragma once
// The program's command line: what to do, and the two commands that need no
// window at all (a checker for data authors and the chart as CSV).
//
//   expcalc [DATA_FOLDER] [PLAN_FILE]
//   expcalc --check [DATA_FOLDER]
//   expcalc --chart RACE CLASS [DATA_FOLDER]
//   expcalc --compare PLAN_FILE [DATA_FOLDER]
//   expcalc [DATA_FOLDER] PLAN_CODE
//   expcalc --code [--note] PLAN_FILE [DATA_FOLDER]
//   expcalc --decode PLAN_CODE
//   expcalc --solve GOAL [DATA_FOLDER]
//   expcalc --route PLAN_FILE [DATA_FOLDER] [--fill cheapest|ROW,ROW,...]
//   expcalc --help | --version

#include <cstdio>
#include <string>
#include <vector>

namespace expcalc {

enum class TCommandKind { Window, Check, Chart, Compare, Route, Code, Decode, Help, Version, UsageError, Solve };

struct TCommand {
    TCommandKind Kind = TCommandKind::Window;
    std::string DataFolder;  // empty: the current directory
    std::string PlanFile;    // a plan to open in the window, or to compare
    std::string Race;        // --chart
    std::string Class;
    std::string Error;  // what is wrong with a usage error
    std::string Goal;   // --solve, as typed
    // --route --fill: the order of filling, with the rows of an order.
    bool Fill = false;
    bool FillInOrder = false;
    std::vector<std::size_t> FillRows;
    std::string PlanCode;   // a plan code to open in the window, or to decode
    bool WithNote = false;  // --code --note
};

// `arguments` without the program's name.
TCommand ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

// Load both data files of the folder; print the counts (0) or the fault (1).
int RunCheck(const std::string& folder, std::FILE* out, std::FILE* err);
// Print the chart of a race and a class as CSV (0), or why not (1).
int RunChart(const TCommand& command, std::FILE* out, std::FILE* err);
// Print the plan costed with every race and class as CSV (0), or why not (1).
int RunCompare(const TCommand& command, std::FILE* out, std::FILE* err);
// Print the code of a plan file that opens on the data (0), or why not (1).
int RunCode(const TCommand& command, std::FILE* out, std::FILE* err);
// Print the plan of a code as its plan file would hold it (0), or why not (1).
int RunDecode(const TCommand& command, std::FILE* out, std::FILE* err);
// Print the goal solved for every race and class as CSV (0), or why not (1).
int RunSolve(const TCommand& command, std::FILE* out, std::FILE* err);
// Print the plan's route, or the route filled toward its values, as CSV
// (0), or why not (1).
int RunRoute(const TCommand& command, std::FILE* out, std::FILE* err);

}  // namespace expcalc
