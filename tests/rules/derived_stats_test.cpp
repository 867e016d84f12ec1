/*
 * Tests the derived figures (hit points, mana, regeneration and encumbrance) together with the
 * extended-precision type TExt they are computed in. TExt's constants are pinned to exact
 * significand and exponent pairs, and its truncation and half-to-even rounding are checked on
 * their own. Tables then fix each figure, including 32-bit wraparound on extreme inputs. On x86
 * with an 80-bit long double, reference functions redo the hit point and encumbrance formulas in
 * long double, and random and halfway inputs must agree with them exactly.
 */
#include "rules/derived_stats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "rules/extended_float.h"

namespace expcalc {
namespace {

// Sets only the magic type, magic level and HP range; every other field keeps the value that
// TClassData{} gives it.
TClassData MakeClass(TMagicType type, std::int32_t magicLevel, std::int32_t minHP = 5, std::int32_t maxHP = 10) {
    TClassData cls{};
    cls.MagicType = type;
    cls.MagicLevel = magicLevel;
    cls.MinHP = minHP;
    cls.MaxHP = maxHP;
    return cls;
}

// Abilities fill the slots from slot 0, as the loader does.
template <typename Record>
Record WithAbilities(Record record, std::initializer_list<std::pair<std::int16_t, std::int16_t>> abilities) {
    std::size_t slot = 0;
    for (const auto& [id, value] : abilities) {
        record.AbilityId[slot] = id;
        record.AbilityValue[slot] = value;
        ++slot;
    }
    return record;
}

// A default race plus the given ability pairs, used to put abManaBonus or abEncumbrancePct into
// the list or leave it out.
TRaceData RaceWith(std::initializer_list<std::pair<std::int16_t, std::int16_t>> abilities) {
    return WithAbilities(TRaceData{}, abilities);
}

TEST(ExtendedConstantsTest, AreTheExtendedValuesNearestToTheirFractions) {
    struct Row {
        const TExt& Constant;
        std::uint64_t Significand;
        int Exponent;
        const char* Digits;  // the leading decimal digits of the extended value
    };
    // Each constant must equal its significand times 2 to the exponent exactly. Its decimal
    // expansion must also begin with the listed digits, which show how far the extended value lies
    // from the decimal fraction.
    const Row rows[] = {
        {OneFifteenth(), 0x8888888888888889u, -67, "0.0666666666666666666698289"},
        {LightFraction(), 0xaab367a0f9096bbau, -66, "0.16670000000000000000611"},
        {MediumFraction(), 0xaab367a0f9096bbau, -65, "0.33340000000000000001222"},
        {HeavyFraction(), 0xaaacd9e83e425aeeu, -64, "0.66669999999999999997900"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.Constant, boost::multiprecision::ldexp(TExt(row.Significand), row.Exponent)) << row.Digits;
        // Only the listed prefix of the 40 fixed places is compared, so the digits after it do not
        // matter.
        const std::string digits = row.Constant.str(40, std::ios_base::fixed);
        EXPECT_EQ(digits.substr(0, std::string(row.Digits).size()), row.Digits);
    }
}

TEST(ExtendedConversionsTest, TruncateAndRoundHalfToEven) {
    struct Row {
        TExt Value;
        std::int64_t Truncated;
        std::int64_t Rounded;
    };
    const TExt half = TExt(1) / TExt(2);
    // 2^-40 is exactly representable beside these small values, so adding it moves a tie just off
    // halfway.
    const TExt tiny = boost::multiprecision::ldexp(TExt(1), -40);
    // Truncation cuts toward zero, and rounding sends ties to the even neighbour. So 1.5 rounds to
    // 2 and 2.5 also to 2, yet 2.5 + 2^-40 rounds to 3; -1.5 truncates to -1 and rounds to -2. The
    // last row needs 63 significant bits to hold its half, and it rounds to the even 4e18.
    const Row rows[] = {
        {TExt(0), 0, 0},
        {half, 0, 0},
        {TExt(1) + half, 1, 2},
        {TExt(2) + half, 2, 2},
        {TExt(2) + half + tiny, 2, 3},
        {TExt(3) + half - tiny, 3, 3},
        {-half, 0, 0},
        {TExt(-1) - half, -1, -2},
        {TExt(-2) - half, -2, -2},
        {TExt(-2) - half - tiny, -2, -3},
        {TExt(-10) / TExt(3), -3, -3},
        {TExt(4'000'000'000'000'000'000) + half, 4'000'000'000'000'000'000, 4'000'000'000'000'000'000},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TruncToInt64(row.Value), row.Truncated) << row.Value;
        EXPECT_EQ(RoundToInt64(row.Value), row.Rounded) << row.Value;
    }
}

TEST(HitPointsTest, RangeAndAverage) {
    struct Row {
        std::int32_t Level, MinHP, MaxHP, Health;
        std::int32_t Low, High, Average;
    };
    // Low is trunc((MinHP + (HEA - 50) / 15) * Level) + MaxHP + 25, and High is the same with
    // MaxHP, as the x87 reference below computes. For example, level 10, HP 5-10 and HEA 50 give
    // 50 + 35 = 85 and 100 + 35 = 135. In the HEA 101 row, exact t is (5 + 3.4) * 15 = 126, but
    // the extended steps land just below it, truncating to 125 and giving 160.
    const Row rows[] = {
        {1, 5, 10, 50, 40, 45, 42},
        {10, 5, 10, 50, 85, 135, 110},
        {200, 5, 10, 50, 1035, 2035, 1535},
        {200, 5, 10, 255, 3768, 4768, 4268},
        {1, 5, 10, 0, 36, 41, 38},
        {15, 5, 10, 101, 160, 236, 198},  // exact arithmetic would give 161
        {45, 5, 10, 46, 247, 473, 360},   // exact: 248; double precision: High 472
        {0, 5, 10, 50, 35, 35, 0},
        {10, 5, 10, 65, 95, 145, 120},
        {1, 5, 5, 50, 35, 35, 0},  // equal ends: the average is 0, not Low
        {1, 0, 0, 0, 22, 22, 0},   // t = -3.33... truncates toward zero to -3
        {200, 0, 0, 0, -641, -641, 0},
        {10, 10, 5, 50, 130, 80, 0},  // MinHP above MaxHP: High below Low
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.Level << " HP " << row.MinHP << "-" << row.MaxHP << " HEA "
                                        << row.Health);
        const std::int32_t low = CalcMinHP(row.Level, row.MinHP, row.MaxHP, row.Health);
        const std::int32_t high = CalcMaxHP(row.Level, row.MinHP, row.MaxHP, row.Health);
        EXPECT_EQ(low, row.Low);
        EXPECT_EQ(high, row.High);
        EXPECT_EQ(CalcHPAverage(low, high), row.Average);
    }
}

// The average is Low plus half the wrapped difference High - Low, cut toward zero, so -11 and 10
// give -11 + 10 = -1. When that difference is zero or negative the average is 0: this covers equal
// ends, MinHP above MaxHP, and kMin to kMax wrapping to -1.
TEST(HitPointsTest, AverageUsesTheWrappedDifference) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(CalcHPAverage(-10, 11), 0);
    EXPECT_EQ(CalcHPAverage(-11, 10), -1);    // -11 + 21 div 2
    EXPECT_EQ(CalcHPAverage(kMin, kMax), 0);  // the difference wraps to -1
    EXPECT_EQ(CalcHPAverage(kMin, kMin + 3), kMin + 1);
    EXPECT_EQ(CalcHPAverage(kMax - 3, kMax), kMax - 2);
}

TEST(HitPointsTest, ExtremeInputsWrapWithoutOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // t reaches about 4.6e18 (still a 64-bit integer); its low 32 bits count.
    EXPECT_EQ(CalcMinHP(kMax, kMax, kMax, kMax), 143165605);
    // Here HEA - 50 wraps within 32 bits before it is scaled, because HEA is the int minimum.
    EXPECT_EQ(CalcMaxHP(kMin, 0, kMin, kMin), -429496705);
}

TEST(ManaTest, ManaKaiAndRegeneration) {
    struct Row {
        const char* Name;
        TClassData Class;
        TRaceData Race;
        std::int32_t Level;
        std::int16_t INT, WIL, CHA;
        std::int32_t Mana, Regen;
    };
    // When a race lists abManaBonus twice (9, then 4) the kai mana is 4, so the later slot's value
    // is the one read. Two bonuses of 30000 sum to 60000, which is past int16. mtNone, mtOther and
    // code 6 give 0 for both figures whatever the bonuses. The two druid rows differ only in INT
    // and give 45 and -5, the halves of 91 and -11 cut toward zero.
    const Row rows[] = {
        {"mage", MakeClass(mtMage, 2), {}, 10, 50, 0, 0, 46, 3},
        {"mage at the top", MakeClass(mtMage, 3), {}, 200, 255, 0, 0, 1206, 170},
        {"priest uses WIL", MakeClass(mtPriest, 0), {}, 10, 99, 100, 0, 6, 3},
        {"bard uses CHA", MakeClass(mtBard, 0), {}, 10, 99, 99, 55, 6, 2},
        {"druid halves INT + WIL", MakeClass(mtDruid, 28), {}, 35, 51, 40, 0, 1966, 45},
        {"druid halves toward zero", MakeClass(mtDruid, 28), {}, 35, -51, 40, 0, 1966, -5},
        {"magic level 0 still has mana", MakeClass(mtPriest, 0), RaceWith({{abManaBonus, 3}}), 50, 0, 100, 0, 9, 8},
        {"race and class bonus", MakeClass(mtMage, 2), RaceWith({{1, 7}, {abManaBonus, 2}}), 10, 60, 0, 0, 48, 4},
        {"kai", WithAbilities(MakeClass(mtKai, 0), {{abManaBonus, 1}}), RaceWith({{abManaBonus, 2}}), 10, 0, 0, 0, 12,
         1},
        {"kai at level 1", MakeClass(mtKai, 0), {}, 1, 0, 0, 0, 0, 1},
        {"bonuses add in 32 bits", WithAbilities(MakeClass(mtKai, 0), {{abManaBonus, 30000}}),
         RaceWith({{abManaBonus, 30000}}), 1, 0, 0, 0, 60000, 1},
        {"last slot of the id counts", MakeClass(mtKai, 0), RaceWith({{abManaBonus, 9}, {abManaBonus, 4}}), 1, 0, 0, 0,
         4, 1},
        {"negative bonus is not clamped", MakeClass(mtMage, 1), RaceWith({{abManaBonus, -20}}), 1, 10, 0, 0, -12, 0},
        {"none ignores bonuses", WithAbilities(MakeClass(mtNone, 5), {{abManaBonus, 5}}), RaceWith({{abManaBonus, 5}}),
         10, 100, 100, 100, 0, 0},
        {"other ignores bonuses",
         WithAbilities(MakeClass(mtOther, 5), {{abManaBonus, 5}}),
         {},
         10,
         100,
         100,
         100,
         0,
         0},
        {"unknown code 6", MakeClass(6, 5), RaceWith({{abManaBonus, 5}}), 10, 100, 100, 100, 0, 0},
        {"encumbrance id is no mana", MakeClass(mtMage, 2), RaceWith({{abEncumbrancePct, 50}}), 10, 50, 0, 0, 46, 3},
        {"mana wraps to 32 bits", MakeClass(mtMage, 1'000'000'000), {}, 200, 0, 0, 0, 568041478, 0},
        {"regeneration wraps to 32 bits", MakeClass(mtMage, 38278), {}, 200, 255, 0, 0, 15311206, -1301490},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(CalcManaKai(row.Level, row.Class, row.Race), row.Mana);
        EXPECT_EQ(CalcManaRegen(row.Level, row.Class, row.INT, row.WIL, row.CHA), row.Regen);
    }
}

TEST(EncumbranceTest, TotalAndThresholds) {
    struct Row {
        std::int16_t STR;
        TRaceData Race;
        TEncumbrance Expected;
    };
    // Total is STR * 48, scaled by 1 + pct / 100 and rounded when the race lists abEncumbrancePct.
    // Light, Medium and Heavy round Total times 0.1667, 0.3334 and 0.6667 to nearest-even. STR 100
    // at 50% gives 7200 and a Light of 1200.24, so 1200. For STR 62 at 68%, 2976 * 1.68 = 4999.68
    // rounds to 5000, whose Light of 833.5 is an exact tie.
    const Row rows[] = {
        {0, {}, {0, 0, 0, 0}},
        {1, {}, {48, 8, 16, 32}},
        {100, {}, {4800, 800, 1600, 3200}},
        {255, {}, {12240, 2040, 4081, 8160}},
        {100, RaceWith({{abEncumbrancePct, 50}}), {7200, 1200, 2400, 4800}},
        {100, RaceWith({{abEncumbrancePct, -50}}), {2400, 400, 800, 1600}},
        {10, RaceWith({{abEncumbrancePct, -100}}), {0, 0, 0, 0}},
        {100, RaceWith({{abEncumbrancePct, 0}}), {4800, 800, 1600, 3200}},
        {100, RaceWith({{abManaBonus, 50}}), {4800, 800, 1600, 3200}},
        {50, RaceWith({{abManaBonus, 2}}), {2400, 400, 800, 1600}},
        // Halfway products: the extended rounding decides (double gives 833).
        {62, RaceWith({{abEncumbrancePct, 68}}), {5000, 834, 1667, 3334}},
        {42, RaceWith({{abEncumbrancePct, 24}}), {2500, 417, 834, 1667}},
        {250, RaceWith({{abEncumbrancePct, 25}}), {15000, 2500, 5001, 10000}},
        // Negative totals round the same way, mirrored.
        {-62, RaceWith({{abEncumbrancePct, 68}}), {-5000, -834, -1667, -3334}},
        {-1, {}, {-48, -8, -16, -32}},
        // 12 * 32767 * 32867 / 25 = 516,937,434.72: the largest inputs.
        {32767, RaceWith({{abEncumbrancePct, 32767}}), {516937435, 86173470, 172346941, 344642188}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "STR " << row.STR << " pct " << row.Race.AbilityValue[0]);
        const TEncumbrance got = CalcEncumbrance(row.STR, row.Race);
        EXPECT_EQ(got.Total, row.Expected.Total);
        EXPECT_EQ(got.Light, row.Expected.Light);
        EXPECT_EQ(got.Medium, row.Expected.Medium);
        EXPECT_EQ(got.Heavy, row.Expected.Heavy);
    }
}

TEST(EncumbranceTest, OnlyTheRacesListCounts) {
    // The class record is not an input at all; the class's encumbrance id
    // lands nowhere. A race's list with the id in a later slot still counts.
    const TRaceData race = RaceWith({{1, 1}, {2, 2}, {abEncumbrancePct, 50}});
    // The percentage sits in the third slot and still applies: 4800 * 1.5 = 7200.
    EXPECT_EQ(CalcEncumbrance(100, race).Total, 7200);
}

TEST(InfoFiguresTest, FullPage) {
    const TRaceData race = RaceWith({{abManaBonus, 2}});
    const TClassData cls = WithAbilities(MakeClass(mtMage, 2, 5, 10), {{abManaBonus, 1}});
    const std::int32_t level = 10;
    const std::int16_t STR = 50, INT = 60, WIL = 40, HEA = 65, CHA = 30;
    // HEA 65 makes (HEA - 50) / 15 exactly 1. So Low is (5 + 1) * 10 + 35 = 95, High is (10 + 1) *
    // 10 + 35 = 145, and the average is 95 + 50 / 2 = 120.
    const std::int32_t low = CalcMinHP(level, cls.MinHP, cls.MaxHP, HEA);
    const std::int32_t high = CalcMaxHP(level, cls.MinHP, cls.MaxHP, HEA);
    EXPECT_EQ(low, 95);
    EXPECT_EQ(high, 145);
    EXPECT_EQ(CalcHPAverage(low, high), 120);
    EXPECT_EQ(CalcManaKai(level, cls, race), 49);
    EXPECT_EQ(CalcManaRegen(level, cls, INT, WIL, CHA), 4);
    // The race's abManaBonus leaves encumbrance unscaled: 50 * 48 = 2400.
    EXPECT_EQ(CalcEncumbrance(STR, race), (TEncumbrance{2400, 400, 800, 1600}));
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// On x86 long double is the x87 80-bit format, rounding to nearest-even at
// full precision by default: the hardware the figures were defined on. The
// software type must agree with it for every input.

std::int32_t Low32Of(long long value) {
    // Keeps the low 32 bits of a 64-bit value as a signed int, which is the wraparound the
    // library's figures must reproduce.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t X87HitPoints(std::int32_t Level, std::int32_t ClassHP, std::int32_t MaxHP, std::int32_t Health) {
    const long double k = 1.0L / 15.0L;
    // Subtracting in uint32_t makes HEA - 50 wrap rather than overflow when HEA is near the int
    // minimum.
    const auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(Health) - 50u);
    const long double p = static_cast<long double>(d) * k;
    const long double s = static_cast<long double>(ClassHP) + p;
    const long double t = s * static_cast<long double>(Level);
    const std::uint32_t n = static_cast<std::uint32_t>(Low32Of(static_cast<long long>(t)));
    // MaxHP + 25 is added in uint32_t, so the sum wraps modulo 2^32.
    return static_cast<std::int32_t>(n + static_cast<std::uint32_t>(MaxHP) + 25u);
}

TEncumbrance X87Encumbrance(std::int16_t STR, const TRaceData& race) {
    TEncumbrance result;
    result.Total = STR * 48;
    if (HasAbility(abEncumbrancePct, race.AbilityId)) {
        long double q =
            static_cast<long double>(GetAbilityValue(abEncumbrancePct, race.AbilityId, race.AbilityValue)) / 100.0L;
        q = q + 1.0L;
        const long double t = static_cast<long double>(result.Total) * q;
        // llrint rounds half to even under the default rounding mode, the same way RoundToInt64
        // rounds in the table above.
        result.Total = Low32Of(std::llrint(t));
    }
    const auto total = static_cast<long double>(result.Total);
    result.Light = std::llrint(total * (1667.0L / 10000.0L));
    result.Medium = std::llrint(total * (3334.0L / 10000.0L));
    result.Heavy = std::llrint(total * (6667.0L / 10000.0L));
    return result;
}

TEST(X87AgreementTest, ConstantsMatchTheHardware) {
    // The constants divided out in long double must equal TExt's bit for bit, so both sides start
    // from the same values.
    EXPECT_EQ(OneFifteenth(), TExt(1.0L / 15.0L));
    EXPECT_EQ(LightFraction(), TExt(1667.0L / 10000.0L));
    EXPECT_EQ(MediumFraction(), TExt(3334.0L / 10000.0L));
    EXPECT_EQ(HeavyFraction(), TExt(6667.0L / 10000.0L));
}

TEST(X87AgreementTest, HitPointsOnRandomInputs) {
    // A fixed seed makes every run check the same 200,000 cases, so any failure repeats.
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<std::int32_t> level(-5, 250), hp(-20, 100), health(-300, 400);
    for (int i = 0; i < 200'000; ++i) {
        // Mostly the game's own ranges, every fourth case anything at all.
        const bool wild = i % 4 == 0;
        const std::int32_t L = wild ? any(random) : level(random);
        const std::int32_t minHP = wild ? any(random) : hp(random);
        const std::int32_t maxHP = wild ? any(random) : hp(random);
        const std::int32_t HEA = wild ? any(random) : health(random);
        ASSERT_EQ(CalcMinHP(L, minHP, maxHP, HEA), X87HitPoints(L, minHP, maxHP, HEA))
            << L << " " << minHP << " " << maxHP << " " << HEA;
        // MaxHP is also passed as the class HP, because the high end uses the same formula with
        // MaxHP.
        ASSERT_EQ(CalcMaxHP(L, minHP, maxHP, HEA), X87HitPoints(L, maxHP, maxHP, HEA))
            << L << " " << minHP << " " << maxHP << " " << HEA;
    }
}

TEST(X87AgreementTest, EncumbranceOnRandomAndHalfwayInputs) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> any16(std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max());
    std::vector<std::pair<std::int16_t, std::int16_t>> inputs;  // STR, percent
    for (int i = 0; i < 50'000; ++i) {
        inputs.emplace_back(static_cast<std::int16_t>(any16(random)), static_cast<std::int16_t>(any16(random)));
    }
    // Every STR near the game's range with percents that give halfway products.
    for (int str = -1000; str <= 1000; ++str) {
        for (const std::int16_t percent : {-100, -50, 24, 25, 68, 150}) {
            inputs.emplace_back(static_cast<std::int16_t>(str), percent);
        }
    }
    for (const auto& [STR, percent] : inputs) {
        const TRaceData race = RaceWith({{abEncumbrancePct, percent}});
        ASSERT_EQ(CalcEncumbrance(STR, race), X87Encumbrance(STR, race)) << STR << " " << percent;
        // A race without the percentage checks the unscaled path with the same STR.
        ASSERT_EQ(CalcEncumbrance(STR, TRaceData{}), X87Encumbrance(STR, TRaceData{})) << STR;
    }
}
#endif

}  // namespace
}  // namespace expcalc
