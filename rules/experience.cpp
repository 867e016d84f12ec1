#include "rules/experience.h"

#include <algorithm>

namespace expcalc {

namespace {

constexpr std::uint64_t kBillion = 1'000'000'000;
// Units * m below this fits an unsigned 32-bit word.
constexpr std::uint64_t kWordRange = std::uint64_t{1} << 32;

// Steps up to here take their rates from ExpRateTable; later steps have
// fixed rates in three runs.
constexpr std::int32_t kTableSteps = static_cast<std::int32_t>(ExpRateTable.size());
constexpr std::int32_t kLast115Step = 53;
constexpr std::int32_t kLast109Step = 56;

// The early steps divide by small numbers and their quotients fit 32 bits,
// where division is cheaper; the later ones divide by the constant 100.
inline std::uint64_t DivideByRate(std::uint64_t value, std::uint64_t divisor) {
    if (divisor == 100) return value / 100;
    if (value < kWordRange) return static_cast<std::uint32_t>(value) / static_cast<std::uint32_t>(divisor);
    return value / divisor;
}

// One step at rate m/d. Kept inline so that the runs of fixed rates below
// are compiled with their constants, which is most of a chart's speed.
inline TExpValue ApplyRate(TExpValue value, std::uint64_t m, std::uint64_t d) {
    // Scale the remainder; once the product no longer fits 32 bits the last
    // two digits are dropped and the result is brought back to hundreds.
    // Worked in 64 bits so that a value handed in with Units above its range
    // cannot overflow either.
    const std::uint64_t units = value.Units;
    const std::uint64_t scaled =
        units * m < kWordRange ? DivideByRate(units * m, d) : DivideByRate(units / 100 * m, d) * 100;

    // The billions word grows by 1 + m/1000 per step, not by m/d: its
    // share is Billions * m * 1,000,000, which needs 64 bits.
    const std::uint64_t grown = std::uint64_t{value.Billions} * m * 1'000'000;
    const std::uint64_t total = grown + scaled;

    if (total < kBillion) {
        value.Units = static_cast<std::uint32_t>(total);  // the first 60-odd levels
    } else {
        // Unsigned 32-bit addition: far beyond the chart's percents the
        // billions word wraps around, as the game's word does, without
        // undefined behaviour.
        value.Billions += static_cast<std::uint32_t>(total / kBillion);
        value.Units = static_cast<std::uint32_t>(total % kBillion);
    }
    return value;
}

// Applies steps 0 .. count - 1 to value, handing each result with the level
// it belongs to (step + 2) to visit.
template <typename Visit>
TExpValue RunSteps(TExpValue value, std::int32_t count, Visit visit) {
    std::int32_t step = 0;
    for (; step < count && step < kTableSteps; ++step) {
        const TExpRate rate = ExpRateTable[static_cast<std::size_t>(step)];
        value = ApplyRate(value, static_cast<std::uint64_t>(rate.Multiplier), static_cast<std::uint64_t>(rate.Divisor));
        visit(step + 2, value);
    }
    for (; step < count && step <= kLast115Step; ++step) {
        value = ApplyRate(value, 115, 100);
        visit(step + 2, value);
    }
    for (; step < count && step <= kLast109Step; ++step) {
        value = ApplyRate(value, 109, 100);
        visit(step + 2, value);
    }
    for (; step < count; ++step) {
        value = ApplyRate(value, 108, 100);
        visit(step + 2, value);
    }
    return value;
}

}  // namespace

TExpRate ExpStepRate(std::int32_t step) {
    if (step < 0) return {1, 1};
    if (step < kTableSteps) return ExpRateTable[static_cast<std::size_t>(step)];
    if (step <= kLast115Step) return {115, 100};
    if (step <= kLast109Step) return {109, 100};
    return {108, 100};
}

TExpValue StartExp(std::int32_t ChartAdjust) {
    // Inside the clamped range ChartAdjust * 1000 + 100,000 fits a signed
    // 32-bit integer and is not negative, so the game's formula runs as is.
    const std::int32_t adjust = std::clamp(ChartAdjust, kMinChartAdjust, kMaxChartAdjust);
    TExpValue value;
    value.Units = static_cast<std::uint32_t>((adjust * 1000 + 100'000) / 100);
    return value;
}

TExpValue NextLevelExp(TExpValue value, std::int32_t step) {
    if (step < 0) return value;
    const TExpRate rate = ExpStepRate(step);
    return ApplyRate(value, static_cast<std::uint64_t>(rate.Multiplier), static_cast<std::uint64_t>(rate.Divisor));
}

TExpValue CalcLevelExp(std::int32_t Steps, std::int32_t ChartAdjust) {
    return RunSteps(StartExp(ChartAdjust), Steps, [](std::int32_t, TExpValue) {});
}

TExpChart CalcExpChart(std::int32_t ChartAdjust) {
    TExpChart chart{};
    chart[0] = StartExp(ChartAdjust);
    const auto last = static_cast<std::int32_t>(chart.size());
    RunSteps(chart[0], last - 1,
             [&chart](std::int32_t level, TExpValue value) { chart[static_cast<std::size_t>(level) - 1] = value; });
    return chart;
}

std::int64_t ExpAmount(TExpValue value) {
    // At most (2^32 - 1) * 10^9 + 10^9 - 1 < 2^63 for any pair of words.
    return static_cast<std::int64_t>(std::uint64_t{value.Billions} * kBillion + value.Units);
}

std::string FormatExp(std::int64_t amount, std::string_view separator) {
    // The magnitude in unsigned arithmetic, so INT64_MIN needs no negation.
    const bool negative = amount < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(amount);
    if (negative) magnitude = 0 - magnitude;

    // Digits from the right, a separator before every further group of three;
    // the separator goes in reversed so the whole text can be turned once.
    std::string reversed;
    const std::string reversedSeparator(separator.rbegin(), separator.rend());
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed += reversedSeparator;
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (negative) reversed += '-';
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace expcalc
