// The route window following the plan on show: a value typed into the
// calculator changes the selected stage of a route with a stage per level,
// through the whole chain (form handlers, undo step, the route's figures,
// the table).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QUndoStack>
#include <cstdlib>
#include <memory>

#include "app/plan_history.h"
#include "app/route_table_model.h"
#include "app/route_window.h"
#include "extras/desktop_extras.h"
#include "form/Unit1.h"
#include "form/plan_view.h"

namespace {

void BM_PlanChangeWithRouteOf200Stages(benchmark::State& state) {
    auto form = std::make_unique<expcalc::TTExpCalcForm>(
        expcalc::LoadDataFolder(EXPCALC_EXAMPLES_DIR),
        [](const QString& text) { qFatal("data failed to load: %s", qPrintable(text)); });
    expcalc::AttachDesktopExtras(form->PlanView());
    form->show();
    QUndoStack stack;
    expcalc::TPlanHistory history(form->PlanView(), stack);
    expcalc::TRouteWindow window(form->PlanView(), history, nullptr);
    window.show();
    expcalc::TRouteState route = history.Route();
    const expcalc::TRouteStage first = route.Stages.front();
    for (std::int32_t level = 2; level <= expcalc::kLastLevel; ++level) {
        route.Stages.push_back({level, first.Attributes});
    }
    route.Selected = 99;
    history.ApplyRoute(route, QStringLiteral("Stages"));
    expcalc::TPlanSelection selection = expcalc::SelectionOf(form->PlanView().Snapshot());
    int i = 0;
    for (auto _ : state) {
        // STR one up and back, as the arrows step it.
        selection.Attributes[0].Value = static_cast<std::int16_t>(first.Attributes[0].Value + (++i) % 2);
        selection.Attributes[0].Position = static_cast<std::int16_t>(selection.Attributes[0].Value);
        form->PlanView().Apply(selection);
    }
    if (window.Model().rowCount() != expcalc::kLastLevel) {
        state.SkipWithError("the route lost stages");
    }
}
BENCHMARK(BM_PlanChangeWithRouteOf200Stages)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
