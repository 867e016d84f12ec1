// The goal solver: one race and class, and the whole table of 1,000 races
// and 100 classes that `expcalc --solve` and the comparison's goal columns
// work out, for a goal of three minimums.

#include <benchmark/benchmark.h>

#include "../compare/comparison_data.h"
#include "rules/goal_solver.h"

namespace expcalc {
namespace {

constexpr const char* kGoal = "hp_average>=1500,regeneration>=8,STR>=70";

void BM_SolveOneRaceAndClass(benchmark::State& state) {
    const std::vector<TRaceData> races = bench::ManyRaces(1);
    const std::vector<TClassData> classes = bench::ManyClasses(4);  // the fourth a druid
    const TGoal goal = ReadGoal(kGoal).Goal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveGoal(goal, races.front(), classes[static_cast<std::size_t>(state.range(0))]));
    }
}
BENCHMARK(BM_SolveOneRaceAndClass)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SolveTable(benchmark::State& state) {
    const std::vector<TRaceData> races = bench::ManyRaces(1000);
    const std::vector<TClassData> classes = bench::ManyClasses(100);
    const TGoal goal = ReadGoal(kGoal).Goal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveGoalTable(goal, races, classes));
    }
}
BENCHMARK(BM_SolveTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace expcalc

BENCHMARK_MAIN();
