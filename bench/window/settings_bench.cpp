// Reading the settings at their worst: a hand-written file just under the
// size the program reads, one list of recent plans filling it (tens of
// thousands of entries, the menus keep eight). A larger file is not read at
// all. The goal: a few milliseconds, so that opening a menu or starting
// never waits on it (200,000 entries once delayed the start by minutes).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/app_settings.h"

namespace {

// A settings file of about `bytes` bytes: one list of recent plans.
QString LongListFile(const QTemporaryDir& dir, std::size_t bytes) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("expcalc.conf"));
    std::string text = "[plans]\nrecent=";
    for (int i = 0; text.size() + 32 < bytes; ++i)
        text += (i ? ", /home/someone/plans/plan" : "/home/someone/plans/plan") + std::to_string(i) + ".expplan";
    text += "\n";
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    return path;
}

void BM_ReadLongestReadableFile(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = LongListFile(dir, static_cast<std::size_t>(expcalc::TAppSettings::kFileSizeLimit));
    expcalc::TAppSettings settings(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.Read());
    }
}
BENCHMARK(BM_ReadLongestReadableFile)->Unit(benchmark::kMillisecond);

void BM_AddRecentPlanToLongestReadableFile(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = LongListFile(dir, static_cast<std::size_t>(expcalc::TAppSettings::kFileSizeLimit));
    for (auto _ : state) {
        state.PauseTiming();
        LongListFile(dir, static_cast<std::size_t>(expcalc::TAppSettings::kFileSizeLimit));
        expcalc::TAppSettings settings(path);
        state.ResumeTiming();
        settings.AddRecentPlan(QStringLiteral("/home/someone/plans/new.expplan"));
    }
}
BENCHMARK(BM_AddRecentPlanToLongestReadableFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
