// What a screen reader gets of the window beyond the controls' names: the
// arrows as spin buttons with their value, the percentages with their
// captions, the read-only figures with their captions and values.
// Lowlander: every attribute 40..100; Highlander: chart 110 %.

#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <vector>

#include "support/form_harness.h"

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

// What assistive tools are told while a test runs: each event's kind and
// the object it is about.
class TEventSpy {
public:
    TEventSpy() {
        current_ = this;
        // As a screen reader's bridge does; without it no event is sent.
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            platform->setActive(true);
        }
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            current_->events_.push_back({event->type(), event->object()});
        });
    }
    ~TEventSpy() {
        QAccessible::installUpdateHandler(nullptr);
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            platform->setActive(false);
        }
        current_ = nullptr;
    }
    TEventSpy(const TEventSpy&) = delete;
    TEventSpy& operator=(const TEventSpy&) = delete;

    void Clear() { events_.clear(); }
    int Count(QAccessible::Event type, const QObject* object) const {
        int count = 0;
        for (const auto& [eventType, eventObject] : events_) {
            count += eventType == type && eventObject == object ? 1 : 0;
        }
        return count;
    }

private:
    static inline TEventSpy* current_ = nullptr;
    std::vector<std::pair<QAccessible::Event, QObject*>> events_;
};

// One arrow step or typed value: a screen reader hears of each figure that
// changed once, of the others not at all, and the value tells the new CP
// figures in its description.
TEST(Accessibility, AValueChangeTellsEachChangedFigureOnceAndItsCostOnTheValue) {
    TFormHarness h(QStringLiteral("basic"));
    TEventSpy spy;
    const auto texts = [&h] {
        QMap<int, QString> all;
        for (int n = 1; n <= kLastEdit; ++n) {
            all[n] = h.Text(n);
        }
        return all;
    };
    const auto check = [&](const QMap<int, QString>& before, const char* what) {
        SCOPED_TRACE(what);
        int changed = 0;
        for (int n = 1; n <= kLastEdit; ++n) {
            const bool differs = before[n] != h.Text(n);
            changed += differs ? 1 : 0;
            EXPECT_EQ(spy.Count(QAccessible::TextUpdated, h.Form().Edit.at(static_cast<std::size_t>(n))),
                      differs ? 1 : 0)
                << "Edit" << n << ": " << before[n].toStdString() << " -> " << h.Text(n).toStdString();
        }
        EXPECT_GE(changed, 4);  // the value, its Used, the total and "CP's Remaining" at least
    };

    QMap<int, QString> before = texts();
    spy.Clear();
    h.ClickArrow(0, true);
    check(before, "arrow step");
    const QString words = QStringLiteral("Used 1, Level Required 1, CP's Remaining 49");
    EXPECT_EQ(Accessible(h.Form().UpDown[0])->text(QAccessible::Description), words);
    EXPECT_EQ(Accessible(h.Current(0))->text(QAccessible::Description), words);
    EXPECT_GE(spy.Count(QAccessible::DescriptionChanged, h.Form().UpDown[0]), 1);

    before = texts();
    spy.Clear();
    h.TypeInto(1, "55");
    EXPECT_EQ(h.Text(8), "20");
    EXPECT_EQ(Accessible(h.Current(1))->text(QAccessible::Description),
              QStringLiteral("Used 20, Level Required 1, CP's Remaining 29"));
    EXPECT_GE(spy.Count(QAccessible::DescriptionChanged, h.Current(1)), 1);
}

TEST(Accessibility, ChartRowsAreReadAsSentencesAndOkSaysWhatItDoes) {
    TFormHarness h(QStringLiteral("basic"));
    QTreeWidget* list = h.Form().ListView1;
    QAccessibleTableInterface* table = Accessible(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto spoken = [table](int row, int column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell != nullptr ? cell->text(QAccessible::Name) : QString();
    };
    const QTreeWidgetItem* row = list->topLevelItem(125);
    const QString sentence =
        QStringLiteral("Level 126: %1 experience, %2 more than level 125").arg(row->text(1), row->text(2));
    EXPECT_EQ(spoken(125, 0), sentence);
    EXPECT_EQ(spoken(125, 1), sentence);
    EXPECT_EQ(spoken(0, 0), QStringLiteral("Level 1: 0 experience"));
    EXPECT_EQ(Accessible(h.Form().Button1)->text(QAccessible::Description), "Closes the calculator");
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
        {0, kLevelRequiredEdit, "Level Required"},
        {0, kCPAvailableEdit, "CP's Available"},
        {0, kCPRemainingEdit, "CP's Remaining"},
        {1, kHPLowEdit, "HP Range"},
        {1, kEncumbranceHeavyEdit, "Heavy"},
        // The "-" between the two ends of the range is no name: the
        // figure's own is read.
        {1, kHPHighEdit, nullptr},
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
        if (figure.Caption != nullptr) {
            EXPECT_TRUE(labels.contains(QString::fromUtf8(figure.Caption))) << labels.join(", ").toStdString();
        } else {
            EXPECT_EQ(labels, QStringList());
            EXPECT_EQ(accessible->text(QAccessible::Name), "HP Range upper end");
        }
        EXPECT_EQ(edit->focusPolicy() & Qt::TabFocus, 0);
        // The value's attributes are one run over all of it: a reader that
        // splits the text by runs would otherwise say "40" as "4".
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr);
        int start = -1;
        int end = -1;
        text->attributes(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, static_cast<int>(edit->text().size())));
    }
}

}  // namespace
}  // namespace expcalc::test
