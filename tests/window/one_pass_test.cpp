// One user action does its work once: the handlers of a race or class choice
// each ask for the chart and the figures, but the chart is built once and
// each figure written at most once, from the action's last state. A chart
// built three times costs a start-up as much as the rest of the form, and a
// figure written twice is announced twice by a screen reader.
// Lowlander: every attribute 40..100; Highlander: chart 110 %, other ranges.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>

#include "support/form_harness.h"

namespace expcalc::test {
namespace {

TEST(OnePass, EachActionBuildsTheChartOnceAndWritesEachFigureAtMostOnce) {
    TFormHarness h(QStringLiteral("basic"));
    TPlanSelection elsewhere{1, 1, 150, {}};
    for (auto& value : elsewhere.Attributes) {
        value = {60, 60};
    }
    const struct {
        const char* Action;
        std::function<void()> Run;
    } cases[] = {
        {"race choice", [&] { h.ChooseRace(1); }},
        {"class choice", [&] { h.ChooseClass(1); }},
        {"plan put on show",
         [&] {
             TPlanSelection plan{0, 0, 64, {}};
             for (auto& value : plan.Attributes) {
                 value = {55, 55};
             }
             h.Window().PlanView().Apply(plan);
         }},
        {"both lists and the level at once", [&] { h.Window().PlanView().Apply(elsewhere); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        QSignalSpy rebuilt(h.Form().ListView1->model(), &QAbstractItemModel::modelReset);
        // The read-only figures; a Current edit is the user's own entry.
        std::map<int, std::pair<QString, std::unique_ptr<QSignalSpy>>> figures;
        for (int n = 1; n <= kLastEdit; ++n) {
            QLineEdit* edit = h.Form().Edit.at(static_cast<std::size_t>(n));
            if (edit->isReadOnly()) {
                figures[n] = {edit->text(), std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged)};
            }
        }
        ASSERT_GT(figures.size(), 20u);

        c.Run();

        EXPECT_EQ(rebuilt.count(), 1);
        EXPECT_EQ(h.Form().ListView1->topLevelItemCount(), 200);
        int changed = 0;
        for (const auto& [n, figure] : figures) {
            const bool differs = figure.first != h.Text(n);
            changed += differs ? 1 : 0;
            EXPECT_EQ(figure.second->count(), differs ? 1 : 0)
                << "Edit" << n << ": " << figure.first.toStdString() << " -> " << h.Text(n).toStdString();
        }
        EXPECT_GE(changed, 1);
    }
    EXPECT_EQ(h.SelectedLevel(), 150);
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
}

}  // namespace
}  // namespace expcalc::test
