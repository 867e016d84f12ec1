// Names with line breaks, a right-to-left override or zero-width characters
// stay on one line and in order in the lists, the messages and the summary;
// a Windows code page file shows its accented letters.

#include <gtest/gtest.h>

#include <QComboBox>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

TEST(OddNamesWindow, ListAndSummaryShowNamesOnOneLine) {
    TFormHarness window;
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

// A name's override shows as a mark and cannot turn the message around; a
// right-to-left name is isolated, an ordinary one is quoted as it is.
TEST(OddNamesWindow, MessageShowsTheNameSafely) {
    const struct {
        const char* Name;
        const char16_t* Shown;
        int Line;  // of the faulty number
    } cases[] = {
        {"Evil\u202Eexe.live", u"Evil<U+202E>exe.live", 2},
        {"\u05E9\u05DC\u05D5\u05DD", u"\u2068\u05E9\u05DC\u05D5\u05DD\u2069", 2},
        {"Two\nlines", u"Two\u240Alines", 3},
    };
    for (const auto& c : cases) {
        TFormHarness window;
        window.Write("tarnrace.xml",
                     std::string("<races><race><name>") + c.Name + "</name>\n<chart>x</chart></race></races>");
        window.Start();
        ASSERT_EQ(window.Errors().size(), 1);
        EXPECT_EQ(window.Errors().front(),
                  QStringLiteral("'x' is not a valid integer value\nIn tarnrace.xml, line %1: race 1 (").arg(c.Line) +
                      QString::fromUtf16(c.Shown) + QStringLiteral("), field chart."));
    }
}

TEST(OddNamesWindow, Windows1252FileShowsItsLetters) {
    TFormHarness window;
    window.CopyFixture("windows1252.xml", "tarnrace.xml");
    window.CopyFixture("sample_class.xml", "tarnclass.xml");
    TFormControls& form = window.Start();
    EXPECT_TRUE(window.Errors().isEmpty());
    ASSERT_EQ(form.ComboBox1->count(), 1);
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral(u"Caf\u00E9 \u20AC5"));
}

}  // namespace
}  // namespace expcalc::test
