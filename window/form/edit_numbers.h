#pragma once
// The numbered edits of the window, named once. Their object names are
// "Edit" followed by the number.

#include <cstddef>

#include "data/attribute_rows.h"

namespace expcalc {

// The "CP's" page: four edits per attribute row, left to right.
struct TAttributeEdits {
    int Base;
    int Max;
    int Current;
    int Used;
};

constexpr TAttributeEdits AttributeEdits(std::size_t row) {
    const int first = 1 + 4 * static_cast<int>(row);
    return {first, first + 1, first + 2, first + 3};
}

// The figures below the attribute rows and on the Info page.
enum TFigureEdit : int {
    kBaseTotalEdit = 25,
    kUsedTotalEdit = 26,
    kLevelRequiredEdit = 27,
    kCPAvailableEdit = 28,
    kCPRemainingEdit = 29,
    kHPLowEdit = 30,
    kHPHighEdit = 31,
    kHPAverageEdit = 32,
    kManaKaiEdit = 33,
    kManaRegenEdit = 34,
    kEncumbranceTotalEdit = 35,
    kEncumbranceLightEdit = 36,
    kEncumbranceMediumEdit = 37,
    kEncumbranceHeavyEdit = 38,
};

inline constexpr int kLastEdit = kEncumbranceHeavyEdit;

}  // namespace expcalc
