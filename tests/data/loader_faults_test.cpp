// The first fault of a file: its exact message and what the table holds
// after it. Every document has a good entry A, the faulty entry second,
// and a good entry C that must stay unread. Quoted names and values of
// ordinary text stand in the message as they are.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_data_loader.h"
#include "loader_test_support.h"

namespace expcalc::test {
namespace {

using Names = std::vector<std::string>;

// One faulty-entry case, generic over the record type so that race and class tables share it. The
// what field becomes the test name, and faultyEntry is spliced between good entries A and C, so it
// always stands as entry 2.
template <class Record>
struct Fault {
    const char* what;
    std::string faultyEntry;
    // The whole expected error text: the description, then "In" with the label, the 1-based entry
    // index, and the name in parentheses once it has been read. Integer faults also carry the line
    // and field.
    std::string message;
    Names names;     // the list after the fault
    Record partial;  // the faulty record after the fault
};
using RaceFault = Fault<TRaceData>;
using ClassFault = Fault<TClassData>;

// Uses the case's what as the test name, so each what must be unique within its suite and valid as
// a gtest name.
template <class Record>
std::string FaultName(const testing::TestParamInfo<Fault<Record>>& info) {
    return info.param.what;
}

// Loads good entry A, the faulty entry and good entry C: A stays whole, the
// faulty record holds what was read before the fault, C stays cleared.
template <class Record, class Table>
void ExpectFault(const Fault<Record>& c, void (*load)(std::string_view, std::string_view, Table&), const char* root,
                 const std::string& entryA, const std::string& entryC, const Record& recordA) {
    // A fresh default table for each case; the loader is expected to fill names and records from
    // the document alone.
    Table table;
    const std::string xml = Document(root, entryA + c.faultyEntry + entryC);
    // The message must match exactly, line breaks included, so a change in wording or in the
    // location part breaks every case.
    EXPECT_EQ(LoadErrorText([&] { load(xml, kLabel, table); }), c.message);
    EXPECT_EQ(table.names, c.names);
    // records gets one slot per entry before any entry is read. A is complete, slot 2 holds the
    // fields read before the fault, and C stays default because loading stops at the first fault.
    EXPECT_EQ(table.records, (std::vector<Record>{recordA, c.partial, Record{}}));
}

class RaceFaultTest : public testing::TestWithParam<RaceFault> {};

TEST_P(RaceFaultTest, ReportsFirstFaultAndKeepsWhatWasRead) {
    // Race cases use the root races, good entries A and C, and RaceRecord("A") as the complete
    // record expected for A.
    ExpectFault(GetParam(), &LoadRaceXml, "races", RaceEntry("A"), RaceEntry("C"), RaceRecord("A"));
}

// The good entry B, which most cases below edit with Replace to plant exactly one fault.
const std::string kB = RaceEntry("B");
// A name is added to the list once it has been read. So a fault after B's name leaves kNamesAB,
// and a missing or unreadable name leaves kNamesA.
const Names kNamesAB{"A", "B"};
const Names kNamesA{"A"};

// Takes the record by value and sets both ability arrays, giving the expected partial record for
// ability faults.
TRaceData WithAbilities(TRaceData r, TAbilityIds ids, TAbilityValues values) {
    r.AbilityId = ids;
    r.AbilityValue = values;
    return r;
}

// Ten good abilities, ids 1 to 10 with values 10 to 100, followed by an eleventh whose id text is
// lastId. With "bad" as that id, the count limit must still be the reported fault, so the eleventh
// id is never parsed.
std::string ElevenAbilities(std::string_view lastId) {
    std::string text = "<abilities>";
    for (int k = 1; k <= 10; ++k)
        text += "<a id=\"" + std::to_string(k) + "\">" + std::to_string(k * 10) + "</a>";
    return text + "<a id=\"" + std::string(lastId) + "\">1</a></abilities>";
}

// Fields are read in document order, and the first fault met decides the message: a missing chart
// is reported before a bad cp, but a bad cp is reported before a missing maxcha. Any non-element
// node among the entries (a comment, instruction, text or CDATA) counts as entry 2 and fails for
// lack of a name. A field must hold exactly one text or CDATA node. Integer faults quote the text
// exactly as read, trailing blank included.
INSTANTIATE_TEST_SUITE_P(
    Entries, RaceFaultTest,
    testing::Values(
        RaceFault{"missingName",
                  Replace(kB, "<name>B</name>", ""),
                  "Node \"name\" not found\nIn test.xml, race 2",
                  kNamesA,
                  {}},
        RaceFault{"missingChart", Replace(kB, "<chart>1</chart>", ""),
                  "Node \"chart\" not found\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 0)},
        RaceFault{"missingMaxcha", Replace(kB, "<maxcha>15</maxcha>", ""),
                  "Node \"maxcha\" not found\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 14)},
        RaceFault{"missingChartBeforeBadCp", Replace(Replace(kB, "<chart>1</chart>", ""), "<cp>2<", "<cp>x<"),
                  "Node \"chart\" not found\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 0)},
        RaceFault{"badCpBeforeMissingMaxcha", Replace(Replace(kB, "<maxcha>15</maxcha>", ""), "<cp>2<", "<cp>x<"),
                  "'x' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field cp", kNamesAB,
                  RaceRecord("B", 1)},
        RaceFault{"badMaxchaBeforeBadAbility",
                  Replace(RaceEntry("B", "<abilities><a>1</a></abilities>"), "<maxcha>15<", "<maxcha>y<"),
                  "'y' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field maxcha", kNamesAB,
                  RaceRecord("B", 14)},
        RaceFault{"emptyNameIsRead", Replace(RaceEntry(""), "<chart>1</chart>", ""),
                  "Node \"chart\" not found\nIn test.xml, race 2", Names{"A", ""}, RaceRecord("", 0)},
        RaceFault{"commentAmongEntries", "<!-- B -->", "Node \"name\" not found\nIn test.xml, race 2", kNamesA, {}},
        RaceFault{"piAmongEntries", "<?B x?>", "Node \"name\" not found\nIn test.xml, race 2", kNamesA, {}},
        RaceFault{"textAmongEntries", " B ", "Node \"name\" not found\nIn test.xml, race 2", kNamesA, {}},
        RaceFault{"cdataAmongEntries", "<![CDATA[ ]]>", "Node \"name\" not found\nIn test.xml, race 2", kNamesA, {}},
        RaceFault{"elementInName",
                  Replace(kB, "<name>B</name>", "<name><b>B</b></name>"),
                  "Element does not contain a single text node\nIn test.xml, race 2",
                  kNamesA,
                  {}},
        RaceFault{"commentInName",
                  Replace(kB, "<name>B</name>", "<name>B<!-- c --></name>"),
                  "Element does not contain a single text node\nIn test.xml, race 2",
                  kNamesA,
                  {}},
        // A field's text is kept in its element only when it comes first;
        // whatever else the element holds, before or after it, still fails.
        RaceFault{"commentThenTextInName",
                  Replace(kB, "<name>B</name>", "<name><!-- c -->B</name>"),
                  "Element does not contain a single text node\nIn test.xml, race 2",
                  kNamesA,
                  {}},
        RaceFault{"textThenCdataInName",
                  Replace(kB, "<name>B</name>", "<name>B<![CDATA[C]]></name>"),
                  "Element does not contain a single text node\nIn test.xml, race 2",
                  kNamesA,
                  {}},
        RaceFault{"cdataThenTextInField", Replace(kB, "<cp>2</cp>", "<cp><![CDATA[2]]>0</cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"textElementTextInField", Replace(kB, "<cp>2</cp>", "<cp>2<b/>3</cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"blanksAroundCommentInField", Replace(kB, "<cp>2</cp>", "<cp> <!-- c --> </cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"blankCdataInField", Replace(kB, "<cp>2</cp>", "<cp><![CDATA[ ]]></cp>"),
                  "' ' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field cp", kNamesAB,
                  RaceRecord("B", 1)},
        RaceFault{"textAndCommentInField", Replace(kB, "<cp>2</cp>", "<cp>2<!-- two --></cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"onlyCommentInField", Replace(kB, "<cp>2</cp>", "<cp><!-- two --></cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"textAndCdataInField", Replace(kB, "<cp>2</cp>", "<cp>2<![CDATA[0]]></cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"piInField", Replace(kB, "<cp>2</cp>", "<cp><?n 2?></cp>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB, RaceRecord("B", 1)},
        RaceFault{"trailingBlank", Replace(kB, "<hpperlevel>3<", "<hpperlevel>3 <"),
                  "'3 ' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field hpperlevel", kNamesAB,
                  RaceRecord("B", 2)},
        RaceFault{"emptyInteger", Replace(kB, "<basestr>4</basestr>", "<basestr/>"),
                  "'' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field basestr", kNamesAB,
                  RaceRecord("B", 3)},
        RaceFault{"letters", Replace(kB, "<maxstr>5<", "<maxstr>12abc<"),
                  "'12abc' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field maxstr", kNamesAB,
                  RaceRecord("B", 4)},
        RaceFault{"outOfRange", Replace(kB, "<baseint>6<", "<baseint>2147483648<"),
                  "'2147483648' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field baseint", kNamesAB,
                  RaceRecord("B", 5)},
        // The parser drops whitespace-only text, so a blank field reads as empty.
        RaceFault{"blanksOnly", Replace(kB, "<maxint>7<", "<maxint>   <"),
                  "'' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field maxint", kNamesAB,
                  RaceRecord("B", 6)},
        RaceFault{"abilityWithoutId", RaceEntry("B", "<abilities><a id=\"1\">2</a><a>3</a></abilities>"),
                  "'' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field abilities, entry 2 id",
                  kNamesAB, WithAbilities(RaceRecord("B"), {1}, {2})},
        RaceFault{"commentAmongAbilities", RaceEntry("B", "<abilities><a id=\"1\">2</a><!-- 3 --></abilities>"),
                  "'' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field abilities, entry 2 id",
                  kNamesAB, WithAbilities(RaceRecord("B"), {1}, {2})},
        RaceFault{"textAmongAbilities", RaceEntry("B", "<abilities>5</abilities>"),
                  "'' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field abilities, entry 1 id",
                  kNamesAB, RaceRecord("B")},
        // Text before the first ability is kept in "abilities" itself; it
        // fails as an entry without an id, on the line where it starts.
        RaceFault{"textBeforeFirstAbility", RaceEntry("B", "<abilities\n>\n5<a id=\"1\">2</a></abilities>"),
                  "'' is not a valid integer value\nIn test.xml, line 3: race 2 (B), field abilities, entry 1 id",
                  kNamesAB, RaceRecord("B")},
        RaceFault{"textAfterAnAbility", RaceEntry("B", "<abilities>\n  <a id=\"1\">2</a>\n  x\n</abilities>"),
                  "'' is not a valid integer value\nIn test.xml, line 3: race 2 (B), field abilities, entry 2 id",
                  kNamesAB, WithAbilities(RaceRecord("B"), {1}, {2})},
        RaceFault{"badAbilityId", RaceEntry("B", "<abilities><a id=\"1\">2</a><a id=\"7 \">3</a></abilities>"),
                  "'7 ' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field abilities, entry 2 id",
                  kNamesAB, WithAbilities(RaceRecord("B"), {1}, {2})},
        RaceFault{"badAbilityValueAfterItsId",
                  RaceEntry("B", "<abilities><a id=\"1\">2</a><a id=\"7\">x</a></abilities>"),
                  "'x' is not a valid integer value\nIn test.xml, line 2: race 2 (B), field abilities, entry 2 value",
                  kNamesAB, WithAbilities(RaceRecord("B"), {1, 7}, {2})},
        RaceFault{"elementInAbilityValue", RaceEntry("B", "<abilities><a id=\"7\"><v>3</v></a></abilities>"),
                  "Element does not contain a single text node\nIn test.xml, race 2 (B)", kNamesAB,
                  WithAbilities(RaceRecord("B"), {7}, {})},
        RaceFault{
            "elevenAbilities", RaceEntry("B", ElevenAbilities("11")),
            "More than 10 abilities in one record\nIn test.xml, race 2 (B)", kNamesAB,
            WithAbilities(RaceRecord("B"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100})},
        RaceFault{"eleventhAbilityIsNotRead", RaceEntry("B", ElevenAbilities("bad")),
                  "More than 10 abilities in one record\nIn test.xml, race 2 (B)", kNamesAB,
                  WithAbilities(RaceRecord("B"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                {10, 20, 30, 40, 50, 60, 70, 80, 90, 100})}),
    FaultName<TRaceData>);

// With the fault in entry 1, names stays empty while records still has one default slot per entry,
// three here. So slots are allocated before reading, and a record whose name is missing keeps
// nothing.
TEST(LoaderFaults, FaultInFirstEntryLeavesEveryRecordClearedAndNoName) {
    TRaceTable table;
    const std::string xml =
        Document("races", Replace(RaceEntry("A"), "<name>A</name>", "") + RaceEntry("B") + RaceEntry("C"));
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(xml, "tarnrace.xml", table); }),
              "Node \"name\" not found\nIn tarnrace.xml, race 1");
    EXPECT_TRUE(table.names.empty());
    EXPECT_EQ(table.records, std::vector<TRaceData>(3));
}

// Text before the first entry is kept in the document element itself; it
// still stands as the first entry, one without fields.
TEST(LoaderFaults, TextBeforeTheFirstEntryIsAnEntryWithoutFields) {
    // Each body comes with the number of entries it makes. Text before the first race adds one
    // entry: "x" plus A makes 2, the text plus A and B makes 3, and "x" alone makes 1.
    const std::pair<std::string, std::size_t> cases[] = {
        {"x" + RaceEntry("A"), 2}, {"\n x\n" + RaceEntry("A") + RaceEntry("B"), 3}, {"x", 1}};
    for (const auto& [body, records] : cases) {
        TRaceTable table;
        EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(Document("races", body), kLabel, table); }),
                  "Node \"name\" not found\nIn test.xml, race 1")
            << body;
        EXPECT_TRUE(table.names.empty());
        EXPECT_EQ(table.records, std::vector<TRaceData>(records));
    }
}

// Loads two races, then loads a faulty one-entry document into the same table. The old names and
// records must be gone and one default slot must remain, so the table is cleared before reading,
// not only after success.
TEST(LoaderFaults, TableIsClearedBeforeLoading) {
    TRaceTable table = LoadRaces(Document("races", RaceEntry("Old") + RaceEntry("Older")));
    // Only that some load error occurs matters here; "(no TLoadError)" is what LoadErrorText
    // returns when the load throws nothing.
    EXPECT_NE(LoadErrorText([&] { LoadRaceXml("<races><race/></races>", kLabel, table); }), "(no TLoadError)");
    EXPECT_TRUE(table.names.empty());
    EXPECT_EQ(table.records, std::vector<TRaceData>(1));
}

// A fault of the whole document. classFile picks the class loader instead of the race loader, xml
// is the full document, and message is the exact error.
struct DocumentFault {
    const char* what;
    bool classFile;
    std::string xml;
    std::string message;
};

class DocumentFaultTest : public testing::TestWithParam<DocumentFault> {};

// Both tables are checked: the loader that ran must leave its table empty, and the other table
// proves untouched.
TEST_P(DocumentFaultTest, LeavesTheTableEmpty) {
    const DocumentFault& c = GetParam();
    TRaceTable races;
    TClassTable classes;
    const std::string message = c.classFile ? LoadErrorText([&] { LoadClassXml(c.xml, kLabel, classes); })
                                            : LoadErrorText([&] { LoadRaceXml(c.xml, kLabel, races); });
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(races.names.empty() && races.records.empty());
    EXPECT_TRUE(classes.names.empty() && classes.records.empty());
}

// The root is matched by its exact name, so a different case, a namespace prefix or an instruction
// with that name fails as not found, and a race file fails as a class file. A root with no element
// children, whether blank or self-closed, fails as holding no entries rather than as a missing
// node.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentFaultTest,
    testing::Values(
        DocumentFault{"capitalRaces", false, Document("Races", RaceEntry("A")),
                      "Node \"races\" not found\nIn test.xml"},
        DocumentFault{"prefixedRaces", false, "<x:races xmlns:x=\"urn:x\">" + RaceEntry("A") + "</x:races>",
                      "Node \"races\" not found\nIn test.xml"},
        DocumentFault{"raceFileAsClassFile", true, Document("races", RaceEntry("A")),
                      "Node \"classes\" not found\nIn test.xml"},
        DocumentFault{"piNamedLikeTheRoot", false, "<?races x?><other/>", "Node \"races\" not found\nIn test.xml"},
        DocumentFault{"noRaces", false, Document("races", ""), "The file holds no races\nIn test.xml"},
        DocumentFault{"onlyBlanks", false, Document("races", "\n  \t\n"), "The file holds no races\nIn test.xml"},
        DocumentFault{"selfClosed", false, "<races/>", "The file holds no races\nIn test.xml"},
        DocumentFault{"noClasses", true, "<!-- c --><classes>  </classes>", "The file holds no classes\nIn test.xml"}),
    [](const testing::TestParamInfo<DocumentFault>& info) { return std::string(info.param.what); });

// The prolog may hold a declaration, comments and instructions, one of them even named races, plus
// a trailing comment. Only the element named races is taken as the root.
TEST(LoaderFaults, DocumentElementIsFoundBesideCommentsAndInstructions) {
    const TRaceTable table =
        LoadRaces("<?xml version=\"1.0\"?>\n<!-- data -->\n<?races not this?>\n<?tool x?>\n<races>" + RaceEntry("A") +
                  "</races>\n<!-- end -->\n");
    EXPECT_EQ(table.records, std::vector<TRaceData>{RaceRecord("A")});
}

class ClassFaultTest : public testing::TestWithParam<ClassFault> {};

TEST_P(ClassFaultTest, ReportsFirstFaultAndKeepsWhatWasRead) {
    ExpectFault(GetParam(), &LoadClassXml, "classes", ClassEntry("A"), ClassEntry("C"), ClassRecord("A"));
}

// Starts from ClassRecord("B") and overrides TitleText and MagicType with what the faulty entry
// had read before its fault, mtNone when no type was read.
TClassData ClassPartial(std::int32_t titleText, TMagicType magicType = mtNone) {
    TClassData c = ClassRecord("B");
    c.TitleText = titleText;
    c.MagicType = magicType;
    return c;
}

// Class B read up to its first ability: bard, magic level 2 and that ability's id. The value is
// left unset because the value text is the fault.
TClassData ClassWithAbility(std::int16_t id) {
    TClassData c = ClassRecord("B");
    c.MagicType = mtBard;
    c.MagicLevel = 2;
    c.AbilityId[0] = id;
    return c;
}

// Class faults follow the race rules. A missing titletext still leaves B named, and fields read
// before a fault stay, as priest stays before an empty magiclevel. An element inside magictype
// fails before magiclevel is reached, so its bad text is never reported.
INSTANTIATE_TEST_SUITE_P(
    Entries, ClassFaultTest,
    testing::Values(
        ClassFault{"missingTitletext",
                   Replace(ClassEntry("B", "<magictype>mage</magictype>"), "<titletext>4</titletext>", ""),
                   "Node \"titletext\" not found\nIn test.xml, class 2 (B)", kNamesAB, ClassPartial(0)},
        ClassFault{"missingName",
                   Replace(ClassEntry("B"), "<name>B</name>", ""),
                   "Node \"name\" not found\nIn test.xml, class 2",
                   kNamesA,
                   {}},
        ClassFault{"emptyMagiclevel", ClassEntry("B", "<magictype>priest</magictype><magiclevel></magiclevel>"),
                   "'' is not a valid integer value\nIn test.xml, line 2: class 2 (B), field magiclevel", kNamesAB,
                   ClassPartial(4, mtPriest)},
        ClassFault{"elementInMagictype",
                   ClassEntry("B", "<magictype><b>mage</b></magictype><magiclevel>x</magiclevel>"),
                   "Element does not contain a single text node\nIn test.xml, class 2 (B)", kNamesAB, ClassPartial(4)},
        ClassFault{"commentAmongClasses", "<!-- B -->", "Node \"name\" not found\nIn test.xml, class 2", kNamesA, {}},
        ClassFault{
            "badAbilityValue",
            ClassEntry("B",
                       "<magiclevel>2</magiclevel><magictype>bard</magictype>"
                       "<abilities><ability id=\"69\">five</ability></abilities>"),
            "'five' is not a valid integer value\nIn test.xml, line 2: class 2 (B), field abilities, entry 1 value",
            kNamesAB, ClassWithAbility(69)}),
    FaultName<TClassData>);

}  // namespace
}  // namespace expcalc::test
