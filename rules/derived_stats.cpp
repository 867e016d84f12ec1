/*
 * Works out the Info page's figures from a class, a race, a level and attribute values. Integer
 * steps wrap to 32 bits through the Wrap helpers, while hit points and encumbrance pass through
 * the extended-precision TExt type and are then cut back to integers. The functions share no
 * state.
 */
#include "rules/derived_stats.h"

#include "rules/extended_float.h"
#include "rules/int32_math.h"

namespace expcalc {

namespace {

constexpr std::int32_t kHealthOffset = 50;
constexpr std::int32_t kHitPointAddend = 25;
constexpr std::int32_t kManaAddend = 6;
constexpr std::int32_t kRegenLevelTerm = 20;
constexpr std::int32_t kRegenMagicLevelTerm = 2;
constexpr std::int32_t kRegenDivisor = 1650;
constexpr std::int32_t kEncumbrancePerStr = 48;

// One end of the hit point range; classHP is MinHP for the low end and MaxHP
// for the high end, while both ends add MaxHP + 25 at the close.
std::int32_t CalcHitPoints(std::int32_t Level, std::int32_t classHP, std::int32_t MaxHP, std::int32_t Health) {
    // With Health at 50 the health term is 0, so MinHP 5 and MaxHP 8 at Level 10 give a low end of
    // 5 * 10 + 8 + 25 = 83.
    const std::int32_t d = WrapSub(Health, kHealthOffset);
    const TExt p = TExt(d) * OneFifteenth();
    const TExt s = TExt(classHP) + p;
    const TExt t = s * TExt(Level);
    const std::int32_t n = Low32(TruncToInt64(t));
    return WrapAdd(WrapAdd(n, MaxHP), kHitPointAddend);
}

bool IsManaType(TMagicType type) {
    return type == mtMage || type == mtPriest || type == mtDruid || type == mtBard;
}

}  // namespace

std::int32_t CalcMinHP(std::int32_t Level, std::int32_t MinHP, std::int32_t MaxHP, std::int32_t Health) {
    return CalcHitPoints(Level, MinHP, MaxHP, Health);
}

std::int32_t CalcMaxHP(std::int32_t Level, std::int32_t /*MinHP*/, std::int32_t MaxHP, std::int32_t Health) {
    return CalcHitPoints(Level, MaxHP, MaxHP, Health);
}

std::int32_t CalcHPAverage(std::int32_t Low, std::int32_t High) {
    // An empty range (High = Low) shows 0, not Low.
    const std::int32_t span = WrapSub(High, Low);
    // A span below 1 also covers High below Low. Otherwise Low 10 and High 21 give 10 + 11 / 2 =
    // 15.
    if (span < 1) return 0;
    return WrapAdd(Low, span / 2);
}

std::int32_t CalcManaKai(std::int32_t Level, const TClassData& cls, const TRaceData& race) {
    // The two 16-bit bonuses are added in 32 bits, never in 16.
    std::int32_t bonus = 0;
    if (HasAbility(abManaBonus, race.AbilityId))
        bonus = GetAbilityValue(abManaBonus, race.AbilityId, race.AbilityValue);
    if (HasAbility(abManaBonus, cls.AbilityId)) {
        bonus = WrapAdd(bonus, GetAbilityValue(abManaBonus, cls.AbilityId, cls.AbilityValue));
    }
    // Mage, priest, druid and bard classes get MagicLevel * 2 * Level + bonus + 6, so MagicLevel 2
    // at Level 10 with no bonus gives 46. Kai classes get Level - 1 + bonus, and any other class
    // gets 0.
    if (IsManaType(cls.MagicType)) {
        const std::int32_t mana = WrapMul(WrapMul(cls.MagicLevel, 2), Level);
        return WrapAdd(WrapAdd(mana, bonus), kManaAddend);
    }
    if (cls.MagicType == mtKai) return WrapAdd(WrapSub(Level, 1), bonus);
    return 0;
}

std::int32_t CalcManaRegen(std::int32_t Level, const TClassData& cls, std::int16_t INT, std::int16_t WIL,
                           std::int16_t CHA) {
    std::int32_t attribute = 0;
    switch (cls.MagicType) {
        case mtMage: attribute = INT; break;
        case mtPriest: attribute = WIL; break;
        case mtDruid: attribute = (std::int32_t{INT} + WIL) / 2; break;
        case mtBard: attribute = CHA; break;
        case mtKai: return 1;
        default: return 0;
    }
    // A mage with INT 60 at Level 10 and MagicLevel 3 gives 60 * 30 * 5 = 9000, and 9000 / 1650
    // truncates to 5. A druid uses the truncated mean of INT and WIL.
    const std::int32_t product =
        WrapMul(WrapMul(attribute, WrapAdd(Level, kRegenLevelTerm)), WrapAdd(cls.MagicLevel, kRegenMagicLevelTerm));
    return product / kRegenDivisor;
}

TEncumbrance CalcEncumbrance(std::int16_t STR, const TRaceData& race) {
    TEncumbrance result;
    result.Total = std::int32_t{STR} * kEncumbrancePerStr;  // at most 32767 * 48
    // Only the race's list can change the total.
    if (HasAbility(abEncumbrancePct, race.AbilityId)) {
        const std::int16_t percent = GetAbilityValue(abEncumbrancePct, race.AbilityId, race.AbilityValue);
        // The total is scaled by 1 + percent / 100 and rounded: STR 50 gives 2400, and 10 % makes
        // that 2640.
        TExt factor = TExt(percent) / TExt(100);
        factor = factor + TExt(1);
        const TExt scaled = TExt(result.Total) * factor;
        result.Total = Low32(RoundToInt64(scaled));
    }
    const TExt total(result.Total);
    result.Light = RoundToInt64(total * LightFraction());
    result.Medium = RoundToInt64(total * MediumFraction());
    result.Heavy = RoundToInt64(total * HeavyFraction());
    return result;
}

}  // namespace expcalc
