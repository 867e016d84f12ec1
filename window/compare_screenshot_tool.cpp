// Renders the comparison window, started on the data files of the current
// directory, to three PNG files: one per tab. Three plans are pinned and two
// rows of the table chosen, so that every tab has something to show.
//   expcalc_compare_screenshot <table.png> <pinned.png> <curves.png>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>

#include "app/compare_launcher.h"
#include "app/main_window.h"
#include "form/plan_view.h"

int main(int argc, char* argv[]) {
    // The pins go to settings of their own, never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: expcalc_compare_screenshot <table.png> <pinned.png> <curves.png>\n", stderr);
        return 2;
    }
    int faults = 0;
    expcalc::TMainWindow window(QDir::currentPath(), [&faults](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ++faults;
    });
    window.show();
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
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString& path = arguments.at(1 + tab);
        if (!compare->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return faults == 0 ? 0 : 1;
}
