// The comparison of races and classes at the size of a large data set:
// the model of 1,000 races x 100 classes (goal <= 10 ms, <= 60 M
// instructions; with a goal set, whose answers are worked out again only
// when the data change), and sorting its 100,000 rows in the window's proxy
// by a figure and by a name (goal: the name sort <= 1.5x the figure sort).
//
// With --count WHAT (model, figure-sort, name-sort) the program does that
// once inside expcalc_bench_counted and leaves: count_model.sh counts its
// instructions with callgrind.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstring>

#include "compare/comparison_table_model.h"
#include "comparison_data.h"
#include "rules/goal_solver.h"
#include "rules/plan_comparison.h"

namespace expcalc::bench {
namespace {

const std::vector<TRaceData>& Races() {
    static const std::vector<TRaceData> races = ManyRaces(1000);
    return races;
}

const std::vector<TClassData>& Classes() {
    static const std::vector<TClassData> classes = ManyClasses(100);
    return classes;
}

void BM_ComparePlan(benchmark::State& state) {
    const TCharacterPlan plan = SpendingPlan(Races(), Classes());
    for (auto _ : state) {
        TPlanComparison comparison = ComparePlan(plan, Races(), Classes());
        benchmark::DoNotOptimize(comparison.Rows.data());
    }
    state.counters["rows"] = static_cast<double>(Races().size() * Classes().size());
}
BENCHMARK(BM_ComparePlan)->Unit(benchmark::kMillisecond);

// The table as the window fills it, then sorted by a column of figures.
void BM_SortRows(benchmark::State& state) {
    TComparisonTableModel model;
    model.SetPlan(SpendingPlan(Races(), Classes()), Races(), Classes());
    TComparisonProxy proxy;
    proxy.setSourceModel(&model);
    const int column = static_cast<int>(state.range(0));
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        // Each round sorts the other way, so no round finds the rows in order.
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        proxy.sort(column, order);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_SortRows)
    ->Arg(static_cast<int>(TComparisonColumn::ExperienceAtLevelRequired))
    ->Arg(static_cast<int>(TComparisonColumn::HPAverage))
    ->Arg(static_cast<int>(TComparisonColumn::Race))
    ->Arg(static_cast<int>(TComparisonColumn::Class))
    ->Unit(benchmark::kMillisecond);

// The window's model after a plan change: the comparison, the names, and
// the goal's answers kept since the data did not change.
void BM_ModelSetPlan(benchmark::State& state) {
    TComparisonTableModel model;
    model.SetGoal(ReadGoal("hp_average>=300").Goal);
    const TCharacterPlan plan = SpendingPlan(Races(), Classes());
    model.SetPlan(plan, Races(), Classes());
    for (auto _ : state) {
        model.SetPlan(plan, Races(), Classes());
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ModelSetPlan)->Unit(benchmark::kMillisecond);

struct TCountedModel {
    TComparisonTableModel Model;
    TComparisonProxy Proxy;
    TCharacterPlan Plan = SpendingPlan(Races(), Classes());
};

// The work counted in instructions: one plan change of the model (alone,
// or with the proxy mapping the new rows as the window's does), or one sort
// of its rows; what it starts from is made before.
extern "C" __attribute__((noinline)) void expcalc_bench_counted(TCountedModel& counted, const char* what) {
    if (std::strcmp(what, "model") == 0 || std::strcmp(what, "model-proxy") == 0) {
        counted.Model.SetPlan(counted.Plan, Races(), Classes());
    } else if (std::strcmp(what, "figure-sort") == 0) {
        counted.Proxy.sort(static_cast<int>(TComparisonColumn::HPAverage), Qt::DescendingOrder);
    } else {
        counted.Proxy.sort(static_cast<int>(TComparisonColumn::Race), Qt::DescendingOrder);
    }
    benchmark::DoNotOptimize(counted.Proxy.rowCount());
}

int CountOnce(const char* what) {
    TCountedModel counted;
    counted.Model.SetGoal(ReadGoal("hp_average>=300").Goal);
    counted.Model.SetPlan(counted.Plan, Races(), Classes());
    if (std::strcmp(what, "model") != 0) {
        counted.Proxy.setSourceModel(&counted.Model);
    }
    expcalc_bench_counted(counted, what);
    return 0;
}

}  // namespace
}  // namespace expcalc::bench

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
        return expcalc::bench::CountOnce(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
