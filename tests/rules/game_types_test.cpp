/*
 * Checks two data lookups. HasAbility and GetAbilityValue search a record's parallel arrays of
 * ability ids and values. MagicTypeFromName turns a word into a magic type code.
 */
#include "data/game_types.h"

#include <gtest/gtest.h>

#include <string_view>

namespace expcalc {
namespace {

// Each row asks for one id from one id/value pair. A missing id gives false and 0. Unused slots
// hold id 0, so 0 is found unless all ten slots are used. A repeated id yields the value of its
// last slot, and negative ids and values come back unchanged.
TEST(AbilityLookupTest, SlotsOfOneRecord) {
    struct Row {
        const char* Name;
        TAbilityIds Ids;
        TAbilityValues Values;
        std::int16_t Id;
        bool Has;
        std::int16_t Value;
    };
    // Three ids in a ten-slot array; the remaining slots are zero-filled.
    const TAbilityIds three{abManaBonus, 5, abEncumbrancePct};
    const TAbilityValues threeValues{2, 7, -50};
    const TAbilityIds full{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const TAbilityValues fullValues{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const Row rows[] = {
        {"first slot", three, threeValues, abManaBonus, true, 2},
        {"negative value comes back negative", three, threeValues, abEncumbrancePct, true, -50},
        {"absent id", three, threeValues, 42, false, 0},
        {"empty slots hold id 0", three, threeValues, 0, true, 0},
        {"no empty slot in a full list", full, fullValues, 0, false, 0},
        {"last slot", full, fullValues, 10, true, 20},
        {"later duplicate wins", {abManaBonus, 3, abManaBonus}, {4, 0, 9}, abManaBonus, true, 9},
        {"duplicate in the last slot", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, -10}, 7, true, -10},
        {"negative id", {-3, 0}, {-32768, 0}, -3, true, -32768},
        {"cleared record asked for id 0", {}, {}, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(HasAbility(row.Id, row.Ids), row.Has);
        EXPECT_EQ(GetAbilityValue(row.Id, row.Ids, row.Values), row.Value);
    }
}

// Only a match of the whole word counts, with A..Z folded to lower case. Surrounding spaces,
// prefixes, plurals, digits, an empty string and embedded tabs or NULs all give mtOther.
TEST(MagicTypeFromNameTest, WordsAndTheirCodes) {
    struct Row {
        std::string_view Text;
        TMagicType Code;
    };
    const Row rows[] = {
        {"none", mtNone},
        {"mage", mtMage},
        {"Mage", mtMage},
        {"MAGE", mtMage},
        {"mAgE", mtMage},
        {"priest", mtPriest},
        {"druid", mtDruid},
        {"bard", mtBard},
        {"kai", mtKai},
        {"Kai", mtKai},
        {"NONE", mtNone},
        {"mage ", mtOther},
        {" mage", mtOther},
        {"", mtOther},
        {"wizard", mtOther},
        {"mag", mtOther},
        {"mages", mtOther},
        {"-1", mtOther},
        {"1", mtOther},
        {"ma\tge", mtOther},
        // Only A..Z fold: a dotted capital I or a NUL inside must not match.
        {"PR\xc4\xb0"
         "EST",
         mtOther},
        {std::string_view("kai\0", 4), mtOther},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MagicTypeFromName(row.Text), row.Code) << '"' << row.Text << '"';
    }
}

}  // namespace
}  // namespace expcalc
