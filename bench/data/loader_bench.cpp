// Loading generated race files of 10, 1,000 and 100,000 entries, beside
// pugixml's bare parse of the same file. The reference stays the plain tree
// (parse_default | parse_comments | parse_pi, kReferenceOptions below), the
// options the loader parsed with before it kept each element's first text
// in the element (kDataParseOptions adds parse_embed_pcdata, which roughly
// halves the nodes): the loader's own parse is part of what it is measured
// on, and a reference that changed with it would hide a gain. The goals,
// in instructions at 100,000 races: the loader <= 1.5x the bare parse, a
// whole data folder as the program reads it (LoadDataFolder: reading,
// hashing, parsing both files) <= 2x.
//
// BM_DataFolderMarks reads and hashes the same folder without parsing it:
// what the one SHA-256 pass over both files costs. After the runs the
// program prints the times at 100,000 races as ratios to the bare parse:
// processor time, the lowest of the repetitions (--benchmark_repetitions),
// since real time also counts waiting for a core on a busy machine.
//
// With --count WHAT (loader, folder, marks, bare) the program does that once
// on the largest file inside expcalc_bench_counted and leaves:
// count_loader.sh counts its instructions with callgrind.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "data/data_folder.h"
#include "data/file_bytes.h"
#include "data/game_data_loader.h"

namespace {

// The reference parse: pugixml's plain tree, every text a node of its own.
constexpr unsigned int kReferenceOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::filesystem::path& TempDir() {
    static std::filesystem::path dir;
    return dir;
}

// An indented race file of Count entries, each with every field and three
// abilities, numbers varied a little from entry to entry.
std::string RaceFile(int Count) {
    static const char* const kFields[] = {"chart",   "cp",      "hpperlevel", "basestr", "maxstr",
                                          "baseint", "maxint",  "basewil",    "maxwil",  "baseagl",
                                          "maxagl",  "basehea", "maxhea",     "basecha", "maxcha"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<races>\n";
    for (int i = 0; i < Count; ++i) {
        xml += "  <race>\n    <name>Race number " + std::to_string(i) + "</name>\n";
        int k = 0;
        for (const char* field : kFields) {
            xml += "    <" + std::string(field) + ">" + std::to_string((i * 7 + k++ * 13) % 120) + "</" + field + ">\n";
        }
        xml += "    <abilities>\n";
        for (int a = 0; a < 3; ++a) {
            xml += "      <ability id=\"" + std::to_string(60 + (i + a) % 40) + "\">" + std::to_string((i % 50) - 25) +
                   "</ability>\n";
        }
        xml += "    </abilities>\n  </race>\n";
    }
    return xml + "</races>\n";
}

std::filesystem::path FileFor(int Count) {
    return TempDir() / ("races_" + std::to_string(Count) + ".xml");
}

// A race file read and parsed as LoadDataFolder reads and parses each of
// its files (without the class file and the fingerprint).
void LoadRaces(const std::filesystem::path& Path, expcalc::TRaceTable& Table) {
    expcalc::LoadRaceXml(expcalc::ReadRegularFileBytes(Path, expcalc::kDataFileSizeLimit).View(), Path.string(), Table);
}

void BM_LoadRaces(benchmark::State& State) {
    const std::filesystem::path path = FileFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        expcalc::TRaceTable table;
        LoadRaces(path, table);
        benchmark::DoNotOptimize(table.records.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_PugixmlBareParse(benchmark::State& State) {
    const std::filesystem::path path = FileFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_file(path.c_str(), kReferenceOptions);
        if (!result) State.SkipWithError(result.description());
        benchmark::DoNotOptimize(doc.first_child());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK(BM_LoadRaces)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlBareParse)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadDataFolder(benchmark::State& State) {
    for (auto _ : State) {
        const expcalc::TDataFolder data = expcalc::LoadDataFolder(TempDir());
        if (!data.Loaded()) State.SkipWithError(data.Fault.c_str());
        benchmark::DoNotOptimize(data.Races.records.data());
    }
}
BENCHMARK(BM_LoadDataFolder)->Unit(benchmark::kMicrosecond);

void BM_DataFolderMarks(benchmark::State& State) {
    for (auto _ : State) {
        const std::string marks = expcalc::DataFolderMarks(TempDir());
        benchmark::DoNotOptimize(marks.data());
    }
}
BENCHMARK(BM_DataFolderMarks)->Unit(benchmark::kMicrosecond);

// The console's report, and the lowest processor time of each benchmark
// for the ratios printed after the runs.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& run : Runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double& best =
                fastest_.try_emplace(run.benchmark_name(), std::numeric_limits<double>::infinity()).first->second;
            best = std::min(best, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(Runs);
    }

    void PrintRatios() const {
        const auto time = [this](const char* Name) {
            const auto found = fastest_.find(Name);
            return found == fastest_.end() ? 0.0 : found->second;
        };
        const double bare = time("BM_PugixmlBareParse/100000");
        if (bare <= 0) return;
        std::printf(
            "\n100,000 races, processor time to pugixml's bare parse of the plain tree (%.1f ms; the loader "
            "parses with each element's first text kept in the element):",
            bare / 1000);
        const std::pair<const char*, const char*> shown[] = {{"loader", "BM_LoadRaces/100000"},
                                                             {"LoadDataFolder", "BM_LoadDataFolder"},
                                                             {"read and SHA-256 of both files", "BM_DataFolderMarks"}};
        for (const auto& [label, name] : shown) {
            if (const double t = time(name); t > 0) std::printf("   %s %.2f x", label, t / bare);
        }
        std::printf("\n");
    }

private:
    std::map<std::string, double> fastest_;
};

// A data folder of the largest race file and a class file of four classes.
void WriteDataFolder() {
    std::filesystem::copy_file(FileFor(100000), expcalc::RaceFilePath(TempDir()),
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream classes(expcalc::ClassFilePath(TempDir()), std::ios::binary);
    classes << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classes>\n";
    for (int i = 0; i < 4; ++i) {
        classes << "  <class><name>Class " << i << "</name><chart>" << 100 + 5 * i
                << "</chart><minhp>3</minhp><maxhp>8</maxhp><titletext>1</titletext></class>\n";
    }
    classes << "</classes>\n";
}

}  // namespace

// The work counted in instructions, once.
extern "C" __attribute__((noinline)) void expcalc_bench_counted(const char* What) {
    if (std::strcmp(What, "loader") == 0) {
        expcalc::TRaceTable table;
        LoadRaces(FileFor(100000), table);
        benchmark::DoNotOptimize(table.records.data());
    } else if (std::strcmp(What, "folder") == 0) {
        const expcalc::TDataFolder data = expcalc::LoadDataFolder(TempDir());
        benchmark::DoNotOptimize(data.Races.records.data());
    } else if (std::strcmp(What, "marks") == 0) {
        const std::string marks = expcalc::DataFolderMarks(TempDir());
        benchmark::DoNotOptimize(marks.data());
    } else {
        pugi::xml_document doc;
        doc.load_file(FileFor(100000).c_str(), kReferenceOptions);
        benchmark::DoNotOptimize(doc.first_child());
    }
}

int main(int argc, char** argv) {
    TempDir() = std::filesystem::temp_directory_path() / ("expcalc_data_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(TempDir());
    for (const int count : {10, 1000, 100000}) {
        std::ofstream(FileFor(count), std::ios::binary) << RaceFile(count);
    }
    WriteDataFolder();
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        expcalc_bench_counted(argv[2]);
        std::filesystem::remove_all(TempDir());
        return 0;
    }

    // One untimed load first: a fresh process pays for growing its heap
    // (page faults), which would fall on whichever benchmark ran first.
    {
        expcalc::TRaceTable table;
        LoadRaces(FileFor(100000), table);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();

    std::filesystem::remove_all(TempDir());
    return 0;
}
