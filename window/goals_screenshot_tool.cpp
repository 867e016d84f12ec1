// Renders the Goals window, started on the data files of the current
// directory, to two PNG files: the goal with its answer, and what each
// point buys.
//   expcalc_goals_screenshot <goal.png> <points.png>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include "extras/goals_panel.h"
#include "form/plan_view.h"
#include "screenshot_session.h"

int main(int argc, char* argv[]) {
    expcalc::TScreenshotSession session(argc, argv, "<goal.png> <points.png>");
    if (!session.Started()) {
        return 2;
    }
    expcalc::TMainWindow& window = session.Window();
    // A priest of the first race, at level 40 with a little spent.
    window.PlanView().Apply({0, 5, 40, {{{60, 60}, {40, 40}, {55, 55}, {40, 40}, {70, 70}, {40, 40}}}});
    expcalc::TGoalsPanel& panel = window.GoalsPanel();
    panel.SetGoal(expcalc::ReadGoal("hp_average>=1200,regeneration>=10,STR>=60").Goal);
    panel.PointAttribute()->setCurrentIndex(static_cast<int>(expcalc::TAttribute::Hea));
    panel.show();
    panel.resize(820, 480);
    if (!session.SaveTabs(panel, *panel.Tabs())) {
        return 1;
    }
    return session.ExitCode();
}
