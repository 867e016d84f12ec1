// Reading from disk: files that cannot be read or parsed, encodings,
// entities, and the sample data shipped in examples/.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_data_loader.h"
#include "loader_test_support.h"

namespace expcalc::test {
namespace {

using Names = std::vector<std::string>;

std::string RaceFileError(const std::filesystem::path& path, RaceTable& table)
{
    return LoadErrorText([&] { LoadRaceFile(path, table); });
}

struct UnreadableCase {
    const char* what;
    std::filesystem::path path;
    std::string messageBeforeFileLine;
};

class UnreadableFileTest : public testing::TestWithParam<UnreadableCase> {};

// The parser's description, "Line: N", the first 40 characters of the
// offending line, then which file.
TEST_P(UnreadableFileTest, ReportsParserFaultWithLineAndFile)
{
    RaceTable table;
    const UnreadableCase& c = GetParam();
    EXPECT_EQ(RaceFileError(c.path, table), c.messageBeforeFileLine + "\nIn " + c.path.string());
    EXPECT_TRUE(table.names.empty() && table.records.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, testing::Values(
    UnreadableCase{"missing", Fixture("no_such_file.xml"), "File was not found\nLine: 0\n"},
    UnreadableCase{"directory", Fixture(""), "Error reading from file/stream\nLine: 0\n"},
    UnreadableCase{"mismatchedTag", Fixture("mismatched_tag.xml"),
                   "Start-end tags mismatch\nLine: 6\n    <cp>20</cp><hpperlevel>3</hpperlevel"},
    UnreadableCase{"bomAndCrlf", Fixture("bom_crlf_broken.xml"), "Start-end tags mismatch\nLine: 1\n<races><race></rac>"},
    // Line and text are those of the decoded file, cut after 40 characters
    // (not bytes), one of them outside the BMP.
    UnreadableCase{"utf16", Fixture("utf16be_broken.xml"),
                   "Start-end tags mismatch\nLine: 3\n  <race><name>"
                   "\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98 \xF0\x90\x8D\x88"
                   "\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1"
                   "\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.what); });

TEST(LoaderFiles, BufferFaultsNameTheLabelAndLine)
{
    RaceTable table;
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("", "tarnrace.xml", table); }),
              "No document element found\nLine: 1\n\nIn tarnrace.xml");
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("<races>\n<race>\n<name>A", "tarnrace.xml", table); }),
              "Start-end tags mismatch\nLine: 3\n<name>A\nIn tarnrace.xml");
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("<races>\n\n<race a=1></race></races>", "x.xml", table); }),
              "Error parsing element attribute\nLine: 3\n<race a=1></race></races>\nIn x.xml");
    // A NUL on the faulty line must not cut the message short.
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(std::string("<races>\n<ra\0ce>\n</races>", 25), "x.xml", table); }),
              "Error parsing start element tag\nLine: 2\n<ra\xEF\xBF\xBD" "ce>\nIn x.xml");
}

struct EncodingCase {
    const char* fixture;
    std::string name;  // UTF-8
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, NameLoadsAsUtf8)
{
    RaceTable table;
    LoadRaceFile(Fixture(GetParam().fixture), table);
    EXPECT_EQ(table.names, Names{GetParam().name});
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].Name, GetParam().name);
    EXPECT_EQ(table.records[0].Chart, 20);
    EXPECT_EQ(table.records[0].MaxCha, 100);
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingTest, testing::Values(
    EncodingCase{"utf8_bom.xml", "\xC3\x98rnfolk \xF0\x90\x8D\x88"},
    EncodingCase{"utf16le_bom.xml", "\xC3\x98rnfolk \xF0\x90\x8D\x88"},
    // The declaration's ISO-8859-1 is honoured: byte D8 becomes U+00D8.
    EncodingCase{"latin1.xml", "\xC3\x98rnfolk"}));

TEST(LoaderFiles, ExternalEntityReadsNoFile)
{
    RaceTable table;
    LoadRaceFile(Fixture("external_entity.xml"), table);
    ASSERT_EQ(table.names.size(), 1u);
    EXPECT_EQ(table.names[0], "&secret;");
    EXPECT_EQ(table.records[0].Name, "&secret;");
    EXPECT_EQ(table.records[0].MaxCha, 100);
}

TEST(LoaderFiles, EntityBombDoesNotExpand)
{
    RaceTable table;
    LoadRaceFile(Fixture("entity_bomb.xml"), table);
    EXPECT_EQ(table.names, Names{"&lol9;"});
}

TEST(LoaderFiles, EntityInANumberIsNotAnInteger)
{
    RaceTable table;
    const std::string xml = "<!DOCTYPE races [<!ENTITY n \"12\">]>" + Document("races", Replace(RaceEntry("A"), "<cp>2<", "<cp>&n;<"))
                                                                            .substr(sizeof("<?xml version=\"1.0\"?>"));
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); }),
              "'&n;' is not a valid integer value\nIn test.xml, race 1 (A)");
}

// The shipped sample data: every record loads, and a few hold what the
// files say.
TEST(LoaderFiles, ExampleRacesLoad)
{
    RaceTable table;
    LoadRaceFile(std::filesystem::path(EXPCALC_EXAMPLES_DIR) / kRaceFileName, table);
    EXPECT_EQ(table.names, (Names{"Human", "Stonekin", "Highborn Elf", "Half-Ogre", "Marsh Goblin", "\xC3\x98rnfolk",
                                  "Tide-Kin", "Ashborn"}));
    ASSERT_EQ(table.records.size(), 8u);

    const TRaceData stonekin{.Name = "Stonekin", .Chart = 15, .CP = 30, .HPPerLevel = 5,
                             .BaseStr = 50, .MaxStr = 120, .BaseInt = 30, .MaxInt = 85, .BaseWil = 45, .MaxWil = 110,
                             .BaseAgl = 25, .MaxAgl = 80, .BaseHea = 50, .MaxHea = 120, .BaseCha = 20, .MaxCha = 70,
                             .AbilityId = {96, 12, 41}, .AbilityValue = {15, 20, 1}};
    EXPECT_EQ(table.records[1], stonekin);

    const TRaceData& goblin = table.records[4];
    EXPECT_EQ(goblin.Chart, -10);
    EXPECT_EQ(GetAbilityValue(abEncumbrancePct, goblin.AbilityId, goblin.AbilityValue), -20);
    const TRaceData& elf = table.records[2];
    EXPECT_EQ(GetAbilityValue(abManaBonus, elf.AbilityId, elf.AbilityValue), 10);
    EXPECT_EQ(table.records[0].AbilityId, TAbilityIds{});
}

TEST(LoaderFiles, ExampleClassesLoad)
{
    ClassTable table;
    LoadClassFile(std::filesystem::path(EXPCALC_EXAMPLES_DIR) / kClassFileName, table);
    ASSERT_EQ(table.records.size(), 12u);
    EXPECT_EQ(table.names.size(), 12u);

    std::vector<TMagicType> types;
    for (const TClassData& c : table.records) types.push_back(c.MagicType);
    EXPECT_EQ(types, (std::vector<TMagicType>{mtNone, mtNone, mtNone, mtMage, mtMage, mtPriest, mtPriest, mtDruid,
                                              mtDruid, mtBard, mtKai, mtKai}));

    const TClassData arcanist{.Name = "Arcanist", .Chart = 160, .MinHP = 2, .MaxHP = 5, .TitleText = 5,
                              .MagicType = mtMage, .MagicLevel = 3, .AbilityId = {69}, .AbilityValue = {15}};
    EXPECT_EQ(table.records[4], arcanist);

    EXPECT_EQ(table.records[0].Name, "Warrior");  // has no magictype element
    EXPECT_EQ(table.records[0].MagicLevel, 0);
    const TClassData& oathsworn = table.records[6];
    EXPECT_EQ(GetAbilityValue(abManaBonus, oathsworn.AbilityId, oathsworn.AbilityValue), -5);
}

}  // namespace
}  // namespace expcalc::test
