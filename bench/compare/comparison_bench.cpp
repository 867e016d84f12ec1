// The comparison of races and classes at the size of a large data set:
// the model of 1,000 races x 100 classes (goal < 50 ms), and sorting its
// 100,000 rows in the window's proxy by a figure (goal < 100 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "compare/comparison_table_model.h"
#include "comparison_data.h"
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
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace expcalc::bench

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
