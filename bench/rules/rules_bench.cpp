// Costs of the game rules as the window uses them: a whole chart per race or
// class choice, the Info page's figures per change, the level of a spending.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "rules/character_points.h"
#include "rules/derived_stats.h"
#include "rules/experience.h"

namespace expcalc {
namespace {

constexpr std::int32_t kChartAdjust = 35;  // a 135 % race and class pair

using Chart = std::array<TExpValue, 201>;

// Computes each level on its own, so chart[1..200] are filled and chart[0] is left untouched.
void ChartFromScratch(Chart& chart, std::int32_t adjust) {
    chart[1] = StartExp(adjust);
    for (std::int32_t level = 2; level <= 200; ++level)
        chart[static_cast<std::size_t>(level)] = CalcLevelExp(level - 1, adjust);
}

// Computes each level from the one before it. For example, level 2 comes from chart[1] with 0, and
// level 3 from chart[2] with 1.
void ChartCarried(Chart& chart, std::int32_t adjust) {
    chart[1] = StartExp(adjust);
    for (std::int32_t level = 2; level <= 200; ++level) {
        chart[static_cast<std::size_t>(level)] = NextLevelExp(chart[static_cast<std::size_t>(level) - 1], level - 2);
    }
}

// Checked once, outside any timing: both ways must give the same digits.
void CheckChartsAgree() {
    // Value-initialised, so the unused chart[0] is 0 in both arrays and the whole-array comparison
    // is meaningful.
    Chart scratch{}, carried{};
    ChartFromScratch(scratch, kChartAdjust);
    ChartCarried(carried, kChartAdjust);
    const TExpChart oneCall = CalcExpChart(kChartAdjust);
    // CalcExpChart's first element is compared with level 1, and std::equal reads as many entries
    // as oneCall holds from carried[1] onward.
    if (scratch != carried || !std::equal(oneCall.begin(), oneCall.end(), carried.begin() + 1)) {
        std::cerr << "the three ways of computing a chart disagree\n";
        std::abort();
    }
}

void BM_ChartFromScratch(benchmark::State& state) {
    // Runs outside the timed loop, each time the framework calls the benchmark function.
    CheckChartsAgree();
    Chart chart{};
    for (auto _ : state) {
        ChartFromScratch(chart, kChartAdjust);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_ChartFromScratch);

void BM_ChartCarried(benchmark::State& state) {
    CheckChartsAgree();
    Chart chart{};
    std::int32_t adjust = kChartAdjust;
    for (auto _ : state) {
        // Hiding adjust from the optimiser on every round prevents the chart from being computed
        // once and hoisted out of the loop.
        benchmark::DoNotOptimize(adjust);
        ChartCarried(chart, adjust);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_ChartCarried);

void BM_ChartInOneCall(benchmark::State& state) {
    CheckChartsAgree();
    std::int32_t adjust = kChartAdjust;
    for (auto _ : state) {
        benchmark::DoNotOptimize(adjust);
        benchmark::DoNotOptimize(CalcExpChart(adjust));
    }
}
BENCHMARK(BM_ChartInOneCall);

// Everything one refresh of the Info page computes.
void BM_InfoFigures(benchmark::State& state) {
    TRaceData race{};
    race.AbilityId[0] = abManaBonus;
    race.AbilityValue[0] = 2;
    race.AbilityId[1] = abEncumbrancePct;
    race.AbilityValue[1] = 25;
    TClassData cls{};
    cls.MagicType = mtMage;
    cls.MagicLevel = 2;
    cls.MinHP = 5;
    cls.MaxHP = 10;
    std::int32_t level = 100;
    std::int16_t STR = 80, INT = 60, WIL = 40, HEA = 65, CHA = 30;
    for (auto _ : state) {
        // level and HEA pass through DoNotOptimize on every round, so the HP figures are
        // recomputed each time rather than folded into constants.
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(HEA);
        const std::int32_t low = CalcMinHP(level, cls.MinHP, cls.MaxHP, HEA);
        const std::int32_t high = CalcMaxHP(level, cls.MinHP, cls.MaxHP, HEA);
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        benchmark::DoNotOptimize(CalcHPAverage(low, high));
        benchmark::DoNotOptimize(CalcManaKai(level, cls, race));
        benchmark::DoNotOptimize(CalcManaRegen(level, cls, INT, WIL, CHA));
        benchmark::DoNotOptimize(CalcEncumbrance(STR, race));
    }
}
BENCHMARK(BM_InfoFigures);

void BM_LevelForCPNear200(benchmark::State& state) {
    std::int32_t spent = 11'450;
    const std::int32_t raceCP = 40;
    for (auto _ : state) {
        // Hiding spent each round forces LevelForCP to run again instead of reusing an earlier
        // result.
        benchmark::DoNotOptimize(spent);
        benchmark::DoNotOptimize(LevelForCP(spent, raceCP));
    }
}
BENCHMARK(BM_LevelForCPNear200);

}  // namespace
}  // namespace expcalc

BENCHMARK_MAIN();
