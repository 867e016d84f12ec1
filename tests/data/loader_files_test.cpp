// Reading files: files that cannot be parsed, encodings, references and
// entities, and the sample data shipped in examples/.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_folder.h"
#include "data/game_data_loader.h"
#include "loader_test_support.h"

namespace expcalc::test {
namespace {

using Names = std::vector<std::string>;

// Loads a fixture into the caller's table and returns the error text, so a test can check both the
// message and what the table holds.
std::string RaceFileError(const std::filesystem::path& path, TRaceTable& table) {
    return LoadErrorText([&] { LoadRaceFixture(path, table); });
}

// messageBeforeFileLine is everything before the closing file line; the test appends a line break,
// "In " and the fixture's path.
struct MalformedCase {
    const char* what;
    const char* fixture;
    std::string messageBeforeFileLine;
};

class MalformedFileTest : public testing::TestWithParam<MalformedCase> {};

// The fault's description, "Line: N", the start of the offending line,
// then which file.
TEST_P(MalformedFileTest, ReportsFaultWithLineAndFile) {
    TRaceTable table;
    const MalformedCase& c = GetParam();
    const std::filesystem::path path = Fixture(c.fixture);
    // The file line is built from path.string(), so the expected text follows the platform's own
    // path form.
    EXPECT_EQ(RaceFileError(path, table), c.messageBeforeFileLine + "\nIn " + path.string());
    // A parse fault leaves names and records both empty, unlike an entry fault, which sizes
    // records first.
    EXPECT_TRUE(table.names.empty() && table.records.empty());
}

const std::string kDoctypeRefused =
    "A DOCTYPE with declarations (entities, elements) is not supported\nLine: 2\n<!DOCTYPE races [";

// Each message gives the fault, the line number and the start of that line. A long line is cut and
// ends in an ellipsis, a disallowed control character is shown as a visible mark, and an invalid
// byte sequence is shown as the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFileTest,
    testing::Values(
        MalformedCase{"mismatchedTag", "mismatched_tag.xml",
                      "Start-end tags mismatch\nLine: 6\n    <cp>20</cp><hpperlevel>3</hpperlevel\u2026"},
        MalformedCase{"bomAndCrlf", "bom_crlf_broken.xml", "Start-end tags mismatch\nLine: 1\n<races><race></rac>"},
        // Line and text are those of the decoded file, cut after 40 characters
        // (not bytes), one of them outside the BMP.
        MalformedCase{
            "utf16", "utf16be_broken.xml",
            "Start-end tags mismatch\nLine: 3\n  <race><name>"
            "\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98\xC3\x98 \xF0\x90\x8D\x88"
            "\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1"
            "\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\xE6\x9D\xB1\u2026"},
        MalformedCase{"invalidUtf8", "invalid_utf8.xml",
                      "Invalid byte sequence for the encoding \"UTF-8\"\nLine: 4\n<name>Bad\uFFFD(name</name>"},
        MalformedCase{"controlCharacter", "control_character.xml",
                      "Character U+0007 is not allowed in XML\nLine: 4\n<name>Bell\u2407name</name>"},
        MalformedCase{"nulReference", "nul_reference.xml",
                      "Character reference not allowed in XML: \"&#0;\"\nLine: 4\n<name>Elf&#0;hidden</name>"},
        MalformedCase{
            "unknownEncoding", "unknown_encoding.xml",
            "Encoding \"x-elvish\" is not supported\nLine: 1\n<?xml version=\"1.0\" encoding=\"x-elvish\"?\u2026"},
        // Entities are never declared: an internal subset is refused, so that
        // neither "&who;" shows literally nor an entity bomb or an external
        // entity gets anywhere.
        MalformedCase{"internalEntity", "internal_entity.xml", kDoctypeRefused},
        MalformedCase{"externalEntity", "external_entity.xml", kDoctypeRefused},
        MalformedCase{"entityBomb", "entity_bomb.xml", kDoctypeRefused}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.what); });

TEST(LoaderFiles, BufferFaultsNameTheLabelAndLine) {
    TRaceTable table;
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("", "tarnrace.xml", table); }),
              "No document element found\nLine: 1\n\nIn tarnrace.xml");
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("<races>\n<race>\n<name>A", "tarnrace.xml", table); }),
              "Start-end tags mismatch\nLine: 3\n<name>A\nIn tarnrace.xml");
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("<races>\n\n<race a=1></race></races>", "x.xml", table); }),
              "Error parsing element attribute\nLine: 3\n<race a=1></race></races>\nIn x.xml");
    // A NUL is no XML character; the quoted line shows it as a mark.
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(std::string("<races>\n<ra\0ce>\n</races>", 25), "x.xml", table); }),
              "Character U+0000 is not allowed in XML\nLine: 2\n<ra\u2400ce>\nIn x.xml");
    // A label (a path) is shown on one line too.
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml("<races/>", "a\nb.xml", table); }),
              "The file holds no races\nIn a\u240Ab.xml");
}

// The character check reads whole blocks of bytes: a character that is not
// allowed is found, and the ones allowed pass, wherever they fall in a block
// (a good one leaves the entry to fail on its next field).
TEST(LoaderFiles, CharacterCheckHoldsAtEveryPlaceOfABlock) {
    // Each inserted byte sequence comes with the start of the message it must cause; allowed
    // characters give the entry's missing-chart fault instead.
    struct Inserted {
        std::string bytes;
        std::string faultStart;
    };
    // An allowed character leaves the name readable, so loading goes on and fails on the entry's
    // missing chart.
    const std::string passes = "Node \"chart\" not found";
    const std::vector<Inserted> cases{{"\x01", "Character U+0001 is not allowed in XML\nLine: 2"},
                                      {"\x1F", "Character U+001F is not allowed in XML\nLine: 2"},
                                      {"\xFF", "Invalid byte sequence for the encoding \"UTF-8\"\nLine: 2"},
                                      {"\x80", "Invalid byte sequence for the encoding \"UTF-8\"\nLine: 2"},
                                      {"\xEF\xBF\xBE", "Character U+FFFE is not allowed in XML\nLine: 2"},
                                      {"\t", passes},
                                      {"\r", passes},
                                      {"\x7F", passes},
                                      {"\xC3\x98", passes}};
    // A 70-character name with the bytes inserted at each of its 71 positions, the end included,
    // so the inserted character falls at every offset the name spans.
    const std::string name(70, 'a');
    for (const Inserted& inserted : cases) {
        for (std::size_t at = 0; at <= name.size(); ++at) {
            TRaceTable table;
            const std::string xml = "<races>\n<race><name>" + name.substr(0, at) + inserted.bytes + name.substr(at) +
                                    "</name></race>\n</races>\n";
            const std::string message = LoadErrorText([&] { LoadRaceXml(xml, "x.xml", table); });
            // Only the start of the message is compared, since the quoted line changes with the
            // insertion point.
            EXPECT_TRUE(message.starts_with(inserted.faultStart)) << "at " << at << ": " << message;
        }
    }
}

struct EncodingCase {
    const char* fixture;
    std::string name;  // UTF-8
};

class EncodingTest : public testing::TestWithParam<EncodingCase> {};

// Each fixture holds one race whose name must come out as the given UTF-8 whatever the file's
// encoding, with chart 20 and maxcha 100 read alongside it.
TEST_P(EncodingTest, NameLoadsAsUtf8) {
    TRaceTable table;
    LoadRaceFixture(Fixture(GetParam().fixture), table);
    EXPECT_EQ(table.names, Names{GetParam().name});
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].Name, GetParam().name);
    EXPECT_EQ(table.records[0].Chart, 20);
    EXPECT_EQ(table.records[0].MaxCha, 100);
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingTest,
                         testing::Values(EncodingCase{"utf8_bom.xml", "\xC3\x98rnfolk \xF0\x90\x8D\x88"},
                                         EncodingCase{"utf16le_bom.xml", "\xC3\x98rnfolk \xF0\x90\x8D\x88"},
                                         // The declaration's ISO-8859-1 is honoured: byte D8 becomes U+00D8.
                                         EncodingCase{"latin1.xml", "\xC3\x98rnfolk"},
                                         // Windows' own code page: E9 is an e with acute, 80 the euro sign.
                                         EncodingCase{"windows1252.xml",
                                                      "Caf\u00E9 \u20AC"
                                                      "5"}));

struct TextCase {
    const char* what;
    std::string xml;
    std::string nameOrMessage;  // the loaded name, or the message before "\nIn test.xml"
};

class DocumentTextTest : public testing::TestWithParam<TextCase> {};

// Documents whose text the parser alone would pass on wrongly: either the
// name comes out right, or the load fails with the line.
TEST_P(DocumentTextTest, LoadsTheRightTextOrRefuses) {
    TRaceTable table;
    const TextCase& c = GetParam();
    const std::string message = LoadErrorText([&] { LoadRaceXml(c.xml, kLabel, table); });
    // LoadErrorText returns this marker when nothing is thrown, so a single row can expect either
    // a loaded name or an error.
    if (message == "(no TLoadError)") {
        EXPECT_EQ(table.names, Names{c.nameOrMessage});
    } else {
        EXPECT_EQ(message, c.nameOrMessage + "\nIn test.xml");
    }
}

std::string RaceDocument(std::string_view name, std::string_view declaration = "<?xml version=\"1.0\"?>") {
    return std::string(declaration) + "\n<races>" + RaceEntry(name) + "</races>";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DocumentTextTest,
    testing::Values(
        TextCase{"predefinedEntities", RaceDocument("&amp;&lt;&gt;&quot;&apos;&#233;&#xE9;"), "&<>\"'\u00E9\u00E9"},
        TextCase{"loneAmpersand", RaceDocument("Salt & Pepper"), "Salt & Pepper"},
        TextCase{"referenceInCdata", RaceDocument("<![CDATA[&#0;&who;]]>"), "&#0;&who;"},
        TextCase{"referencesInCommentAndPi", "<!-- &#0; &who; --><?pi &#0;?>\n<races>" + RaceEntry("A") + "</races>",
                 "A"},
        TextCase{"undefinedEntity", RaceDocument("&who;"),
                 "Reference to an undefined entity \"&who;\"\nLine: 2\n<races><race><name>&who;</name><chart>1<\u2026"},
        TextCase{"controlReference", RaceDocument("a&#x1;"),
                 "Character reference not allowed in XML: \"&#x1;\"\nLine: "
                 "2\n<races><race><name>a&#x1;</name><chart>1\u2026"},
        TextCase{"surrogateReference", RaceDocument("&#xD800;"),
                 "Character reference not allowed in XML: \"&#xD800;\"\nLine: "
                 "2\n<races><race><name>&#xD800;</name><chart\u2026"},
        TextCase{"unendedReference", RaceDocument("&#65 x"),
                 "Invalid character reference \"&#65\"\nLine: 2\n<races><race><name>&#65 x</name><chart>1\u2026"},
        TextCase{"nulInAttribute",
                 "<races>\n" + RaceEntry("A", "<abilities><a id=\"&#0;1\">2</a></abilities>") + "</races>",
                 "Character reference not allowed in XML: \"&#0;\"\nLine: "
                 "2\n<race><name>A</name><chart>1</chart><cp>\u2026"},
        // Tools that write "UTF-16" into a file of single bytes: the bytes can
        // only be UTF-8.
        TextCase{"utf16DeclaredInBytes", RaceDocument("\u00D8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
                 "\u00D8"},
        TextCase{"invalidWindows1252", RaceDocument("\x81", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
                 "Invalid byte sequence for the encoding \"windows-1252\"\nLine: 2\n<races><race><name>"},
        TextCase{
            "iconvSuffix", RaceDocument("A\xFF", "<?xml version=\"1.0\" encoding=\"UTF-8//IGNORE\"?>"),
            "Encoding \"UTF-8//IGNORE\" is not supported\nLine: 1\n<?xml version=\"1.0\" encoding=\"UTF-8//IGN\u2026"},
        TextCase{"loneSurrogateInUtf16", std::string("\xFF\xFE<\0r\0/\0>\0\x00\xD8", 12),
                 "Invalid byte sequence for the encoding \"UTF-16LE\"\nLine: 1\n<r/>"},
        // A stray NUL before a file of single bytes: reported on the bytes
        // as they are, not read as UTF-16.
        TextCase{"leadingNul", std::string("\0<?xml version=\"1.0\"?>\n<races/>", 31),
                 "Character U+0000 is not allowed in XML\nLine: 1\n\u2400<?xml version=\"1.0\"?>"},
        TextCase{"utf16WithoutMark", std::string("\0<\0r\0/\0>", 8), "Node \"races\" not found"},
        TextCase{"oddByteInUtf16", std::string("\xFF\xFE<\0r\0/\0>\0\n", 11),
                 "Invalid byte sequence for the encoding \"UTF-16LE\"\nLine: 1\n<r/>"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.what); });

// The shipped sample data: every record loads, and a few hold what the
// files say.
TEST(LoaderFiles, ExampleRacesLoad) {
    // Loaded() being false means Fault holds the message, which the assertion prints on failure.
    const TDataFolder data = LoadDataFolder(std::filesystem::path(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(data.Loaded()) << data.Fault;
    const TRaceTable& table = data.Races;
    EXPECT_EQ(table.names, (Names{"Human", "Stonekin", "Highborn Elf", "Half-Ogre", "Marsh Goblin", "\xC3\x98rnfolk",
                                  "Tide-Kin", "Ashborn"}));
    // Asserted rather than expected, so the indexing below cannot run out of range.
    ASSERT_EQ(table.records.size(), 8u);

    const TRaceData stonekin{.Name = "Stonekin",
                             .Chart = 15,
                             .CP = 30,
                             .HPPerLevel = 5,
                             .BaseStr = 50,
                             .MaxStr = 120,
                             .BaseInt = 30,
                             .MaxInt = 85,
                             .BaseWil = 45,
                             .MaxWil = 110,
                             .BaseAgl = 25,
                             .MaxAgl = 80,
                             .BaseHea = 50,
                             .MaxHea = 120,
                             .BaseCha = 20,
                             .MaxCha = 70,
                             .AbilityId = {96, 12, 41},
                             .AbilityValue = {15, 20, 1}};
    EXPECT_EQ(table.records[1], stonekin);

    const TRaceData& goblin = table.records[4];
    EXPECT_EQ(goblin.Chart, -10);
    // GetAbilityValue finds an ability by its id across the paired arrays; negative values load as
    // written.
    EXPECT_EQ(GetAbilityValue(abEncumbrancePct, goblin.AbilityId, goblin.AbilityValue), -20);
    const TRaceData& elf = table.records[2];
    EXPECT_EQ(GetAbilityValue(abManaBonus, elf.AbilityId, elf.AbilityValue), 10);
    // The first race has no abilities, so its id array equals a default one.
    EXPECT_EQ(table.records[0].AbilityId, TAbilityIds{});
}

TEST(LoaderFiles, ExampleClassesLoad) {
    const TDataFolder data = LoadDataFolder(std::filesystem::path(EXPCALC_EXAMPLES_DIR));
    ASSERT_TRUE(data.Loaded()) << data.Fault;
    const TClassTable& table = data.Classes;
    ASSERT_EQ(table.records.size(), 12u);
    EXPECT_EQ(table.names.size(), 12u);

    // Gathers the magic types in file order, so one comparison checks every class.
    std::vector<TMagicType> types;
    for (const TClassData& c : table.records)
        types.push_back(c.MagicType);
    EXPECT_EQ(types, (std::vector<TMagicType>{mtNone, mtNone, mtNone, mtMage, mtMage, mtPriest, mtPriest, mtDruid,
                                              mtDruid, mtBard, mtKai, mtKai}));

    const TClassData arcanist{.Name = "Arcanist",
                              .Chart = 160,
                              .MinHP = 2,
                              .MaxHP = 5,
                              .TitleText = 5,
                              .MagicType = mtMage,
                              .MagicLevel = 3,
                              .AbilityId = {69},
                              .AbilityValue = {15}};
    EXPECT_EQ(table.records[4], arcanist);

    EXPECT_EQ(table.records[0].Name, "Warrior");  // has no magictype element
    // A class without a magictype element keeps magic level 0 as well as mtNone.
    EXPECT_EQ(table.records[0].MagicLevel, 0);
    const TClassData& oathsworn = table.records[6];
    // Negative ability values load for classes just as they do for races.
    EXPECT_EQ(GetAbilityValue(abManaBonus, oathsworn.AbilityId, oathsworn.AbilityValue), -5);
}

}  // namespace
}  // namespace expcalc::test
