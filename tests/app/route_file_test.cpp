// Levelling routes in plan files: the stages kept and read back, a plan of
// one stage written exactly as before, and every broken stage refused with
// the stage named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/plan_file.h"
#include "rules/route.h"
#include "support/records.h"

namespace expcalc::test {
namespace {

// Reads a whole fixture in binary mode, so no newline translation creeps in and the text can be
// compared byte for byte with what FormatPlanFile writes.
std::string FixtureText(const char* name) {
    std::ifstream in(std::filesystem::path(EXPCALC_APP_FIXTURES) / "plans" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The range test at the end expects this race's STR range to read 40 to 100.
TRaceData Human() {
    return RaceWithRanges("Human", 40, 100, 50);
}

TEST(RouteFileTest, StagesSurviveTheRoundTripAndSayVersion3) {
    const std::string text = FixtureText("route_human.expplan");
    const TPlanFile plan = ParsePlanFile(text);
    // The route fixture keeps three stages, and the third sits at level 45.
    ASSERT_EQ(plan.Stages.size(), 3U);
    EXPECT_EQ(plan.Stages[2].Level, 45);
    EXPECT_EQ(plan.Stages[2].Values, (std::array<std::int32_t, kAttributeRows>{75, 45, 40, 40, 80, 40}));
    // Written back byte for byte (the fixture is the program's own output).
    EXPECT_EQ(FormatPlanFile(plan), text);
    // Refuse throws TPlanFileError for any value outside the race's range; none is outside here.
    const TResolvedRoute route = ResolveRoute(plan, Human(), TRangeCheck::Refuse);
    ASSERT_EQ(route.Stages.size(), 3U);
    // Shown is the index of the stage whose level is the plan's own level, so here the second
    // stage, at level 20.
    EXPECT_EQ(route.Shown, 1U);
    EXPECT_EQ(route.Stages[route.Shown].Level, plan.Level);
    // KeepStages on a copy puts the resolved stages back, and the copy must then equal the parsed
    // plan.
    TPlanFile again = plan;
    KeepStages(again, route.Stages);
    EXPECT_EQ(again, plan);
}

TEST(RouteFileTest, APlanOfOneStageIsWrittenAsBefore) {
    const std::string text = FixtureText("one_stage.expplan");
    TPlanFile plan = ParsePlanFile(text);
    // A one-stage plan parses with an empty Stages list, which is how it keeps its old layout.
    EXPECT_TRUE(plan.Stages.empty());
    EXPECT_EQ(FormatPlanFile(plan), text);
    // A route of one stage keeps no stages.
    const TResolvedRoute route = ResolveRoute(plan, Human(), TRangeCheck::Refuse);
    ASSERT_EQ(route.Stages.size(), 1U);
    // WIL, row 2 in the order STR, INT, WIL, AGL, HEA, CHA, resolves to 40 and 41, the figures the
    // inserted positions block below also gives.
    EXPECT_EQ(route.Stages[0].Attributes[2], (TAttributeValue{40, 41}));
    KeepStages(plan, route.Stages);
    EXPECT_EQ(FormatPlanFile(plan), text);
    // "stages" holding the plan alone reads as a plan of one stage.
    std::string listed = text;
    // The stages text goes in just before the four-space-indented "race" key, so the fixture must
    // keep that key at that indent.
    const std::string at = "    \"race\"";
    listed.insert(listed.find(at),
                  "    \"stages\": [ { \"level\": 20, \"attributes\": { \"STR\": 60, \"INT\": 45, \"WIL\": 40, "
                  "\"AGL\": 40, \"HEA\": 60, \"CHA\": 40 }, \"positions\": { \"STR\": 60, \"INT\": 45, \"WIL\": "
                  "41, \"AGL\": 40, \"HEA\": 60, \"CHA\": 40 } } ],\n");
    // Parsing and writing again drops the list that holds only the plan, which gives the original
    // text.
    EXPECT_EQ(FormatPlanFile(ParsePlanFile(listed)), text);
}

TEST(RouteFileTest, OlderPlansOpenAsOneStage) {
    std::string second = FixtureText("human_warrior.expplan");
    // The 12 replaced characters are exactly "\"version\": 1", which turns the version 1 fixture
    // into a version 2 plan with a raceEntry.
    second.replace(second.find("\"version\": 1"), 12, "\"version\": 2, \"raceEntry\": 1");
    for (const std::string& text :
         {FixtureText("human_warrior.expplan"), FixtureText("compare_sort.expplan"), second}) {
        SCOPED_TRACE(text.substr(0, 80));
        const TPlanFile plan = ParsePlanFile(text);
        // Keep is used so that an older plan is never refused over its values.
        const TResolvedRoute route = ResolveRoute(plan, Human(), TRangeCheck::Keep);
        ASSERT_EQ(route.Stages.size(), 1U);
        EXPECT_EQ(route.Stages[0].Level, plan.Level);
        // The single stage is the one on show.
        EXPECT_EQ(route.Shown, 0U);
    }
    EXPECT_EQ(ParsePlanFile(second).RaceEntry, 1);
}

TEST(RouteFileTest, EachBrokenStageRuleIsRefusedWithTheStageNamed) {
    const std::string good = FixtureText("route_human.expplan");
    // Replaces the occurrence after skipping nth earlier ones; for example, nth 1 edits the second
    // "STR": 60, which belongs to the second stage.
    const auto replaced = [&good](const std::string& from, const std::string& to, std::size_t nth = 0) {
        std::string text = good;
        std::size_t at = text.find(from);
        for (std::size_t skip = 0; skip < nth; ++skip) {
            at = text.find(from, at + 1);
        }
        text.replace(at, from.size(), to);
        return text;
    };
    std::string many = "[";
    // Builds 201 stages, one more than a route may hold.
    for (int level = 1; level <= 201; ++level) {
        many += std::string(level > 1 ? "," : "") + "{\"level\": " + std::to_string(level) +
                ", \"attributes\": {\"STR\": 60, \"INT\": 45, \"WIL\": 40, \"AGL\": 40, \"HEA\": 60, \"CHA\": 40}}";
    }
    many += "]";
    const struct {
        std::string Text;
        const char* Words;
    } cases[] = {
        {replaced("\"level\": 45", "\"level\": 15"), "Stage 3: level 15 is not above stage 2's level 20"},
        {replaced("\"level\": 1\n", "\"level\": 20\n"), "Stage 2: level 20 is not above stage 1's level 20"},
        {replaced("\"level\": 1\n", "\"level\": 0\n"), "Stage 1: level 0 lies outside 1 to 200"},
        {replaced("\"level\": 45", "\"level\": 201"), "Stage 3: level 201 lies outside 1 to 200"},
        {replaced("\"level\": 45", "\"level\": 45.5"), "Stage 3: the plan's level is not a whole number"},
        {replaced("\"STR\": 75", "\"STR\": \"75\""), "Stage 3: the plan's STR value is not a whole number"},
        {replaced("\"STR\": 55,", ""), "Stage 1: the plan has no STR value"},
        {replaced("\"level\": 45", "\"levle\": 45"), "Stage 3: the plan has no level"},
        {replaced("\"STR\": 55,", "\"STR\": 55, \"LUK\": 3,"), "Stage 1: the plan's values name \"LUK\""},
        {replaced("\"level\": 20,\n    \"race\"", "\"level\": 30,\n    \"race\""),
         "The plan's level 30 and attribute values are none of its stages"},
        {replaced("\"STR\": 60", "\"STR\": 61", 1), "The plan's level 20 and attribute values are none of its stages"},
        {replaced("\"stages\": [", "\"stages\": 7, \"x\": ["), "The plan's stages are no list"},
        {replaced("\"stages\": [", "\"stages\": [ 12, "), "Stage 1: it is no list of a level and attribute values"},
        {replaced(good.substr(good.find("\"stages\": ["), good.find("\n    ],") + 6 - good.find("\"stages\": [")),
                  "\"stages\": " + many),
         "The plan has 201 stages, more than the 200 a route may hold"},
    };
    // Every case must throw; a parse that succeeds is reported with the words it should have
    // given.
    for (const auto& c : cases) {
        try {
            ParsePlanFile(c.Text);
            ADD_FAILURE() << "accepted: " << c.Words;
        } catch (const TPlanFileError& error) {
            // The check looks for the words inside the message rather than requiring an equal
            // message.
            EXPECT_NE(std::string(error.what()).find(c.Words), std::string::npos) << error.what();
        }
    }
    // Values are held against the race when the plan is resolved.
    TPlanFile outside = ParsePlanFile(replaced("\"STR\": 75", "\"STR\": 130"));
    try {
        ResolveRoute(outside, Human(), TRangeCheck::Refuse);
        ADD_FAILURE() << "accepted a value outside the range";
    } catch (const TPlanFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Stage 3: STR 130 lies outside Human's range 40 to 100");
    }
    // Keep leaves the out-of-range 130 in place, with 100, the race's top, as its second figure.
    EXPECT_EQ(ResolveRoute(outside, Human(), TRangeCheck::Keep).Stages[2].Attributes[0], (TAttributeValue{130, 100}));
}

}  // namespace
}  // namespace expcalc::test
