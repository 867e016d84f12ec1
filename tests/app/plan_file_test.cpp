// Plan files read and written: the round trip, and the faults in words.

#include <gtest/gtest.h>

#include "data/plan_file.h"
#include "rules/plan_resolve.h"
#include "support/records.h"

namespace expcalc::test {
namespace {

const TPlanFile kPlan{.Race = "\xC3\x98rnfolk",
                      .Class = "Skald \"the Loud\"",
                      .Level = 200,
                      .Values = {-5, 0, 32767, 40, 100, 7},
                      .Positions = {{-5, 0, 32767, 40, 99, 7}},
                      .Note = "line one\nline two"};

TEST(PlanFileFormat, RoundTripKeepsEverything) {
    EXPECT_EQ(ParsePlanFile(FormatPlanFile(kPlan)), kPlan);
    TPlanFile whole = kPlan;
    whole.RaceEntry = 2;
    whole.ClassEntry = 1;
    whole.DataFolder = "/home/m\xC3\xBCller/rpg data";
    whole.DataFolderRelative = "rpg data";
    whole.DataFingerprint = "0123456789abcdef";
    EXPECT_EQ(ParsePlanFile(FormatPlanFile(whole)), whole);
}

// A reader of the first format ignores what it does not know; it reads a
// plan rightly unless the plan means a later entry of a name, and only
// then is the plan marked with the newer format.
TEST(PlanFileFormat, FirstFormatWheneverItSaysAll) {
    TPlanFile plan = kPlan;
    plan.DataFolder = "/data";
    plan.RaceEntry = 1;
    EXPECT_NE(FormatPlanFile(plan).find("\"version\": 1\n"), std::string::npos);
    plan.ClassEntry = 2;
    EXPECT_NE(FormatPlanFile(plan).find("\"version\": 2\n"), std::string::npos);
}

TEST(PlanFileFormat, FaultsInWords) {
    const std::string good = FormatPlanFile(kPlan);
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string Text;
        const char* Words;
    } cases[] = {
        {replaced("\"level\": 200", "\"level\": 200.5"), "level is not a whole number"},
        {replaced("\"level\": 200", "\"level\": 0"), "level 0 lies outside 1 to 200"},
        {replaced("\"STR\": -5", "\"STR\": 3000000000"), "STR value is too large (at most 2147483647)"},
        {replaced("\"level\": 200", "\"level\": 2147483648"), "level is too large"},
        {replaced("\"STR\": -5", "\"STR\": -2147483649"), "STR value is too small"},
        {replaced("\"STR\": -5,", "\"STR\": -5, \"LUK\": 70,"), "values name \"LUK\", which is no attribute"},
        {replaced("\"version\": 1", "\"version\": 4"), "newer version"},
        {replaced("\"version\": 1", "\"version\": 1, \"raceEntry\": 0"), "race entry 0 is no entry"},
        {std::string("\xFF\xFE{\0}\0", 6), "written in UTF-16; plans are UTF-8"},
        {std::string("{\0\0\0}\0\0\0", 8), "written in UTF-32; plans are UTF-8"},
        {replaced("\"STR\": -5", "\"STR\": \"-5\""), "STR value is not a whole number"},
        {replaced("\"STR\": -5,", ""), "has no STR value"},
        {replaced("\"version\": 1", "\"version\": 0"), "format version 0 is unknown"},
        {replaced("\"race\"", "\"raze\""), "has no race"},
        {replaced("\"format\": \"expcalc-plan\"", "\"format\": \"other\""), "not an Experience Calculator plan"},
        {"[1, 2, 3]", "not an Experience Calculator plan"},
        {std::string(100000, '['), "is not a plan"},
    };
    for (const auto& c : cases) {
        try {
            ParsePlanFile(c.Text);
            ADD_FAILURE() << "accepted: " << c.Words;
        } catch (const TPlanFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Words), std::string::npos) << error.what();
        }
    }
}

TEST(PlanFileFormat, ResolvedAgainstTheData) {
    TRaceData race = test::RaceWithRanges("Mountain", 40, 100);
    race.BaseCha = 90;  // Charm holds no value at all
    race.MaxCha = 10;
    const std::vector<TRaceData> races{race, race};
    const std::vector<TClassData> classes{{.Name = "Guard"}, {.Name = "Guard"}};
    TPlanFile plan{.Race = "Mountain", .Class = "Guard", .Level = 9, .Values = {100, 40, 55, 60, 70, 5}};
    const TPlanSelection selection = ResolvePlan(plan, races, classes, TRangeCheck::Refuse);
    EXPECT_EQ(selection.Race, 0);  // the first of a name
    EXPECT_EQ(selection.Class, 0);
    EXPECT_EQ(selection.Level, 9);
    EXPECT_EQ(selection.Attributes[0], (TAttributeValue{100, 100}));
    EXPECT_EQ(selection.Attributes[5].Value, 5);

    plan.Values[0] = 101;
    EXPECT_THROW(ResolvePlan(plan, races, classes, TRangeCheck::Refuse), TPlanFileError);
    // The last session keeps what was on show, the arrows at the nearer end.
    EXPECT_EQ(ResolvePlan(plan, races, classes, TRangeCheck::Keep).Attributes[0], (TAttributeValue{101, 100}));
    // Positions kept with the plan: where the arrows stood, within the range.
    plan.Positions = {{60, 40, 55, 60, 70, 5}};
    EXPECT_EQ(ResolvePlan(plan, races, classes, TRangeCheck::Keep).Attributes[0], (TAttributeValue{101, 60}));
    (*plan.Positions)[0] = 30;
    EXPECT_THROW(ResolvePlan(plan, races, classes, TRangeCheck::Keep), TPlanFileError);
}

}  // namespace
}  // namespace expcalc::test
