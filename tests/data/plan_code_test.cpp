// Plan codes: plan -> code -> plan keeps the plan, every code stored in the
// fixture still opens to its plan, and a broken code is refused in words.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QtEndian>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/plan_code.h"
#include "data/plan_file.h"

namespace expcalc::test {
namespace {

TPlanFile Plan(std::string race, std::string cls, std::int32_t level, std::array<std::int32_t, kAttributeRows> values) {
    TPlanFile plan;
    plan.Race = std::move(race);
    plan.Class = std::move(cls);
    plan.Level = level;
    plan.Values = values;
    return plan;
}

// A note of every kind of character: controls, quotes, both line breaks,
// letters of two and three bytes, right-to-left text, a combining mark, a
// character beyond 16 bits and the line separator.
const std::string kEveryKindOfNote =
    "tab\there \"quoted\" back\\slash\r\nline\n\xC3\x98rn \xE2\x82\xAC "
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D e\xCC\x81 \xF0\x9F\x90\x89 \xE2\x80\xA8 end";

TPlanFile WithNote(TPlanFile plan, std::string note) {
    plan.Note = std::move(note);
    return plan;
}

std::vector<TPlanFile> RoundTripPlans() {
    std::vector<TPlanFile> plans;
    plans.push_back(Plan("Human", "Warrior", 10, {55, 40, 40, 40, 40, 40}));
    // Race and class of one name, each a later entry of it.
    TPlanFile twins = Plan("Twin", "Twin", 200, {1, 2, 3, 4, 5, 6});
    twins.RaceEntry = 2;
    twins.ClassEntry = 3;
    plans.push_back(twins);
    // Values beyond the range, the arrows at its ends; a negative base.
    TPlanFile beyond = Plan("Marsh Goblin", "Shadow Adept", 1, {-40, 0, 150, 2147483647, -2147483647 - 1, 99});
    beyond.Positions = {{-10, 0, 100, 100, -10, 99}};
    plans.push_back(beyond);
    TPlanFile printed = Plan("\xC3\x98rnfolk", "Skald \"the Loud\"", 77, {40, 40, 40, 40, 40, 40});
    printed.DataFingerprint = "3f2a9c01d4e5b6a7";
    plans.push_back(WithNote(printed, kEveryKindOfNote));
    // A fingerprint that is no hex is kept as it is.
    TPlanFile oddPrint = printed;
    oddPrint.DataFingerprint = "ABC-not hex";
    plans.push_back(oddPrint);
    // The longest note, of characters of four bytes.
    std::string longest;
    for (std::size_t i = 0; i < kPlanNoteMaxChars / 2; ++i) {
        longest += "\xF0\x9F\x90\x89";  // two UTF-16 units each
    }
    plans.push_back(WithNote(Plan("A", "B", 5, {}), longest));
    // A levelling route, the stage on show in the middle; one stage with
    // its arrows' positions.
    TPlanFile route = Plan("Human", "Warrior", 20, {60, 45, 40, 40, 60, 40});
    route.Stages = {{.Level = 1, .Values = {55, 40, 40, 40, 50, 40}},
                    {.Level = 20, .Values = {60, 45, 40, 40, 60, 40}},
                    {.Level = 45, .Values = {75, 45, 40, 40, 120, 40}, .Positions = {{75, 45, 40, 40, 100, 40}}}};
    plans.push_back(WithNote(route, "route"));
    // The most stages a route holds.
    TPlanFile longRoute = Plan("Human", "Warrior", 1, {40, 40, 40, 40, 40, 40});
    for (std::int32_t level = 1; level <= kLastLevel; ++level) {
        longRoute.Stages.push_back({.Level = level, .Values = {39 + level, 40, 40, 40, 40, 40}});
    }
    longRoute.Values = longRoute.Stages.front().Values;
    plans.push_back(longRoute);
    // A long note in many letters, which packing shrinks.
    std::string varied;
    for (int i = 0; varied.size() < 9000; ++i) {
        varied += "Level " + std::to_string(i) + ": train STR, then HEA. ";
    }
    plans.push_back(WithNote(Plan("A", "B", 5, {}), varied));
    return plans;
}

TEST(PlanCode, PlanToCodeToPlanKeepsThePlan) {
    for (const TPlanFile& plan : RoundTripPlans()) {
        SCOPED_TRACE(plan.Race + " / " + plan.Class);
        const std::string code = FormatPlanCode(plan, true);
        EXPECT_EQ(code.rfind("expcalc1:", 0), 0U);
        EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_", 9),
                  std::string::npos)
            << "not URL-safe: " << code;
        EXPECT_EQ(ParsePlanCode(code), plan);
        // Without the note asked for, all but the note.
        EXPECT_EQ(ParsePlanCode(FormatPlanCode(plan, false)), WithNote(plan, ""));
    }
}

TEST(PlanCode, LeavesOutTheDataFolderAndFitsAChatLine) {
    TPlanFile plan = Plan("Shrine Keeper", "Shadow Adept", 200, {100, 100, 100, 100, 100, 100});
    plan.DataFingerprint = "3f2a9c01d4e5b6a7";
    plan.DataFolder = "/home/someone/rpg";
    plan.DataFolderRelative = "rpg";
    plan.Note = "not asked for";
    const std::string code = FormatPlanCode(plan, false);
    EXPECT_LE(code.size(), 100U) << code;
    TPlanFile expected = plan;
    expected.DataFolder.clear();
    expected.DataFolderRelative.clear();
    expected.Note.clear();
    EXPECT_EQ(ParsePlanCode(code), expected);
}

TEST(PlanCode, ReadsThroughWhatAChatDoesToALine) {
    const TPlanFile plan = Plan("Human", "Warrior", 10, {55, 40, 40, 40, 40, 40});
    const std::string code = FormatPlanCode(plan, false);
    const std::string broken =
        "  " + code.substr(0, 20) + "\n" + code.substr(20, 10) + " \r\n" + code.substr(30) + "\t";
    EXPECT_EQ(ParsePlanCode(broken), plan);
    EXPECT_TRUE(LooksLikePlanCode(broken));
    EXPECT_TRUE(LooksLikePlanCode("expcalc7:x"));
    EXPECT_TRUE(LooksLikePlanCode("expcalc\t\t1:AKU"));
    for (const char* text : {"", "expcalc:abc", "expcalc1", "plan.expplan", "/home/expcalc1:x/plan", "xexpcalc1:a"}) {
        EXPECT_FALSE(LooksLikePlanCode(text)) << text;
    }
}

// Every code ever written, with the plan it must open to: blocks of a code
// line and the plan file's text, a blank line between blocks.
TEST(PlanCode, EveryStoredCodeOpensToItsPlan) {
    std::ifstream file(EXPCALC_FIXTURE_DIR "/plan_codes.txt");
    ASSERT_TRUE(file.good());
    std::vector<std::pair<std::string, std::string>> blocks;
    std::string line;
    bool fresh = true;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            fresh = true;
            continue;
        }
        if (fresh) {
            blocks.emplace_back(line, std::string());
            fresh = false;
        } else {
            blocks.back().second += line + "\n";
        }
    }
    ASSERT_GE(blocks.size(), 3U);
    for (const auto& [code, text] : blocks) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ParsePlanCode(code), ParsePlanFile(text));
    }
}

// A code whose parts are given, checked as a writer checks it: the parts
// themselves are what is wrong.
std::string CodeOf(const QCborMap& parts, char flags = 0) {
    QByteArray bytes = QByteArray(1, flags) + parts.toCborValue().toCbor();
    const quint16 check = qChecksum(QByteArrayView(bytes), Qt::ChecksumIso3309);
    bytes.resize(bytes.size() + 2);
    qToBigEndian(check, bytes.data() + bytes.size() - 2);
    return "expcalc1:" + bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

QCborMap GoodParts() {
    QCborMap parts;
    parts.insert(0, QStringLiteral("Human"));
    parts.insert(1, QStringLiteral("Warrior"));
    parts.insert(4, 10);
    parts.insert(5, QCborArray{55, 40, 40, 40, 40, 40});
    return parts;
}

QCborMap With(QCborMap parts, int part, const QCborValue& value) {
    parts.insert(part, value);
    return parts;
}

void ExpectRefused(const std::string& code, const std::string& words) {
    try {
        const TPlanFile plan = ParsePlanCode(code);
        ADD_FAILURE() << "read as a plan of " << plan.Race << ": " << code;
    } catch (const TPlanFileError& error) {
        EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what() << "\n" << code;
    }
}

TEST(PlanCode, BrokenCodesAreRefusedInWords) {
    const std::string good = FormatPlanCode(Plan("Human", "Warrior", 10, {55, 40, 40, 40, 40, 40}), false);
    ASSERT_EQ(ParsePlanCode(CodeOf(GoodParts())), Plan("Human", "Warrior", 10, {55, 40, 40, 40, 40, 40}));
    const std::string damaged = "damaged or cut short";
    const struct {
        std::string Code;
        std::string Words;
    } cases[] = {
        {"", "The code is empty"},
        {good.substr(0, good.size() - 1), damaged},
        {good.substr(0, 12), damaged},
        {"expcalc1:", damaged},
        {good + "A", damaged},
        {good + "=", damaged},
        {"expcalc1:" + std::string(40, '*'), damaged},
        {"expcalc2:" + good.substr(9),
         "made by a newer version of the calculator (plan code 2; this version reads code 1)"},
        {"expcalc12345678901234:" + good.substr(9), "newer version"},
        {"expcalc0:" + good.substr(9), "version 0 is unknown"},
        {"plancode1:" + good.substr(9), "This is no plan code: a plan code starts with \"expcalc1:\""},
        {"https://example.org/?plan=" + good, "This is no plan code"},
        {"expcalc1:" + std::string(kPlanCodeMaxChars, 'A'), "too long for a plan"},
        // Parts a later version may add, or flags it may set.
        {CodeOf(With(GoodParts(), 40, 1)), "made by a newer version"},
        {CodeOf(With(GoodParts(), -1, 1)), "made by a newer version"},
        {CodeOf(GoodParts(), 0x02), "made by a newer version"},
        // Packed, but not zlib.
        {CodeOf(GoodParts(), 0x01), damaged},
        // The plan file's own checks, in its words.
        {CodeOf(With(GoodParts(), 4, 0)), "The plan's level 0 lies outside 1 to 200"},
        {CodeOf(With(GoodParts(), 4, QStringLiteral("ten"))), "The plan's level is not a whole number"},
        {CodeOf(With(GoodParts(), 4, 2.5)), "The plan's level is not a whole number"},
        {CodeOf(With(GoodParts(), 0, 7)), "The plan's race is not a text"},
        {CodeOf(With(GoodParts(), 2, 0)), "race entry 0 is no entry"},
        {CodeOf(With(GoodParts(), 5, QCborArray{55, 40, 40, 40, 40})), "The plan has no CHA value"},
        {CodeOf(With(GoodParts(), 5, QCborArray{1, 2, 3, 4, 5, 6, 7})), "values name \"#7\", which is no attribute"},
        {CodeOf(With(GoodParts(), 5, QCborArray{qint64{3000000000}, 1, 1, 1, 1, 1})),
         "STR value is too large (at most 2147483647)"},
        {CodeOf(With(GoodParts(), 6, 5)), "positions are no list of attributes"},
        {CodeOf(With(GoodParts(), 8, QString(static_cast<qsizetype>(kPlanNoteMaxChars) + 1, QLatin1Char('n')))),
         "note is longer than 10000 characters"},
        // A route's stages, through the plan file's checks of them.
        {CodeOf(With(GoodParts(), 9,
                     QCborArray{QCborArray{10, QCborArray{55, 40, 40, 40, 40, 40}},
                                QCborArray{5, QCborArray{55, 40, 40, 40, 40, 40}}})),
         "Stage 2: level 5 is not above stage 1's level 10"},
        {CodeOf(With(GoodParts(), 9,
                     QCborArray{QCborArray{10, QCborArray{55, 40, 40, 40, 40, 40}},
                                QCborArray{20, QCborArray{55, 40, 40, 40}}})),
         "Stage 2: the plan has no HEA value"},
        {CodeOf(With(GoodParts(), 9,
                     QCborArray{QCborArray{1, QCborArray{55, 40, 40, 40, 40, 40}},
                                QCborArray{20, QCborArray{60, 40, 40, 40, 40, 40}}})),
         "The plan's level 10 and attribute values are none of its stages"},
        {CodeOf(With(GoodParts(), 9, 7)), "The plan's stages are no list"},
        {CodeOf(With(GoodParts(), 9, QCborArray{QCborArray{10, QCborArray{55, 40, 40, 40, 40, 40}, QCborArray{}, 1}})),
         "made by a newer version"},
        {CodeOf([] {
             QCborMap parts = GoodParts();
             parts.remove(1);
             return parts;
         }()),
         "The plan has no class"},
    };
    for (const auto& [code, words] : cases) {
        ExpectRefused(code, words);
    }
}

// Whichever letter a slip changes, and to whatever letter, the code is no
// longer read as a plan.
TEST(PlanCode, EveryOneLetterChangeIsCaught) {
    TPlanFile plan = Plan("Human", "Warrior", 10, {55, 40, 40, 40, 40, 40});
    plan.DataFingerprint = "3f2a9c01d4e5b6a7";
    for (const bool withNote : {false, true}) {
        const std::string good =
            FormatPlanCode(WithNote(plan, "a note, long enough to be packed, packed, packed"), withNote);
        for (std::size_t at = 9; at < good.size(); ++at) {
            for (const char letter : std::string("AgQz09-_w")) {
                if (letter == good[at]) {
                    continue;
                }
                std::string changed = good;
                changed[at] = letter;
                ExpectRefused(changed, "damaged or cut short");
            }
        }
    }
}

}  // namespace
}  // namespace expcalc::test
