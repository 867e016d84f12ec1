// Renders the comparison window, started on the data files of the current
// directory, to three PNG files: one per tab. Three plans are pinned and two
// rows of the table chosen, so that every tab has something to show.
//   expcalc_compare_screenshot <table.png> <pinned.png> <curves.png>

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

#include "app/compare_launcher.h"
#include "form/plan_view.h"
#include "screenshot_session.h"

int main(int argc, char* argv[]) {
    // The pins go to the session's settings, never to the user's.
    expcalc::TScreenshotSession session(argc, argv, "<table.png> <pinned.png> <curves.png>");
    if (!session.Started()) {
        return 2;
    }
    expcalc::TMainWindow& window = session.Window();
    expcalc::TCompareWindowApi* api = window.CompareLauncher().Api();
    if (api == nullptr) {
        return 1;
    }
    expcalc::TPlanView& view = window.PlanView();
    QWidget* compare = api->Window();
    auto* tabs = compare->findChild<QTabWidget*>(QStringLiteral("CompareTabs"));
    auto* pins = compare->findChild<QWidget*>(QStringLiteral("PinnedPlans"));
    // Remove what an earlier run left pinned.
    while (pins != nullptr && api != nullptr) {
        auto* remove = pins->findChild<QWidget*>(QStringLiteral("RemovePin"));
        if (remove == nullptr || !remove->isEnabled()) {
            break;
        }
        QMetaObject::invokeMethod(remove, "click");
    }
    const struct {
        int Race, Class, Level;
        std::array<std::int32_t, 6> Values;
    } plans[] = {
        {0, 0, 20, {70, 45, 45, 60, 65, 40}},
        {1, 6, 20, {85, 40, 45, 55, 70, 35}},
        {2, 4, 25, {40, 80, 70, 55, 50, 60}},
    };
    for (const auto& plan : plans) {
        expcalc::TPlanSelection selection{plan.Race, plan.Class, plan.Level, {}};
        for (std::size_t row = 0; row < 6; ++row) {
            selection.Attributes[row] = {plan.Values[row], static_cast<std::int16_t>(plan.Values[row])};
        }
        view.Apply(selection);
        api->PinPlanOnShow();
    }
    view.Apply({0, 3, 30, {{{95, 95}, {40, 40}, {40, 40}, {35, 40}, {70, 70}, {40, 40}}}});
    api->Show();
    compare->resize(1200, 640);
    auto* table = compare->findChild<QTableView*>(QStringLiteral("CompareTable"));
    table->sortByColumn(9, Qt::AscendingOrder);
    table->selectRow(0);
    QApplication::processEvents();
    if (!session.SaveTabs(*compare, *tabs)) {
        return 1;
    }
    return session.ExitCode();
}
