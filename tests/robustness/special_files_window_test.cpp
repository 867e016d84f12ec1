// A data file that is no plain file: the window reports it once, with the
// system's reason and the whole path, and opens idle at once.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

struct WindowCase {
    const char* what;
    SpecialKind kind;
    const char* description;  // the message's first line
    const char* reasonEnd;    // after the whole path, as shown
};

class SpecialRaceFileWindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(SpecialRaceFileWindowTest, IsReportedAndTheWindowOpensIdle) {
    const WindowCase& c = GetParam();
    TFormHarness window;
    const std::filesystem::path path = MakeSpecialFile(window.Dir(), "tarnrace.xml", c.kind);
    window.CopyFixture("sample_class.xml", "tarnclass.xml");
    const AsUnprivilegedUser user;
    if (!user.Works()) {
        GTEST_SKIP() << "running as root and setfsuid to nobody was refused; root reads any file";
    }

    ::alarm(20);  // a blocking open ends the test here instead of hanging it
    TFormControls& form = window.Start();
    ::alarm(0);

    ASSERT_EQ(window.Errors().size(), 1);
    const QString expected = QString::fromUtf8(c.description) + QStringLiteral("\n") +
                             QString::fromStdString(path.string()) + QString::fromUtf8(c.reasonEnd);
    // A file that is not there (a dangling link, a link loop) is followed
    // by the folder searched and what to do about it.
    const QString& shown = window.Errors().front();
    EXPECT_EQ(shown.left(expected.size()), expected);
    EXPECT_TRUE(shown.size() == expected.size() || shown.mid(expected.size()).contains("Open Data Folder"))
        << shown.toStdString();
    EXPECT_TRUE(form.Window->isVisible());
    EXPECT_EQ(form.ComboBox1->count(), 0);
    EXPECT_EQ(form.ComboBox2->count(), 0);  // the class file is not read after a faulty race file
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(form.Edit[28]->text(), QStringLiteral("0"));
    EXPECT_TRUE(window.CopiedSummary().isEmpty());
}

constexpr const char* kCannotRead = "Error reading from file/stream";

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialRaceFileWindowTest,
    testing::Values(WindowCase{"namedPipe", SpecialKind::NamedPipe, kCannotRead, ": Not a regular file (a named pipe)"},
                    WindowCase{"linkToDevZero", SpecialKind::LinkToDevZero, kCannotRead,
                               ": Not a regular file (a character device)"},
                    WindowCase{"directory", SpecialKind::Directory, kCannotRead, ": Is a directory."},
                    WindowCase{"unreadable", SpecialKind::Unreadable, kCannotRead, ": Permission denied."},
                    WindowCase{"danglingLink", SpecialKind::DanglingLink, "File was not found",
                               ": No such file or directory."},
                    WindowCase{"linkLoop", SpecialKind::LinkLoop, kCannotRead, ": Too many levels of symbolic links."}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.what); });

TEST(SpecialFilesWindow, NamedPipeAsClassFileKeepsTheRacesUnselected) {
    TFormHarness window;
    window.CopyFixture("sample_race.xml", "tarnrace.xml");
    MakeSpecialFile(window.Dir(), "tarnclass.xml", SpecialKind::NamedPipe);
    ::alarm(20);
    TFormControls& form = window.Start();
    ::alarm(0);
    ASSERT_EQ(window.Errors().size(), 1);
    EXPECT_TRUE(window.Errors().front().endsWith(QStringLiteral("tarnclass.xml: Not a regular file (a named pipe)")));
    EXPECT_EQ(form.ComboBox1->count(), 1);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox2->count(), 0);
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace expcalc::test
