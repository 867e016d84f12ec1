// Texts of any size and content load or fail without megabytes reaching a
// message or a list: names are bounded, quoted texts are cut and shown on
// one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/display_text.h"
#include "data/file_bytes.h"
#include "data/game_data_loader.h"
#include "loader_test_support.h"

namespace expcalc::test {
namespace {

using Names = std::vector<std::string>;

// Messages stay a few lines of at most a few hundred bytes.
constexpr std::size_t kShortMessage = 400;

std::string Quoted64(char ch) {
    return std::string(kQuotedLength, ch) + "\u2026";
}

TEST(LoaderLimits, NameUpToTheLimitLoads) {
    const std::string name(kNameLengthLimit, 'N');
    EXPECT_EQ(LoadRaces(Document("races", RaceEntry(name))).names, Names{name});
    // Characters, not bytes, count.
    std::string wide;
    for (std::size_t k = 0; k < kNameLengthLimit; ++k)
        wide += "\xE6\x9D\xB1";
    EXPECT_EQ(LoadRaces(Document("races", RaceEntry(wide))).names, Names{wide});
}

TEST(LoaderLimits, LongerNameIsRefusedBeforeItReachesTheList) {
    RaceTable table;
    const std::string message = LoadErrorText([&] { LoadRaceFixture(Fixture("long_name.xml"), table); });
    EXPECT_EQ(message, "The name '" + Quoted64('N') + "' is longer than 256 characters\nIn " +
                           Fixture("long_name.xml").string() + ", race 1");
    EXPECT_TRUE(table.names.empty());
    EXPECT_EQ(table.records.size(), 1u);
}

TEST(LoaderLimits, MegabyteNameIsRefusedShortly) {
    RaceTable table;
    const std::string xml = Document("races", RaceEntry("A") + RaceEntry(std::string(2'000'000, 'n')));
    const std::string message = LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); });
    EXPECT_EQ(message, "The name '" + Quoted64('n') + "' is longer than 256 characters\nIn test.xml, race 2");
    EXPECT_EQ(table.names, Names{"A"});
}

TEST(LoaderLimits, MegabyteValueIsQuotedShortly) {
    RaceTable table;
    const std::string xml =
        Document("races", Replace(RaceEntry("A"), "<cp>2<", "<cp>" + std::string(1 << 20, '7') + "x<"));
    const std::string message = LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); });
    EXPECT_EQ(message,
              "'" + Quoted64('7') + "' is not a valid integer value\nIn test.xml, line 2: race 1 (A), field cp");
}

TEST(LoaderLimits, MegabyteLineIsQuotedShortly) {
    RaceTable table;
    const std::string xml = "<races><race " + std::string(1 << 20, 'a') + "></races>";
    const std::string message = LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); });
    EXPECT_LT(message.size(), kShortMessage);
    EXPECT_TRUE(message.ends_with("\nLine: 1\n<races><race aaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026\nIn test.xml")) << message;
}

TEST(LoaderLimits, BufferOverTheFileLimitIsRefused) {
    RaceTable table;
    const std::string xml(kDataFileSizeLimit + 1, ' ');
    EXPECT_EQ(
        LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); }),
        "File too large: 67108865 bytes, more than the 67108864 bytes (64 MiB) a data file may hold\nIn test.xml");
}

// Line breaks, a right-to-left override and a zero-width space are allowed
// in a name: they load as they are, and every one-line place shows them as
// marks, so the list, the message and the summary keep their order and
// two names never look the same.
TEST(LoaderLimits, OddNamesLoadAndDisplayOnOneLine) {
    RaceTable table;
    LoadRaceFixture(Fixture("odd_names.xml"), table);
    const Names raw{"Two\nlines", "Evil\u202Eexe.live", "Elf\u200B"};
    EXPECT_EQ(table.names, raw);
    Names shown;
    for (const std::string& name : table.names)
        shown.push_back(DisplayName(name));
    EXPECT_EQ(shown, (Names{"Two\u240Alines", "Evil<U+202E>exe.live", "Elf<U+200B>"}));

    const std::string xml =
        Document("races", RaceEntry("A") + Replace(RaceEntry("Evil\u202Eexe.live"), "<cp>2<", "<cp>x<"));
    EXPECT_EQ(LoadErrorText([&] { LoadRaceXml(xml, kLabel, table); }),
              "'x' is not a valid integer value\nIn test.xml, line 2: race 2 (Evil<U+202E>exe.live), field cp");
}

}  // namespace
}  // namespace expcalc::test
