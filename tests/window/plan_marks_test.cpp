// Problems of the plan marked where they show: a colour that reads in light
// and dark palettes, and words in the tooltip and for screen readers, while
// the figures' texts stay as they are.
// Lowlander: every attribute 40..100, race CP 50, so 50 CP at level 1.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPalette>

#include "controls/fitted_edit.h"
#include "controls/problem_colours.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

struct TMark {
    QString Words;  // tooltip and accessible description
    bool Coloured;
};

// What a screen reader reads as the control's description.
QString Description(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

// The description's words on a problem: an attribute value tells its cost
// first, on a line of its own.
QString ProblemDescription(QWidget* control) {
    QString words = Description(control);
    if (words.startsWith(QStringLiteral("Used "))) {
        const qsizetype end = words.indexOf(QLatin1Char('\n'));
        words = end < 0 ? QString() : words.mid(end + 1);
    }
    return words;
}

// The marks of a figure; `plain` is an unmarked figure of the same kind.
TMark MarkOf(QLineEdit& edit, const QLineEdit& plain) {
    const QPalette colours = edit.palette();
    const QColor text = colours.color(QPalette::Text);
    const QColor background = colours.color(QPalette::Base);
    const bool coloured =
        text != plain.palette().color(QPalette::Text) && background != plain.palette().color(QPalette::Base);
    if (coloured) {
        EXPECT_GE(ContrastRatio(text, background), 4.5) << edit.objectName().toStdString();
    }
    EXPECT_EQ(ProblemDescription(&edit), edit.toolTip()) << edit.objectName().toStdString();
    return {edit.toolTip(), coloured};
}

void ExpectMark(const TMark& mark, const char* words) {
    EXPECT_EQ(mark.Words, QString::fromUtf8(words));
    EXPECT_EQ(mark.Coloured, *words != '\0') << words;
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Button, QColor(45, 45, 48));
    dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    return dark;
}

class PlanMarks : public testing::TestWithParam<bool> {
protected:
    PlanMarks() {
        if (GetParam()) {
            h.Window().setPalette(DarkPalette());
        }
    }

    TMark Strength() { return MarkOf(*h.Current(0), *h.Current(1)); }
    TMark Remaining() { return MarkOf(*h.Form().Edit[29], *h.Form().Edit[28]); }
    TMark LevelRequired() { return MarkOf(*h.Form().Edit[27], *h.Form().Edit[28]); }

    TFormHarness h{QStringLiteral("basic")};
};

TEST_P(PlanMarks, EachProblemIsMarkedUntilItGoes) {
    const struct {
        const char* Typed;
        const char* Remaining;  // the text, unchanged by the marks
        const char* StrengthWords;
        const char* RemainingWords;
        const char* LevelRequiredWords;
    } cases[] = {
        {"55", "30", "", "", ""},
        {"120", "-310", "Above Lowlander's maximum 100: costed as typed, the arrows step from 55",
         "CP's Remaining is negative: the plan needs level 24", ""},
        // On the way to 999 the arrows took 99.
        {"999", "-46414", "Above Lowlander's maximum 100: costed as typed, the arrows step from 99",
         "CP's Remaining is negative: the plan needs level 417", "Level Required 417 lies beyond the last level 200"},
        {"30", "50", "Below Lowlander's base 40: costs nothing, the arrows step from 99", "", ""},
        {"100", "-160", "", "CP's Remaining is negative: the plan needs level 15", ""},
        {"40", "50", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        h.TypeInto(0, QString::fromLatin1(c.Typed));
        EXPECT_EQ(h.Current(0)->text(), QString::fromLatin1(c.Typed));
        EXPECT_EQ(h.Text(29), QString::fromLatin1(c.Remaining));
        ExpectMark(Strength(), c.StrengthWords);
        ExpectMark(Remaining(), c.RemainingWords);
        ExpectMark(LevelRequired(), c.LevelRequiredWords);
        // The arrows say the same as their edit.
        EXPECT_EQ(h.Form().UpDown[0]->toolTip(), QString::fromUtf8(c.StrengthWords));
        EXPECT_EQ(ProblemDescription(h.Form().UpDown[0]), QString::fromUtf8(c.StrengthWords));
    }
}

TEST_P(PlanMarks, ALowerLevelMarksOverspentPoints) {
    h.ClickLevel(20);                      // 50 + 240 CP
    h.TypeInto(0, QStringLiteral("100"));  // 210 CP
    ExpectMark(Remaining(), "");
    h.ClickLevel(1);
    EXPECT_EQ(h.Text(29), "-160");
    ExpectMark(Remaining(), "CP's Remaining is negative: the plan needs level 15");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PlanMarks, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

TEST(PlanMarks, TheWordsComeBeforeTheRowsHint) {
    TFormHarness h(QStringLiteral("basic"));
    h.Window().PlanView().SetAttributeHint(0, QStringLiteral("Next point: 1 CP"));
    EXPECT_EQ(h.Current(0)->toolTip(), "Next point: 1 CP");
    h.TypeInto(0, QStringLiteral("30"));
    const QString words = QStringLiteral("Below Lowlander's base 40: costs nothing, the arrows step from 40");
    EXPECT_EQ(h.Current(0)->toolTip(), words + QStringLiteral("\nNext point: 1 CP"));
    EXPECT_EQ(h.Form().UpDown[0]->toolTip(), h.Current(0)->toolTip());
    EXPECT_EQ(ProblemDescription(h.Current(0)), h.Current(0)->toolTip());
    EXPECT_EQ(ProblemDescription(h.Form().UpDown[0]), h.Current(0)->toolTip());
}

}  // namespace
}  // namespace expcalc::test
