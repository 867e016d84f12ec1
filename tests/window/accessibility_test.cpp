// What a screen reader gets of the window beyond the controls' names: the
// arrows as spin buttons with their value, the percentages with their
// captions, the read-only figures with their captions and values.
// Lowlander: every attribute 40..100; Highlander: chart 110 %.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QTabWidget>

#include "form_harness.h"

namespace expcalc::test {
namespace {

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        throw std::runtime_error("no accessible interface");
    }
    return accessible;
}

TEST(Accessibility, ArrowsAreSpinButtonsWithTheirValueAndRange) {
    TFormHarness h(QStringLiteral("basic"));
    TUpDown* upDown = h.Form().UpDown[0];
    QAccessibleInterface* accessible = Accessible(upDown);
    EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Strength (STR) Current up-down");
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 40);
    EXPECT_EQ(value->minimumValue().toInt(), 40);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);

    h.ClickArrow(0, true);
    EXPECT_EQ(value->currentValue().toInt(), 41);
    EXPECT_EQ(accessible->text(QAccessible::Value), "41");

    // Set by the tool as a typed value: taken within the range only, and
    // the row is costed.
    int changes = 0;
    QObject::connect(&h.Window().PlanView(), &TPlanView::planChanged, [&changes] { ++changes; });
    value->setCurrentValue(55);
    EXPECT_EQ(upDown->Position(), 55);
    EXPECT_EQ(h.Current(0)->text(), "55");
    EXPECT_EQ(h.Text(4), "20");
    EXPECT_EQ(changes, 1);
    value->setCurrentValue(101);
    EXPECT_EQ(upDown->Position(), 55);

    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(h.Current(0)->text(), "56");
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(h.Current(0)->text(), "54");
}

TEST(Accessibility, PercentagesAreReadWithTheirCaptions) {
    TFormHarness h(QStringLiteral("basic"));
    TFormControls& form = h.Form();
    h.ChooseRace(1);
    EXPECT_EQ(form.Label3->text(), "110 %");
    const struct {
        QLabel* Label;
        QString Name;
    } labels[] = {
        {form.Label3, QStringLiteral("Race percent: 110 %")},
        {form.Label4, QStringLiteral("Class percent: ") + form.Label4->text()},
        {form.Label18, QStringLiteral("Total percent: ") + form.Label18->text()},
    };
    for (const auto& label : labels) {
        QAccessibleInterface* accessible = Accessible(label.Label);
        EXPECT_EQ(accessible->role(), QAccessible::StaticText);
        EXPECT_EQ(accessible->text(QAccessible::Name), label.Name);
    }
}

TEST(Accessibility, ReadOnlyFiguresAreReachableWithCaptionAndValueButNotByTab) {
    TFormHarness h(QStringLiteral("basic"));
    const struct {
        int Page;
        int Number;
        const char* Caption;
    } figures[] = {
        {0, kLevelRequiredEdit, "Level Required"}, {0, kCPAvailableEdit, "CP's Available"},
        {0, kCPRemainingEdit, "CP's Remaining"},   {1, kHPLowEdit, "HP Range"},
        {1, kEncumbranceHeavyEdit, "Heavy"},
    };
    for (const auto& figure : figures) {
        h.Form().PageControl1->setCurrentIndex(figure.Page);
        QLineEdit* edit = h.Form().Edit.at(static_cast<std::size_t>(figure.Number));
        SCOPED_TRACE(edit->objectName().toStdString());
        QAccessibleInterface* accessible = Accessible(edit);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(accessible->text(QAccessible::Value), edit->text());
        EXPECT_TRUE(accessible->state().readOnly);
        EXPECT_FALSE(accessible->state().invisible);
        // Found in the page's tree, and labelled by the caption beside it.
        QAccessibleInterface* parent = accessible->parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_GE(parent->indexOfChild(accessible), 0);
        QStringList labels;
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
            labels << label->text(QAccessible::Name);
        }
        EXPECT_TRUE(labels.contains(QString::fromUtf8(figure.Caption))) << labels.join(", ").toStdString();
        EXPECT_EQ(edit->focusPolicy() & Qt::TabFocus, 0);
    }
}

}  // namespace
}  // namespace expcalc::test
