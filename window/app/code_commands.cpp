// The plan code commands of the command line: a plan file's code, and a
// code's plan.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "data/data_folder.h"
#include "data/display_text.h"
#include "data/plan_code.h"
#include "data/plan_file.h"
#include "rules/plan_resolve.h"

namespace expcalc {

namespace {

int Print(const std::string& text, std::FILE* out) {
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace

int RunCode(const TCommand& command, std::FILE* out, std::FILE* err) {
    const TDataFolder data = LoadDataFolder(command.DataFolder.empty() ? std::filesystem::path(".")
                                                                       : std::filesystem::path(command.DataFolder));
    if (!data.Loaded()) {
        std::fprintf(err, "%s\n", data.Fault.c_str());
        return 1;
    }
    TPlanFile plan;
    try {
        // As File > Open takes it: a code is made only of a plan that opens
        // on these data, and says which entry of a name it means where the
        // data hold the name twice.
        plan = ReadPlanFile(command.PlanFile);
        const TPlanSelection selection =
            ResolvePlan(plan, data.Races.records, data.Classes.records, TRangeCheck::Refuse);
        plan.RaceEntry = EntryOfIndex(data.Races.records, selection.Race);
        plan.ClassEntry = EntryOfIndex(data.Classes.records, selection.Class);
    } catch (const std::exception& error) {
        std::fprintf(err, "expcalc: cannot open %s: %s\n", ShownPath(command.PlanFile).c_str(), error.what());
        return 1;
    }
    plan.DataFingerprint = data.Fingerprint;
    return Print(FormatPlanCode(plan, command.WithNote) + "\n", out);
}

int RunDecode(const TCommand& command, std::FILE* out, std::FILE* err) {
    try {
        return Print(FormatPlanFile(ParsePlanCode(command.PlanCode)), out);
    } catch (const TPlanFileError& error) {
        std::fprintf(err, "expcalc: cannot read the plan code: %s\n", error.what());
        return 1;
    }
}

}  // namespace expcalc
