#pragma once
// A made-up data set of 1,000 races and 100 classes with spread-out charts,
// ranges and magic, for timing the comparison of one plan against all of it.

#include <vector>

#include "rules/character_plan.h"

namespace expcalc::bench {

inline std::vector<TRaceData> ManyRaces(int count) {
    std::vector<TRaceData> races;
    for (int i = 0; i < count; ++i) {
        const std::int32_t base = 20 + i % 31;
        const std::int32_t max = base + 40 + i % 47;
        TRaceData race;
        race.Name = "Race " + std::to_string(i);
        race.Chart = i % 61 - 10;
        race.CP = 20 + i % 53;
        race.HPPerLevel = 1 + i % 6;
        race.BaseStr = base;
        race.MaxStr = max;
        race.BaseInt = base + 5;
        race.MaxInt = max - 5;
        race.BaseWil = base - 3;
        race.MaxWil = max;
        race.BaseAgl = base;
        race.MaxAgl = max + 10;
        race.BaseHea = base + 2;
        race.MaxHea = max;
        race.BaseCha = base - 5;
        race.MaxCha = max - 10;
        races.push_back(race);
    }
    return races;
}

inline std::vector<TClassData> ManyClasses(int count) {
    std::vector<TClassData> classes;
    for (int i = 0; i < count; ++i) {
        TClassData cls;
        cls.Name = "Class " + std::to_string(i);
        cls.Chart = 90 + (i * 7) % 150;
        cls.MinHP = 2 + i % 5;
        cls.MaxHP = cls.MinHP + 3 + i % 4;
        cls.MagicType = static_cast<TMagicType>(i % 6);
        cls.MagicLevel = 1 + i % 3;
        classes.push_back(cls);
    }
    return classes;
}

// A plan that spends on every row and moves values for many races.
inline TCharacterPlan SpendingPlan(const std::vector<TRaceData>& races, const std::vector<TClassData>& classes) {
    TCharacterPlan plan{&races.front(), &classes.front(), 40, {}};
    const std::int32_t values[] = {75, 60, 55, 70, 65, 45};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Attributes[row] = {values[row], static_cast<std::int16_t>(values[row])};
    }
    return plan;
}

}  // namespace expcalc::bench
