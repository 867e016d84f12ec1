// Renders the levelling route's window, started on the data files of the
// current directory, to two PNG files: the stages and the figures by level.
// A route of a few stages with problems of each kind is on show.
//   expcalc_route_screenshot <stages.png> <figures.png>

#include <QApplication>
#include <QTabWidget>
#include <algorithm>

#include "app/route_window.h"
#include "form/plan_view.h"
#include "screenshot_session.h"

namespace {

// Every column and the whole problems text in view.
const QSize kPictureSize(1440, 420);

}  // namespace

int main(int argc, char* argv[]) {
    // The last session goes to the session's settings, never to the user's.
    expcalc::TScreenshotSession session(argc, argv, "<stages.png> <figures.png>");
    if (!session.Started()) {
        return 2;
    }
    expcalc::TMainWindow& window = session.Window();
    // The second race and a class, and a route a player sketched: the last
    // stage asks for more than the race allows, one lowers a value.
    window.PlanView().Apply({1, 3, 1, expcalc::StartingValues(window.PlanView().Races().at(1))});
    const struct {
        std::int32_t Level;
        std::array<std::int32_t, expcalc::kAttributeRows> Values;
    } stages[] = {
        {1, {55, 30, 45, 25, 55, 20}},   {10, {65, 30, 45, 30, 65, 20}},   {20, {80, 30, 50, 35, 80, 20}},
        {35, {95, 35, 55, 33, 100, 20}}, {40, {110, 40, 60, 40, 115, 25}}, {60, {125, 40, 60, 45, 120, 30}},
    };
    const std::int32_t strongest = window.PlanView().Races().at(1).MaxStr;  // the arrows go no further
    expcalc::TRouteState state;
    for (const auto& stage : stages) {
        expcalc::TRouteStage made{stage.Level, {}};
        for (std::size_t row = 0; row < stage.Values.size(); ++row) {
            made.Attributes[row] = {stage.Values[row],
                                    static_cast<std::int16_t>(std::min(stage.Values[row], strongest))};
        }
        state.Stages.push_back(made);
    }
    state.Selected = 2;
    window.History().ApplyRoute(state, QStringLiteral("Sketch"));
    expcalc::TRouteWindow& route = window.ShowRoute();
    route.resize(kPictureSize);
    auto* tabs = route.findChild<QTabWidget*>(QStringLiteral("RoutePages"));
    QApplication::processEvents();
    if (!session.SaveTabs(route, *tabs)) {
        return 1;
    }
    return session.ExitCode();
}
