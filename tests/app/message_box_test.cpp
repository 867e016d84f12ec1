// Every message the program gives, as its box shows it: long lines wrap
// between words and no word is lost, unless the box's last line says the
// rest is under "Show Details". Names and folders are long here, so that
// every message has lines to wrap.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "data/game_data_loader.h"
#include "data/load_error.h"
#include "error_report.h"
#include "support/app_harness.h"

namespace expcalc::test {
namespace {

const std::string kLongLabel =
    "/home/a-data-author/the folder of the campaign that runs on and on/" + std::string(70, 'p') + "/tarnrace.xml";
const std::string kLongName = "Lowlander of the far western marches beyond the river";

std::string Race(const std::string& inside) {
    return "<race><name>" + kLongName +
           "</name><chart>0</chart><cp>50</cp><hpperlevel>3</hpperlevel>"
           "<basestr>40</basestr><maxstr>100</maxstr><baseint>40</baseint><maxint>100</maxint>"
           "<basewil>40</basewil><maxwil>100</maxwil><baseagl>40</baseagl><maxagl>100</maxagl>"
           "<basehea>40</basehea><maxhea>100</maxhea><basecha>40</basecha>" +
           inside + "</race>";
}

// The loader's faults, one document each.
std::vector<QString> LoaderMessages() {
    const std::string good = "<maxcha>100</maxcha>";
    const std::string eleven = [] {
        std::string text = "<abilities>";
        for (int k = 0; k < 11; ++k) {
            text += "<a id=\"1\">1</a>";
        }
        return text + "</abilities>";
    }();
    const std::vector<std::string> documents = {
        "<races><race><name>A</name></rase></races>",                              // not well-formed
        "<Races>" + Race(good) + "</Races>",                                       // document element
        "<races>" + Race("") + "</races>",                                         // a required field
        "<races>" + Race(good) + "<!-- a comment among the entries --></races>",   // not an entry
        "<races>" + Race("<maxcha><b>1</b></maxcha>") + "</races>",                // no single text node
        "<races>" + Race("<maxcha>1o0 </maxcha>") + "</races>",                    // a faulty number
        "<races>" + Race(good + "<abilities><a>5</a></abilities>") + "</races>",   // an ability without id
        "<races>" + Race(good + eleven) + "</races>",                              // too many abilities
        "<races></races>",                                                         // no entries
        "<races><race><name>" + std::string(300, 'N') + "</name></race></races>",  // a name too long
        "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><races/>",           // an encoding
        std::string("<races>\xFF</races>"),                                        // not UTF-8
    };
    std::vector<QString> messages;
    for (const std::string& xml : documents) {
        TRaceTable table;
        try {
            LoadRaceXml(xml, kLongLabel, table);
            ADD_FAILURE() << "loads: " << xml;
        } catch (const TLoadError& error) {
            messages.push_back(ErrorMessageText(QString::fromUtf8(error.what())));
        }
    }
    return messages;
}

void ExpectShownWhole(const QString& message) {
    SCOPED_TRACE(message.toStdString());
    const TErrorBoxText box = BoundedErrorBoxText(message);
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QStringList lines = box.Text.split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), kErrorBoxLines);
    // The box wraps at blanks itself; only a word too long for a line is
    // broken in the text.
    for (const QString& line : lines) {
        for (const QString& word : line.split(QLatin1Char(' '))) {
            EXPECT_LE(word.size(), kErrorBoxLineLength) << line.toStdString();
        }
    }
    if (lines.back() == kMoreInDetailsLine) {
        EXPECT_TRUE(squeezed(message).startsWith(squeezed(box.Text.chopped(kMoreInDetailsLine.size()))));
        EXPECT_EQ(box.Details, message);
    } else {
        EXPECT_EQ(squeezed(box.Text), squeezed(message));
        // No blank became a line break: a screen reader reads each sentence
        // whole.
        EXPECT_EQ(box.Text.count(QLatin1Char(' ')), message.count(QLatin1Char(' ')));
        EXPECT_TRUE(box.Details.isEmpty());
    }
}

TEST(MessageBox, EveryLoaderFaultIsShownWhole) {
    const std::vector<QString> messages = LoaderMessages();
    for (const QString& message : messages) {
        ExpectShownWhole(message);
    }
    // The box wraps them: the text gains no line break of its own.
    for (const QString& message : messages) {
        EXPECT_EQ(BoundedErrorBoxText(message).Text.count(QLatin1Char('\n')), message.count(QLatin1Char('\n')))
            << message.toStdString();
    }
}

// The window's own messages: a folder without data files, plan files that
// are no plans, saves and exports that cannot be written.
TEST(MessageBox, EveryWindowMessageIsShownWhole) {
    TAppHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTemporaryDir scratch;
    const QString deep = scratch.filePath(QStringLiteral("a folder of plans kept for the long campaign/") +
                                          QString(60, QLatin1Char('q')));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString stem = deep + QStringLiteral("/the plan of a character with a name that is long.expplan");

    const std::vector<QByteArray> plans = {
        "",
        "{\"format\": \"expcalc-plan\", \"version\": 1, \"race\": \"Human\"",
        "[1, 2, 3]",
        "{\"format\": \"expcalc-plan\", \"version\": 2}",
        "{\"format\": \"expcalc-plan\", \"version\": 1, \"race\": \"No Such Race\", \"class\": \"Warrior\", "
        "\"level\": 1, \"attributes\": {\"STR\": 40, \"INT\": 40, \"WIL\": 40, \"AGL\": 40, \"HEA\": 40, \"CHA\": 40}}",
        "{\"format\": \"expcalc-plan\", \"version\": 1, \"race\": \"Human\", \"class\": \"Warrior\", "
        "\"level\": 1, \"attributes\": {\"STR\": 400, \"INT\": 40, \"WIL\": 40, \"AGL\": 40, \"HEA\": 40, \"CHA\": "
        "40}}",
    };
    for (const QByteArray& bytes : plans) {
        ASSERT_TRUE(WriteAll(stem, bytes));
        EXPECT_FALSE(h.Window().OpenPlan(stem));
    }
    EXPECT_FALSE(h.Window().OpenPlan(deep + QStringLiteral("/a plan that is not there.expplan")));
    EXPECT_FALSE(h.Window().SavePlan(deep + QStringLiteral("/no such folder/the plan.expplan")));
    EXPECT_FALSE(h.Window().ExportChart(deep));     // a folder, not a file
    EXPECT_FALSE(h.Window().OpenDataFolder(deep));  // no data files there
    ASSERT_GE(h.Errors().size(), static_cast<qsizetype>(plans.size()) + 4);
    for (const QString& message : h.Errors()) {
        ExpectShownWhole(message);
    }
}

}  // namespace
}  // namespace expcalc::test
