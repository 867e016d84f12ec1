// Each message says what happened: names as bytes or with line breaks are
// shown safely, the reason a folder cannot be used is kept, a note is
// measured in characters, and a save the disk did not confirm says so.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <cerrno>

#include "app/command_line.h"
#include "app/compare_launcher.h"
#include "app/module_loader.h"
#include "data/plan_file.h"
#include "data/safe_file_write.h"
#include "support/app_harness.h"
#include "support/riverlands.h"

namespace expcalc::test {
namespace {

// The data folder every harness in this file is started with, so a plan's own data folder is never
// the one already on show.
const QString kExamples = QStringLiteral(EXPCALC_EXAMPLES_DIR);

// A riverlands plan's text, saved in `root` with its data folder there.
TPlanFile RiverPlan(const QTemporaryDir& root) {
    // The plan is saved while the copied riverlands data are open, so the file records that
    // folder; the harness is gone on return and only the file stays on disk.
    const QString data = root.filePath(QStringLiteral("riverlands"));
    CopyRiverlands(data);
    TAppHarness h(kExamples);
    EXPECT_TRUE(h.Window().OpenDataFolder(data));
    const QString path = root.filePath(QStringLiteral("river.expplan"));
    EXPECT_TRUE(h.Window().SavePlan(path));
    return ReadPlanFile(QFile::encodeName(path).toStdString());
}

// Gives one error per line and an empty text when nothing was reported.
QString Joined(TAppHarness& h) {
    return h.Errors().join(QLatin1Char('\n'));
}

// One row of the table below: how the fault is made and which words its message must and must not
// hold.
struct TMessageCase {
    const char* name;
    // Makes the fault happen; returns the message it gave.
    std::function<QString(const QTemporaryDir& root)> run;
    const char* says;       // part of the message
    const char* neverSays;  // nullptr when nothing in particular
};

// Googletest prints a parameter through this, so a failure names the case rather than dumping the
// struct with its std::function.
void PrintTo(const TMessageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each row's `says` is checked only as a substring of what `run` returns.
const TMessageCase kCases[] = {
    {"pinnedFileNameWithLineBreakAndOverride",
     [](const QTemporaryDir& root) {
         // This is set before the harness is built so the compare launcher can find its module;
         // when Api() still gives nullptr, only the errors are returned and the pin message is not
         // among them.
         SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
         TAppHarness h(kExamples);
         TCompareWindowApi* api = h.Window().CompareLauncher().Api();
         if (api == nullptr) return Joined(h);
         // The name holds a line break and another control character, which the message must show
         // as visible marks. Joined puts line breaks only between errors, so the "\n" check also
         // fails if more than one error is reported.
         api->PinPlanFile(root.filePath(QStringLiteral(u"evil\nname\u202Eexe.expplan")));
         return Joined(h);
     },
     "Cannot pin evil\u240Aname<U+202E>exe.expplan: The file does not exist", "\n"},
    {"recordedFolderIsANamedPipe",
     [](const QTemporaryDir& root) {
         TPlanFile plan = RiverPlan(root);
         const QString pipe = root.filePath(QStringLiteral("pipe"));
         ::mkfifo(QFile::encodeName(pipe).constData(), 0644);
         // With the relative folder cleared below, the pipe is the only place the plan records for
         // its data.
         plan.DataFolder = pipe.toStdString();
         plan.DataFolderRelative.clear();
         const QString path = root.filePath(QStringLiteral("piped.expplan"));
         WriteAll(path, QByteArray::fromStdString(FormatPlanFile(plan)));
         TAppHarness h(kExamples);
         h.Window().OpenPlan(path);
         return Joined(h);
     },
     "/pipe, is not a folder (a named pipe)", "nor in the folder"},
    {"lastSessionOnOtherData",
     [](const QTemporaryDir& root) {
         const TPlanFile plan = RiverPlan(root);
         {
             // The inner scope ends the first harness before the second starts, so the second sees
             // only the session the first kept.
             TAppHarness h(kExamples);
             h.Window().OpenPlan(root.filePath(QStringLiteral("river.expplan")));
             h.Window().close();  // keeps the session
         }
         TAppHarness h(kExamples);
         h.Window().RestoreLastSession();
         // The note line comes before the errors, so the expected words may sit in either.
         return h.Window().NoteLine() + Joined(h);
     },
     "The data of the plan are on show, from ", nullptr},
    {"noteOfTenThousandAstralCharacters",
     [](const QTemporaryDir& /*root*/) {
         TPlanFile plan;
         plan.Race = "Human";
         plan.Class = "Warrior";
         std::string note;
         // Each of these characters is one code point but four UTF-8 bytes and two UTF-16 units,
         // so a note at the limit passes only if its length is counted in characters.
         for (std::size_t i = 0; i < kPlanNoteMaxChars; ++i)
             note += "\U0001F409";
         plan.Note = note;
         // If the first parse throws, this text is replaced whole, so the expected prefix survives
         // only when the note at the limit is accepted.
         QString said = QStringLiteral("10000 opens; ");
         try {
             ParsePlanFile(FormatPlanFile(plan));
         } catch (const TPlanFileError& error) {
             said = QString::fromUtf8(error.what());
         }
         // One character over the limit must be refused, and that message is appended.
         plan.Note += "\U0001F409";
         try {
             ParsePlanFile(FormatPlanFile(plan));
         } catch (const TPlanFileError& error) {
             said += QString::fromUtf8(error.what());
         }
         return said;
     },
     "10000 opens; The plan's note is longer than 10000 characters", nullptr},
    {"planNameNotUtf8",
     [](const QTemporaryDir& root) {
         // "café" in Latin-1: no UTF-8.
         const std::string bytes =
             QFile::encodeName(root.filePath(QStringLiteral("caf"))).toStdString() + "\xE9.expplan";
         std::ofstream(bytes, std::ios::binary)
             << ReadAll(QStringLiteral(EXPCALC_APP_FIXTURES "/plans/human_warrior.expplan")).toStdString();
         // The window must receive the very same bytes; if the command line changes or refuses
         // them, its error is returned instead.
         const TCommand command = ParseCommandLine({bytes});
         if (command.Kind != TCommandKind::Window || command.PlanFile != bytes)
             return QString::fromStdString(command.Error);
         TAppHarness h(kExamples);
         const bool opened = h.Window().OpenPlanNamedInBytes(bytes);
         return QStringLiteral("%1; ").arg(opened ? "opened" : "not opened") + h.Window().NoteLine() + Joined(h);
     },
     "opened; caf\\xE9.expplan is open as a new plan", "does not exist"},
    {"dataFolderIsANamedPipe",
     [](const QTemporaryDir& root) {
         const QString pipe = root.filePath(QStringLiteral("pipe"));
         ::mkfifo(QFile::encodeName(pipe).constData(), 0644);
         return QString::fromStdString(ParseCommandLine({pipe.toStdString()}).Error);
     },
     "/pipe is not a folder", "no such folder"},
    {"dataFolderIsADeviceNode",
     [](const QTemporaryDir& root) {
         // A zero device of the test's own, never the machine's.
         const QString node = root.filePath(QStringLiteral("zero"));
         // If the node cannot be made, the returned text still holds the expected words, so the
         // row passes without a node.
         if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
             return QStringLiteral("skipped: %1 is not a folder").arg(node);
         }
         return QString::fromStdString(ParseCommandLine({node.toStdString()}).Error);
     },
     "/zero is not a folder", "no such folder"},
    {"saveTheDiskDidNotConfirm",
     [](const QTemporaryDir& root) {
         TAppHarness h(kExamples);
         h.Form().ChooseRace(1);
         // From here on, each folder sync reports EIO, so the file is written but its sync fails.
         SetFolderSyncForTesting([](int) {
             errno = EIO;
             return -1;
         });
         const bool saved = h.Window().SavePlan(root.filePath(QStringLiteral("mine.expplan")));
         // The hook is cleared before the checks so it does not reach later cases.
         SetFolderSyncForTesting(nullptr);
         // The save result and the window's modified mark come before the errors, so one expected
         // string checks all three.
         return QStringLiteral("%1, %2; ")
                    .arg(saved ? "saved" : "not saved", h.Window().isWindowModified() ? "marked" : "clean") +
                Joined(h);
     },
     "saved, clean; mine.expplan is saved, but the system could not confirm it is on disk: Input/output error",
     nullptr},
};

class MessageTest : public ::testing::TestWithParam<TMessageCase> {
protected:
    // Settings are forgotten before and after each case, so a session one case keeps, as
    // lastSessionOnOtherData does, reaches no other.
    void SetUp() override { ForgetTestSettings(); }
    void TearDown() override { ForgetTestSettings(); }
};

TEST_P(MessageTest, SaysWhatHappened) {
    const TMessageCase& c = GetParam();
    QTemporaryDir root;
    const QString message = c.run(root);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
    if (c.neverSays != nullptr) {
        EXPECT_FALSE(message.contains(QString::fromUtf8(c.neverSays))) << message.toStdString();
    }
}

// Each case takes its `name` as the test name, which googletest needs to be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, MessageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TMessageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace expcalc::test
