// What a well-formed file loads into.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_data_loader.h"
#include "loader_test_support.h"

namespace expcalc::test {
namespace {

using Names = std::vector<std::string>;

// The names list and the records are checked separately, since the loader fills both; every member
// left out of the initializer is zero and must still be zero after loading.
TEST(LoaderRecords, SampleRaceLoadsExactly) {
    const TRaceData expected{.Name = "Sample race",
                             .Chart = 20,
                             .CP = 100,
                             .HPPerLevel = 4,
                             .BaseStr = 40,
                             .MaxStr = 100,
                             .BaseInt = 40,
                             .MaxInt = 100,
                             .BaseWil = 40,
                             .MaxWil = 100,
                             .BaseAgl = 40,
                             .MaxAgl = 100,
                             .BaseHea = 40,
                             .MaxHea = 100,
                             .BaseCha = 40,
                             .MaxCha = 100,
                             .AbilityId = {96},
                             .AbilityValue = {10}};
    TRaceTable table;
    LoadRaceFixture(Fixture("sample_race.xml"), table);
    EXPECT_EQ(table.names, Names{expected.Name});
    EXPECT_EQ(table.records, std::vector{expected});
}

TEST(LoaderRecords, SampleClassLoadsExactly) {
    const TClassData expected{.Name = "Sample class",
                              .Chart = 100,
                              .MinHP = 3,
                              .MaxHP = 6,
                              .TitleText = 1,
                              .MagicType = mtMage,
                              .MagicLevel = 2,
                              .AbilityId = {69},
                              .AbilityValue = {5}};
    TClassTable table;
    LoadClassFixture(Fixture("sample_class.xml"), table);
    EXPECT_EQ(table.names, Names{expected.Name});
    EXPECT_EQ(table.records, std::vector{expected});
}

// RaceEntry gives the fifteen integers the values 1 to 15 in kRaceIntegerFields order, and
// RaceRecord puts the same values into Chart, CP and onward. An integer stored in a neighbour's
// member therefore breaks the comparison, and three entries also show that records follow file
// order.
TEST(LoaderRecords, EveryIntegerGoesToItsOwnFieldInFileOrder) {
    const TRaceTable table = LoadRaces(Document("races", RaceEntry("A") + RaceEntry("B") + RaceEntry("C")));
    EXPECT_EQ(table.names, (Names{"A", "B", "C"}));
    EXPECT_EQ(table.records, (std::vector<TRaceData>{RaceRecord("A"), RaceRecord("B"), RaceRecord("C")}));
}

// Each layout must load exactly like the plain entry RaceEntry("A").
struct LayoutCase {
    // Suffix of the test name, taken by the name generator below, so it must be a valid identifier
    // and unique among the cases.
    const char* what;
    std::string entry;
};

class RaceLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RaceLayoutTest, LoadsLikeThePlainEntry) {
    const TRaceTable table = LoadRaces(Document("races", GetParam().entry));
    EXPECT_EQ(table.names, Names{"A"});
    EXPECT_EQ(table.records, std::vector<TRaceData>{RaceRecord("A")});
}

// Writes the integer fields last to first, each still valued by its place in kRaceIntegerFields
// (maxcha 15 first, chart 1 last), with the name after them. The loader has to match fields by
// element name, not by position.
std::string ReversedFields() {
    std::string text = "<race>";
    // Testing k-- > 0 on the unsigned count runs k from 14 down to 0 and stops there without
    // wrapping around.
    for (std::size_t k = std::size(kRaceIntegerFields); k-- > 0;) {
        const std::string field(kRaceIntegerFields[k]);
        text += "<" + field + ">" + std::to_string(k + 1) + "</" + field + ">";
    }
    return text + "<name>A</name></race>";
}

// Puts a newline, a tab and two spaces before each tag that directly follows another tag, so
// <race><name> becomes <race>, a line break, then <name>. Whitespace text appears between elements
// but never inside a value such as <cp>2</cp>, where '<' follows the digit.
std::string Indented(std::string flat) {
    std::string out;
    for (const char ch : flat) {
        if (ch == '<' && !out.empty() && out.back() == '>') out += "\n\t  ";
        out += ch;
    }
    return out;
}

// In firstOfTwoCounts a second chart 77 and name Y follow the first chart, and chart 99 and name Z
// come at the end, so the first of each element must count. In hexAndBlanks, $1, '  0x2' and +3
// must read as 1, 2 and 3. In anyEntryName, the entry element has another name, a namespace and
// attributes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RaceLayoutTest,
    testing::Values(
        LayoutCase{"reversed", ReversedFields()},
        LayoutCase{"extraElements", Replace(RaceEntry("A", "<chart2>9</chart2><colour><x/></colour>"), "<race>",
                                            "<race><note>n</note>")},
        LayoutCase{"firstOfTwoCounts", Replace(RaceEntry("A", "<chart>99</chart><name>Z</name>"), "<chart>1</chart>",
                                               "<chart>1</chart><name>Y</name><chart>77</chart>")},
        LayoutCase{"indented", Indented(RaceEntry("A"))},
        LayoutCase{"anyEntryName", Replace(Replace(RaceEntry("A"), "<race>", "<Volk xmlns:q=\"urn:x\" q:a=\"1\">"),
                                           "</race>", "</Volk>")},
        LayoutCase{"commentAndPiInside",
                   Replace(RaceEntry("A", "<!-- end -->"), "<name>", "<!-- a comment --><?note x?><name>")},
        LayoutCase{"emptyAbilities", RaceEntry("A", "<abilities/>")},
        LayoutCase{"blankAbilities", RaceEntry("A", "<abilities>\n   \n</abilities>")},
        LayoutCase{"cdataName", Replace(RaceEntry("A"), "<name>A</name>", "<name><![CDATA[A]]></name>")},
        LayoutCase{"cdataInteger", Replace(RaceEntry("A"), "<cp>2</cp>", "<cp><![CDATA[2]]></cp>")},
        LayoutCase{"referenceName", Replace(RaceEntry("A"), "<name>A</name>", "<name>&#65;</name>")},
        LayoutCase{"hexAndBlanks",
                   Replace(Replace(Replace(RaceEntry("A"), "<chart>1<", "<chart>$1<"), "<cp>2<", "<cp>  0x2<"),
                           "<hpperlevel>3<", "<hpperlevel>+3<")}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.what); });

TEST(LoaderRecords, IndentedFileEqualsFlatFile) {
    const std::string flat =
        Document("races", RaceEntry("A", "<abilities><a id=\"1\">2</a><a id=\"3\">4</a></abilities>") + RaceEntry("B"));
    const TRaceTable fromFlat = LoadRaces(flat);
    const TRaceTable fromIndented = LoadRaces(Indented(flat));
    EXPECT_EQ(fromIndented.names, fromFlat.names);
    EXPECT_EQ(fromIndented.records, fromFlat.records);
    // The second ability lands in the second slot, which shows the abilities were read at all, so
    // equal tables cannot come from both loads dropping them alike.
    EXPECT_EQ(fromFlat.records[0].AbilityId[1], 3);
}

TEST(LoaderRecords, NameTextIsKeptAsWritten) {
    // Leading and trailing blanks stay, and an empty name and a self-closing name both give an
    // empty text. The references &amp; and &lt; become & and <, UTF-8 bytes pass unchanged, and
    // each record's Name must equal its list entry.
    const TRaceTable table = LoadRaces(
        Document("races", RaceEntry("  Wood Elf ") + RaceEntry("") + "<race><name/>" + RaceIntegers() + "</race>" +
                              RaceEntry("Fish &amp; Chips &lt;3") + RaceEntry("\xC3\x98rnfolk \xE6\x9D\xB1")));
    EXPECT_EQ(table.names, (Names{"  Wood Elf ", "", "", "Fish & Chips <3", "\xC3\x98rnfolk \xE6\x9D\xB1"}));
    for (std::size_t i = 0; i < table.names.size(); ++i)
        EXPECT_EQ(table.records[i].Name, table.names[i]);
}

TEST(LoaderRecords, AbilityIdsAndValuesKeepTheirLow16Bits) {
    // Each number is read whole and then only its low 16 bits are kept as a signed value. 70000 is
    // 0x11170, leaving 0x1170 = 4464. 65535 and ' $FFFF' become -1, and 32768 becomes -32768.
    // $10000 and -2147483648 leave 0, and 2147483647 is 0x7FFFFFFF, leaving -1. The ability
    // elements' names do not matter.
    const TRaceTable table = LoadRaces(Document("races", RaceEntry("A",
                                                                   "<abilities>\n"
                                                                   "  <ability id=\"70000\">65535</ability>\n"
                                                                   "  <x id=\"-1\">-32768</x>\n"
                                                                   "  <y id=\" $FFFF\">32768</y>\n"
                                                                   "  <z id=\"96\">$10000</z>\n"
                                                                   "  <w id=\"-2147483648\">2147483647</w>\n"
                                                                   "</abilities>")));
    TRaceData expected = RaceRecord("A");
    // Five abilities fill the first five slots in file order; the other five stay zero.
    expected.AbilityId = {4464, -1, -1, 96, 0, 0, 0, 0, 0, 0};
    expected.AbilityValue = {-1, -32768, -32768, 0, -1, 0, 0, 0, 0, 0};
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0], expected);
}

TEST(LoaderRecords, TenAbilitiesFillEverySlot) {
    // Ids 1 to 10 and values -1 to -10 are all distinct, so a swapped, skipped or shifted slot
    // shows in the comparison.
    std::string abilities = "<abilities>";
    for (int k = 1; k <= 10; ++k)
        abilities += "<a id=\"" + std::to_string(k) + "\">" + std::to_string(-k) + "</a>";
    const TRaceTable table = LoadRaces(Document("races", RaceEntry("A", abilities + "</abilities>")));
    EXPECT_EQ(table.records[0].AbilityId, (TAbilityIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(table.records[0].AbilityValue, (TAbilityValues{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}));
}

// The optional class fields: magictype by MagicTypeFromName, absent -> mtNone;
// magiclevel absent -> 0.
struct ClassCase {
    const char* what;
    // Appended after titletext inside the class element.
    std::string extra;
    TMagicType magicType;
    std::int32_t magicLevel;
};

class ClassOptionalFieldsTest : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassOptionalFieldsTest, Load) {
    const TClassTable table = LoadClasses(Document("classes", ClassEntry("C", GetParam().extra)));
    // ClassRecord fills name, chart 1, minhp 2, maxhp 3 and titletext 4 as ClassEntry writes them,
    // so only the two magic fields differ from case to case.
    TClassData expected = ClassRecord("C");
    expected.MagicType = GetParam().magicType;
    expected.MagicLevel = GetParam().magicLevel;
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0], expected);
}

// The magic type name is matched regardless of letter case (Mage, KAI) but is not trimmed, so
// 'mage ' gives mtOther. A present but empty magictype gives mtOther, not mtNone. A negative level
// and a hex level ($10 is 16) are accepted, field order does not matter, and the first magictype
// wins.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassOptionalFieldsTest,
    testing::Values(ClassCase{"neither", "", mtNone, 0}, ClassCase{"emptyMagicType", "<magictype/>", mtOther, 0},
                    ClassCase{"capitalMage", "<magictype>Mage</magictype><magiclevel>3</magiclevel>", mtMage, 3},
                    ClassCase{"untrimmed", "<magictype>mage </magictype>", mtOther, 0},
                    ClassCase{"none", "<magictype>none</magictype><magiclevel>-1</magiclevel>", mtNone, -1},
                    ClassCase{"kai", "<magiclevel>$10</magiclevel><magictype>KAI</magictype>", mtKai, 16},
                    ClassCase{"unknown", "<magictype>warlock</magictype>", mtOther, 0},
                    ClassCase{"firstCounts", "<magictype>druid</magictype><magictype>bard</magictype>", mtDruid, 0},
                    // A processing instruction named like the field is no field element.
                    ClassCase{"piIsNoElement", "<?magictype bard?><?magiclevel 9?>", mtNone, 0}),
    [](const testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace expcalc::test
