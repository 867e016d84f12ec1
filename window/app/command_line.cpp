/*
 * Turns the program's arguments into one TCommand and runs the commands that need no window.
 * ParseCommandLine looks at the first argument and hands the option commands to their own parsers;
 * anything it cannot take becomes a UsageError command carrying the message, instead of an
 * exception. The Run functions load the race and class tables (from the folder named, or as the
 * window would for a plan), resolve a plan as File > Open does, and write text or CSV to `out`.
 * Each returns 0 on success and 1 when loading, resolving or flushing the output fails, with the
 * reason written to `err`.
 */
#include "app/command_line.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/plan_data.h"
#include "data/data_folder.h"
#include "data/display_text.h"
#include "data/plan_code.h"
#include "data/plan_file.h"
#include "rules/character_plan.h"
#include "rules/chart_csv.h"
#include "rules/goal_solver.h"
#include "rules/plan_comparison.h"
#include "rules/plan_resolve.h"
#include "rules/route.h"

namespace expcalc {

namespace {

// Callers return this in place of the command they were parsing, so a bad argument never yields a
// half-filled command of another kind.
TCommand Usage(const std::string& error) {
    TCommand command;
    command.Kind = TCommandKind::UsageError;
    command.Error = error;
    return command;
}

// Both data files of a folder (the current directory when none is named),
// as the window loads them; a fault goes to `err` with the loader's whole
// message.
bool LoadTables(const std::string& folder, RaceTable& races, ClassTable& classes, std::FILE* err) {
    // An empty folder name stands for the current directory, which is how commands without
    // DATA_FOLDER reach here.
    TDataFolder data = LoadDataFolder(folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder));
    if (!data.Loaded()) {
        std::fprintf(err, "%s\n", data.Fault.c_str());
        return false;
    }
    // The loaded tables are moved out; `data` is not used after this.
    races = std::move(data.Races);
    classes = std::move(data.Classes);
    return true;
}

// Why a path named as a data folder is none: there is nothing by that name,
// or what there is (a file, a device) is no folder.
std::string NotAFolder(const std::string& path) {
    std::error_code error;
    // symlink_status looks at a link itself, so a dangling link counts as something there and is
    // called "not a folder" rather than missing; the error_code overload reports a failure instead
    // of throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error)) ? ShownPath(path) + " is not a folder"
                                                                                 : "no such folder: " + ShownPath(path);
}

template <class Record>
const Record* Named(const std::vector<Record>& records, const std::string& name) {
    // The first record whose name matches exactly, letter case included; with a name held twice,
    // the earlier record wins, and nullptr means none.
    const auto found =
        std::find_if(records.begin(), records.end(), [&name](const Record& record) { return record.Name == name; });
    return found == records.end() ? nullptr : &*found;
}

// The most names a failed look-up lists.
constexpr std::size_t kMostNamesListed = 40;

// After "no race named ...": the name of another letter case, when the
// records hold one, and the names they hold, so the user can type one.
template <class Record>
std::string NamesHint(const std::vector<Record>& records, const std::string& typed, const char* kinds,
                      const char* file) {
    const QString wanted = QString::fromStdString(typed);
    QString hint;
    // Reached only after an exact look-up failed, so a case-insensitive match here differs in
    // case: typing "elf" where the data hold "Elf" adds the question about "Elf"; only the first
    // such record is offered.
    for (const Record& record : records) {
        if (QString::fromStdString(record.Name).compare(wanted, Qt::CaseInsensitive) == 0) {
            hint += QStringLiteral("Names are matched exactly, letter case too: did you mean \"%1\"?\n")
                        .arg(QString::fromStdString(QuotedText(record.Name)));
            break;
        }
    }
    QStringList names;
    // Names are listed in data order and cut at kMostNamesListed, each passed through DisplayName
    // before it is printed.
    for (std::size_t index = 0; index < records.size() && index < kMostNamesListed; ++index) {
        names << QString::fromStdString(DisplayName(records[index].Name));
    }
    hint += QStringLiteral("The %1 in %2: %3").arg(QLatin1String(kinds), QLatin1String(file), names.join(", "));
    // With 55 records, 40 names are listed followed by " and 15 more".
    if (records.size() > kMostNamesListed) {
        hint += QStringLiteral(" and %1 more").arg(records.size() - kMostNamesListed);
    }
    return (hint + QLatin1Char('\n')).toStdString();
}

// --code [--note] PLAN_FILE [DATA_FOLDER], --decode PLAN_CODE.
TCommand ParsePlanCodeCommand(const std::vector<std::string>& arguments) {
    // ParseCommandLine calls this only with a non-empty list whose first element is --code or
    // --decode, so front() is safe.
    if (arguments.front() == "--decode") {
        if (arguments.size() != 2) {
            return Usage("--decode takes one plan code");
        }
        return {.Kind = TCommandKind::Decode, .PlanCode = arguments[1]};
    }
    // --note counts only directly after --code; `first` is then the index of the plan file. For
    // "--code --note a.expplan data" the size is 4 = first + 2, so "data" becomes the folder; any
    // size other than first + 1 or first + 2 is refused.
    const bool note = arguments.size() > 1 && arguments[1] == "--note";
    const std::size_t first = note ? 2 : 1;
    if (arguments.size() < first + 1 || arguments.size() > first + 2) {
        return Usage("--code takes a plan file and at most one data folder");
    }
    return {.Kind = TCommandKind::Code,
            .DataFolder = arguments.size() == first + 2 ? arguments[first + 1] : std::string(),
            .PlanFile = arguments[first],
            .WithNote = note};
}

// --solve GOAL [DATA_FOLDER]; a goal that cannot be read is a usage error.
TCommand ParseSolve(const std::vector<std::string>& arguments) {
    // The arguments after --solve: one goal, optionally followed by a folder.
    const std::size_t rest = arguments.size() - 1;
    if (rest < 1 || rest > 2) {
        return Usage("--solve takes a goal and at most one data folder");
    }
    // The goal is read here only to refuse a bad one early; RunSolve reads it again and uses it
    // without looking at its error, so a Solve command must come from this check.
    if (const TGoalRead read = ReadGoal(arguments[1]); !read.Error.empty()) {
        return Usage(read.Error);
    }
    TCommand command{.Kind = TCommandKind::Solve, .DataFolder = rest == 2 ? arguments[2] : std::string()};
    command.Goal = arguments[1];
    return command;
}

// --route PLAN_FILE [DATA_FOLDER] [--fill cheapest|ROW,ROW,...]
TCommand RouteCommand(const std::vector<std::string>& arguments) {
    const std::string usage =
        "--route takes a plan file, at most one data folder and --fill cheapest or "
        "--fill with attributes in order (HEA,STR,INT)";
    // Everything after --route, in the order given; --fill and its value may stand anywhere in it.
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    TCommand command{.Kind = TCommandKind::Route};
    const auto fill = std::find(rest.begin(), rest.end(), "--fill");
    if (fill != rest.end()) {
        // --fill must have exactly one value and that pair must come last, so "--fill cheapest
        // plan.expplan" is refused.
        if (fill + 1 == rest.end() || fill + 2 != rest.end()) {
            return Usage(usage);
        }
        const std::string order = *(fill + 1);
        command.Fill = true;
        if (order != "cheapest") {
            command.FillInOrder = true;
            std::size_t start = 0;
            // The text is split at commas, and `<=` lets the piece after the last comma go through
            // the look-up too, even an empty one. For "HEA,STR" (size 7): start 0 finds the comma
            // at 3 and takes "HEA", start 4 finds none, so comma = 7 and "STR" is taken, then
            // start 8 ends the loop. Repeated names are kept as given.
            while (start <= order.size()) {
                // npos from find is clamped to the text's length, so the last piece runs to the
                // end.
                const std::size_t comma = std::min(order.find(',', start), order.size());
                const int row = AttributeRowOfKey(order.substr(start, comma - start));
                if (row < 0) {
                    return Usage("--fill takes cheapest or attributes in order, such as HEA,STR,INT (not " +
                                 ShownPath(order) + ")");
                }
                command.FillRows.push_back(static_cast<std::size_t>(row));
                start = comma + 1;
            }
        }
        // The --fill pair was checked to be last, so erasing from it to the end removes exactly
        // that pair before the remaining arguments are checked.
        rest.erase(fill, rest.end());
    }
    // What remains must be a plan file and at most one folder, and neither may start with "--", so
    // an unknown or misplaced option is refused rather than taken as a path.
    if (rest.empty() || rest.size() > 2 || rest.front().rfind("--", 0) == 0 ||
        (rest.size() == 2 && rest.back().rfind("--", 0) == 0)) {
        return Usage(usage);
    }
    command.PlanFile = rest.front();
    command.DataFolder = rest.size() == 2 ? rest.back() : std::string();
    return command;
}

// The data of a route: the folder named, else the current directory, and
// when that lacks the plan's race or class, the folders the plan records,
// as the window opens a plan.
bool LoadPlanTables(const TCommand& command, const TPlanFile& plan, RaceTable& races, ClassTable& classes,
                    std::FILE* err) {
    // A folder named on the command line is used as it is, with no fallback to the plan's own
    // folders.
    if (!command.DataFolder.empty()) {
        return LoadTables(command.DataFolder, races, classes, err);
    }
    TDataFolder here = LoadDataFolder(std::filesystem::path("."));
    // The current directory is taken only when it loads and holds both the plan's race and its
    // class.
    if (here.Loaded() && MissingEntry(plan, here.Races.records, here.Classes.records).empty()) {
        races = std::move(here.Races);
        classes = std::move(here.Classes);
        return true;
    }
    const QString path = QString::fromStdString(command.PlanFile);
    // Otherwise the folders recorded in the plan are searched for one holding its data; the first
    // one found is loaded, and a fault there is reported.
    const QString found = FolderWithPlanData(RecordedDataFolders(plan, path), plan);
    if (!found.isEmpty()) {
        return LoadTables(found.toStdString(), races, classes, err);
    }
    // With no recorded folder holding the data, the current directory is still used when it loads,
    // even lacking the plan's race or class, and resolving the plan afterwards decides; only a
    // current directory that fails to load stops here.
    if (!here.Loaded()) {
        std::fprintf(err, "%s\n", here.Fault.c_str());
        return false;
    }
    races = std::move(here.Races);
    classes = std::move(here.Classes);
    return true;
}

}  // namespace

TCommand ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        // No arguments give a default-constructed command.
        return {};
    }
    const std::string& first = arguments.front();
    const std::size_t rest = arguments.size() - 1;
    if (first == "--help" || first == "-h") {
        // --help and --version are taken only on their own; anything after them is a usage error.
        return rest == 0 ? TCommand{.Kind = TCommandKind::Help} : Usage("--help takes nothing after it");
    }
    if (first == "--version") {
        return rest == 0 ? TCommand{.Kind = TCommandKind::Version} : Usage("--version takes nothing after it");
    }
    if (first == "--check") {
        if (rest > 1) {
            return Usage("--check takes at most one data folder");
        }
        return {.Kind = TCommandKind::Check, .DataFolder = rest == 1 ? arguments[1] : std::string()};
    }
    if (first == "--chart") {
        if (rest < 2 || rest > 3) {
            return Usage("--chart takes a race, a class and at most one data folder");
        }
        return {.Kind = TCommandKind::Chart,
                .DataFolder = rest == 3 ? arguments[3] : std::string(),
                .Race = arguments[1],
                .Class = arguments[2]};
    }
    if (first == "--compare") {
        if (rest < 1 || rest > 2) {
            return Usage("--compare takes a plan file and at most one data folder");
        }
        return {.Kind = TCommandKind::Compare,
                .DataFolder = rest == 2 ? arguments[2] : std::string(),
                .PlanFile = arguments[1]};
    }
    if (first == "--code" || first == "--decode") {
        return ParsePlanCodeCommand(arguments);
    }
    if (first == "--solve") {
        return ParseSolve(arguments);
    }
    if (first == "--route") {
        return RouteCommand(arguments);
    }
    // Checked after every known option, so any other argument starting with a dash is an unknown
    // option, never a path.
    if (first.rfind("-", 0) == 0) {
        return Usage("unknown option " + ShownPath(first));
    }
    if (rest > 1) {
        return Usage("a data folder and a plan file at most");
    }
    std::error_code error;
    // A path with the plan suffix counts as a plan even when no such file exists; without it, any
    // existing regular file counts. Both tests use the error_code overloads, so a failing look at
    // the file system gives false rather than throwing.
    const auto isPlan = [&error](const std::string& path) {
        return std::filesystem::path(path).extension() == std::string(".") + kPlanFileSuffix ||
               std::filesystem::is_regular_file(path, error);
    };
    // A code is a code unless a file of that very name is there.
    const auto isCode = [&error](const std::string& text) {
        return LooksLikePlanCode(text) && !std::filesystem::exists(text, error);
    };
    // DATA_FOLDER PLAN_CODE: tried before the plan-file form, so a code given after a folder opens
    // as a code unless a file of that name exists.
    if (rest == 1 && isCode(arguments[1]) && std::filesystem::is_directory(first, error)) {
        return {.Kind = TCommandKind::Window, .DataFolder = first, .PlanCode = arguments[1]};
    }
    if (rest == 0 && isCode(first)) {
        return {.Kind = TCommandKind::Window, .PlanCode = first};
    }
    // Two arguments that are not folder and code must be a folder and a plan file, the folder
    // checked first so its fault is the one reported.
    if (rest == 1) {
        // DATA_FOLDER PLAN_FILE: the plan on the data of that folder.
        if (!std::filesystem::is_directory(first, error)) {
            return Usage(NotAFolder(first));
        }
        if (!isPlan(arguments[1])) {
            return Usage("not a plan file: " + ShownPath(arguments[1]));
        }
        return {.Kind = TCommandKind::Window, .DataFolder = first, .PlanFile = arguments[1]};
    }
    // One argument: a folder wins over a plan file, and what is neither is reported as not a
    // folder.
    if (std::filesystem::is_directory(first, error)) {
        return {.Kind = TCommandKind::Window, .DataFolder = first};
    }
    if (isPlan(first)) {
        return {.Kind = TCommandKind::Window, .PlanFile = first};
    }
    return Usage(NotAFolder(first));
}

std::string UsageText() {
    return "Usage: expcalc [DATA_FOLDER] [PLAN_FILE | PLAN_CODE]\n"
           "       expcalc --check [DATA_FOLDER]\n"
           "       expcalc --chart RACE CLASS [DATA_FOLDER]\n"
           "       expcalc --compare PLAN_FILE [DATA_FOLDER]\n"
           "       expcalc --code [--note] PLAN_FILE [DATA_FOLDER]\n"
           "       expcalc --decode PLAN_CODE\n"
           "       expcalc --solve GOAL [DATA_FOLDER]\n"
           "       expcalc --route PLAN_FILE [DATA_FOLDER] [--fill cheapest|ATTR,ATTR,...]\n"
           "       expcalc --help | --version\n"
           "\n"
           "Opens the Experience Calculator on tarnrace.xml and tarnclass.xml of DATA_FOLDER\n"
           "(default: the current directory), with PLAN_FILE (a saved .expplan plan) on\n"
           "show, or the plan of PLAN_CODE (one line starting \"expcalc1:\", as Edit > Copy\n"
           "Plan Code makes it). A plan made on other data opens on the data folder it\n"
           "was saved with.\n"
           "\n"
           "  --check    load both data files without a window; print their counts, or the\n"
           "             fault; exit 0 when both load, 1 when one is faulty\n"
           "  --chart    print the chart of levels 1 to 200 of RACE and CLASS (names as in\n"
           "             the data files) as CSV\n"
           "  --compare  print the plan of PLAN_FILE costed with every race and class of\n"
           "             the data as CSV, one row per race and class in data order;\n"
           "             without DATA_FOLDER the plan's own data are used where the\n"
           "             current directory lacks them\n"
           "  --code     print the plan code of PLAN_FILE, made on the data of DATA_FOLDER;\n"
           "             with --note, the plan's note goes into the code too\n"
           "  --decode   print the plan of PLAN_CODE as its plan file would hold it, or\n"
           "             why the code cannot be read (exit 1)\n"
           "  --solve    print, for every race and class of the data as CSV, the cheapest\n"
           "             attributes that meet GOAL and the lowest level that pays for them;\n"
           "             GOAL is comma-separated NAME>=NUMBER minimums, e.g.\n"
           "             \"hp_average>=3000,regeneration>=10,STR>=70\", with level=N to\n"
           "             solve at that level and max=NAME (with level=N) to raise NAME\n"
           "             with the CP left; NAME is one of\n"
           "             STR INT WIL AGL HEA CHA hp_low hp_high hp_average mana_kai\n"
           "             regeneration encumbrance light medium heavy\n"
           "  --route    print the stages of the levelling route of PLAN_FILE as CSV, one row\n"
           "             per stage with its figures and problems; with --fill, the route\n"
           "             filled from the race's starting values toward the plan's values,\n"
           "             cheapest point first or the attributes in the order given (e.g.\n"
           "             HEA,STR,INT; the others follow). Without DATA_FOLDER the plan's\n"
           "             own data are used where the current directory lacks them\n"
           "  --help     print this text\n"
           "  --version  print the version\n"
           "\n"
           "Exit status 2 means the command line was not understood.\n";
}

std::string VersionText() {
    return std::string("expcalc ") + EXPCALC_VERSION + "\n";
}

// An empty `folder` loads the current directory; on success one line gives each data file's name
// and record count.
int RunCheck(const std::string& folder, std::FILE* out, std::FILE* err) {
    RaceTable races;
    ClassTable classes;
    if (!LoadTables(folder, races, classes, err)) {
        return 1;
    }
    std::fprintf(out, "%s: %zu races, %s: %zu classes\n", kRaceFileName, races.records.size(), kClassFileName,
                 classes.records.size());
    return 0;
}

int RunChart(const TCommand& command, std::FILE* out, std::FILE* err) {
    RaceTable races;
    ClassTable classes;
    if (!LoadTables(command.DataFolder, races, classes, err)) {
        return 1;
    }
    // Both names are looked up first; when both are missing, only the race is reported, with its
    // hint.
    const TRaceData* race = Named(races.records, command.Race);
    const TClassData* cls = Named(classes.records, command.Class);
    if (race == nullptr || cls == nullptr) {
        // The name as typed may hold anything a terminal would act on.
        std::fprintf(err, "expcalc: no %s named \"%s\" in %s\n", race == nullptr ? "race" : "class",
                     QuotedText(race == nullptr ? command.Race : command.Class).c_str(),
                     race == nullptr ? kRaceFileName : kClassFileName);
        const std::string hint = race == nullptr ? NamesHint(races.records, command.Race, "races", kRaceFileName)
                                                 : NamesHint(classes.records, command.Class, "classes", kClassFileName);
        std::fputs(hint.c_str(), err);
        return 1;
    }
    // ChartAdjust combines the race and the class, and ChartCsv renders the result as CSV text.
    const std::string csv = ChartCsv(ChartAdjust(*race, *cls));
    std::fwrite(csv.data(), 1, csv.size(), out);
    // The exit status also reports a failed flush, so output that could not be written ends with
    // 1.
    return std::fflush(out) == 0 ? 0 : 1;
}

int RunCompare(const TCommand& command, std::FILE* out, std::FILE* err) {
    TPlanFile file;
    try {
        // A plan file that cannot be read stops before any data are loaded.
        file = ReadPlanFile(command.PlanFile);
    } catch (const std::exception& error) {
        std::fprintf(err, "expcalc: cannot open %s: %s\n", ShownPath(command.PlanFile).c_str(), error.what());
        return 1;
    }
    // The plan's own data where the folder it is compared in lacks them, as
    // the window opens it.
    RaceTable races;
    ClassTable classes;
    if (!LoadPlanTables(command, file, races, classes, err)) {
        return 1;
    }
    TPlanSelection selection;
    try {
        // As File > Open takes it: a plan that would not open is not costed.
        selection = ResolvePlan(file, races.records, classes.records, TRangeCheck::Refuse);
    } catch (const std::exception& error) {
        std::fprintf(err, "expcalc: cannot open %s: %s\n", ShownPath(command.PlanFile).c_str(), error.what());
        return 1;
    }
    const TCharacterPlan plan{&races.records.at(static_cast<std::size_t>(selection.Race)),
                              &classes.records.at(static_cast<std::size_t>(selection.Class)), selection.Level,
                              selection.Attributes};
    // ComparePlan costs the plan with every race and class, and ComparisonCsv writes one row for
    // each, in data order.
    const std::string csv =
        ComparisonCsv(ComparePlan(plan, races.records, classes.records), races.records, classes.records);
    std::fwrite(csv.data(), 1, csv.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace expcalc

namespace expcalc {

int RunSolve(const TCommand& command, std::FILE* out, std::FILE* err) {
    RaceTable races;
    ClassTable classes;
    if (!LoadTables(command.DataFolder, races, classes, err)) {
        return 1;
    }
    // Only `.Goal` is used: the goal's error was checked when ParseSolve made the command.
    const TGoal goal = ReadGoal(command.Goal).Goal;
    const std::string csv =
        GoalCsv(goal, SolveGoalTable(goal, races.records, classes.records), races.records, classes.records);
    std::fwrite(csv.data(), 1, csv.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

int RunRoute(const TCommand& command, std::FILE* out, std::FILE* err) {
    TPlanFile plan;
    try {
        plan = ReadPlanFile(command.PlanFile);
    } catch (const std::exception& error) {
        std::fprintf(err, "expcalc: cannot open %s: %s\n", ShownPath(command.PlanFile).c_str(), error.what());
        return 1;
    }
    RaceTable races;
    ClassTable classes;
    if (!LoadPlanTables(command, plan, races, classes, err)) {
        return 1;
    }
    std::string csv;
    try {
        // As File > Open takes it: a plan that would not open is not shown.
        const TPlanSelection selection = ResolvePlan(plan, races.records, classes.records, TRangeCheck::Refuse);
        const TRaceData& race = races.records.at(static_cast<std::size_t>(selection.Race));
        const TClassData& cls = classes.records.at(static_cast<std::size_t>(selection.Class));
        // With --fill the stages are built by FillRoute from the plan's attributes, in the order
        // asked for; without it, the route recorded in the plan is resolved against the race.
        if (command.Fill) {
            const TRouteFill fill =
                FillRoute(race, selection.Attributes, command.FillInOrder ? TFillOrder::InOrder : TFillOrder::Cheapest,
                          command.FillRows);
            csv = RouteCsv(RouteFigures(race, cls, fill.Stages, fill.Unreached));
        } else {
            // ResolveRoute runs inside the same try, so a route that cannot be resolved is
            // reported like a plan that will not open.
            csv = RouteCsv(RouteFigures(race, cls, ResolveRoute(plan, race, TRangeCheck::Refuse).Stages));
        }
    } catch (const std::exception& error) {
        std::fprintf(err, "expcalc: cannot open %s: %s\n", ShownPath(command.PlanFile).c_str(), error.what());
        return 1;
    }
    // Nothing is written to `out` until the whole CSV is made, so a plan that fails part-way
    // leaves the output empty.
    std::fwrite(csv.data(), 1, csv.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace expcalc
