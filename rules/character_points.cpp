#include "rules/character_points.h"

#include "rules/int32_math.h"

namespace expcalc {

namespace {

// CP earned from level 1 up to Level, exactly, for any 32-bit level (at most
// about 1.2e18). Reaching level i earns 10 + 5 * ((i - 1) div 10); with
// n = Level - 1 levels earned, q = n div 10 and r = n mod 10 the sum of
// (i - 1) div 10 is 5q(q - 1) + (r + 1)q.
std::int64_t CPForLevelExact(std::int64_t Level) {
    if (Level < 2) return 0;
    const std::int64_t n = Level - 1;
    const std::int64_t q = n / 10;
    const std::int64_t r = n % 10;
    return 10 * n + 5 * (5 * q * (q - 1) + (r + 1) * q);
}

}  // namespace

std::int32_t CPForLevel(std::int32_t Level) {
    // The exact sum taken to 32 bits is what a 32-bit running sum gives.
    return Low32(CPForLevelExact(Level));
}

std::int32_t CPCost(std::int32_t from, std::int32_t to) {
    if (to <= from) return 0;
    // n is up to 2^32 - 1 here, so the cost (below 1e18) is formed in 64 bits
    // and, like a 32-bit running sum, wraps to 32 bits.
    const std::int64_t n = std::int64_t{to} - from;
    const std::int64_t q = n / 10;
    const std::int64_t r = n % 10;
    return Low32(5 * q * (q + 1) + r * (q + 1));
}

std::int32_t LevelForCP(std::int32_t spent, std::int32_t raceCP) {
    // The CP still needed beyond the race's own, without wrap-around. The
    // answer is the true lowest level whose CP cover it: the same level as
    // the game's level-by-level search wherever its sums fit 32 bits, and
    // for any 32-bit inputs at most 131,058 (need 2^32 - 1), found by a
    // bounded binary search instead of a search that could run for ages.
    const std::int64_t need = std::int64_t{spent} - raceCP;
    if (need <= 0) return 1;
    std::int64_t low = 2;         // CPForLevelExact(1) = 0 < need
    std::int64_t high = 1 << 18;  // CPForLevelExact(high) > 2^32 > need
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (CPForLevelExact(middle) >= need) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<std::int32_t>(low);
}

}  // namespace expcalc
