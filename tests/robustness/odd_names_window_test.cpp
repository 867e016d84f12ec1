// Names with line breaks, a right-to-left override or zero-width characters
// stay on one line and in order in the lists, the messages and the summary;
// a Windows code page file shows its accented letters.

#include <gtest/gtest.h>

#include <QComboBox>

#include "started_window.h"

namespace expcalc::test {
namespace {

void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

TEST(OddNamesWindow, ListAndSummaryShowNamesOnOneLine) {
    TStartedWindow window;
    window.CopyFixture("odd_names.xml", "tarnrace.xml");
    window.CopyFixture("sample_class.xml", "tarnclass.xml");
    TFormControls& form = window.Start();
    ASSERT_TRUE(window.Errors().isEmpty()) << window.Errors().front().toStdString();

    ASSERT_EQ(form.ComboBox1->count(), 3);
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral(u"Two\u240Alines"));
    EXPECT_EQ(form.ComboBox1->itemText(1), QStringLiteral(u"Evil<U+202E>exe.live"));
    EXPECT_EQ(form.ComboBox1->itemText(2), QStringLiteral(u"Elf<U+200B>"));

    // The plainest name sets the summary's shape; the others keep it.
    Choose(form.ComboBox1, 2);
    const qsizetype lines = window.CopiedSummary().count(QLatin1Char('\n'));
    for (int index = 0; index < 3; ++index) {
        Choose(form.ComboBox1, index);
        const QString summary = window.CopiedSummary();
        EXPECT_EQ(summary.count(QLatin1Char('\n')), lines) << index;
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Race   ") + form.ComboBox1->itemText(index))) << index;
        EXPECT_FALSE(summary.contains(QChar(0x202E)) || summary.contains(QChar(0x200B)));
    }
}

TEST(OddNamesWindow, MessageIsolatesTheName) {
    TStartedWindow window;
    window.Write("tarnrace.xml", "<races><race><name>Evil\u202Eexe.live</name><chart>x</chart></race></races>");
    window.Start();
    ASSERT_EQ(window.Errors().size(), 1);
    EXPECT_EQ(window.Errors().front(), QStringLiteral(u"'\u2068x\u2069' is not a valid integer value\n"
                                                      u"In tarnrace.xml, race 1 (\u2068Evil<U+202E>exe.live\u2069)"));
}

TEST(OddNamesWindow, Windows1252FileShowsItsLetters) {
    TStartedWindow window;
    window.CopyFixture("windows1252.xml", "tarnrace.xml");
    window.CopyFixture("sample_class.xml", "tarnclass.xml");
    TFormControls& form = window.Start();
    EXPECT_TRUE(window.Errors().isEmpty());
    ASSERT_EQ(form.ComboBox1->count(), 1);
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral(u"Caf\u00E9 \u20AC5"));
}

}  // namespace
}  // namespace expcalc::test
