// Loading generated race files of 10, 1,000 and 100,000 entries, beside
// pugixml's bare parse of the same file with the same options. The goal:
// the largest file loads in no more than three times the bare parse.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "data/game_data_loader.h"

namespace {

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

void BM_LoadRaceFile(benchmark::State& State) {
    const std::filesystem::path path = FileFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        expcalc::RaceTable table;
        expcalc::LoadRaceFile(path, table);
        benchmark::DoNotOptimize(table.records.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_PugixmlBareParse(benchmark::State& State) {
    const std::filesystem::path path = FileFor(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result =
            doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
        if (!result) State.SkipWithError(result.description());
        benchmark::DoNotOptimize(doc.first_child());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK(BM_LoadRaceFile)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlBareParse)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    TempDir() = std::filesystem::temp_directory_path() / ("expcalc_data_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(TempDir());
    for (const int count : {10, 1000, 100000}) {
        std::ofstream(FileFor(count), std::ios::binary) << RaceFile(count);
    }

    // One untimed load first: a fresh process pays for growing its heap
    // (page faults), which would fall on whichever benchmark ran first.
    {
        expcalc::RaceTable table;
        expcalc::LoadRaceFile(FileFor(100000), table);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::remove_all(TempDir());
    return 0;
}
