// Renders the Goals window, started on the data files of the current
// directory, to two PNG files: the goal with its answer, and what each
// point buys.
//   expcalc_goals_screenshot <goal.png> <points.png>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>
#include <cstdio>

#include "app/main_window.h"
#include "extras/goals_panel.h"
#include "form/plan_view.h"

int main(int argc, char* argv[]) {
    QStandardPaths::setTestModeEnabled(true);  // never the user's settings
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: expcalc_goals_screenshot <goal.png> <points.png>\n", stderr);
        return 2;
    }
    int faults = 0;
    expcalc::TMainWindow window(QDir::currentPath(), [&faults](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ++faults;
    });
    window.show();
    // A priest of the first race, at level 40 with a little spent.
    window.PlanView().Apply({0, 5, 40, {{{60, 60}, {40, 40}, {55, 55}, {40, 40}, {70, 70}, {40, 40}}}});
    expcalc::TGoalsPanel& panel = window.GoalsPanel();
    panel.SetGoal(expcalc::ReadGoal("hp_average>=1200,regeneration>=10,STR>=60").Goal);
    panel.PointAttribute()->setCurrentIndex(static_cast<int>(expcalc::TAttribute::Hea));
    panel.show();
    panel.resize(820, 480);
    for (int tab = 0; tab < 2; ++tab) {
        panel.Tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString& path = arguments.at(1 + tab);
        if (!panel.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return faults == 0 ? 0 : 1;
}
