// Levelling routes: filling a route toward values at the top of a 255-point
// range, cheapest first and in order, and the figures of a route of a stage
// per level (what the route window works out on every plan change).
#include <benchmark/benchmark.h>

#include "rules/route.h"

namespace expcalc {
namespace {

// Every attribute from 0 to 255, no CP of its own: the longest fills.
TRaceData WideRace() {
    TRaceData race{};
    race.Name = "Giant";
    for (const TAttributeRowInfo& info : kAttributeRowInfo) {
        race.*info.Base = 0;
        race.*info.Max = 255;
    }
    return race;
}

TAttributeValues AtTop() {
    TAttributeValues values{};
    for (TAttributeValue& value : values) {
        value = {255, 255};
    }
    return values;
}

void BM_FillCheapest(benchmark::State& state) {
    const TRaceData race = WideRace();
    const TAttributeValues targets = AtTop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillRoute(race, targets, TFillOrder::Cheapest));
    }
}
BENCHMARK(BM_FillCheapest)->Unit(benchmark::kMicrosecond);

void BM_FillInOrder(benchmark::State& state) {
    const TRaceData race = WideRace();
    const TAttributeValues targets = AtTop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillRoute(race, targets, TFillOrder::InOrder, {4, 0, 1}));
    }
}
BENCHMARK(BM_FillInOrder)->Unit(benchmark::kMicrosecond);

void BM_FiguresOf200Stages(benchmark::State& state) {
    const TRaceData race = WideRace();
    TClassData cls{};
    cls.MinHP = 6;
    cls.MaxHP = 12;
    TRoute route;
    for (std::int32_t level = 1; level <= kLastLevel; ++level) {
        TAttributeValues values{};
        for (TAttributeValue& value : values) {
            value = {static_cast<std::int16_t>(level), static_cast<std::int16_t>(level)};
        }
        route.push_back({level, values});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(RouteFigures(race, cls, route));
    }
}
BENCHMARK(BM_FiguresOf200Stages)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace expcalc

BENCHMARK_MAIN();
