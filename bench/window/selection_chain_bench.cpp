// A race or class choice runs the whole chain: percent labels, ranges, the
// 200-row chart rebuild with the nested row selection, CP figures and the
// Info page. Measured on the sample data, alternating between two entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "extras/desktop_extras.h"
#include "form/Unit1.h"

namespace {

std::unique_ptr<expcalc::TTExpCalcForm> MakeForm() {
    auto form = std::make_unique<expcalc::TTExpCalcForm>(
        expcalc::LoadDataFolder(EXPCALC_EXAMPLES_DIR),
        [](const QString& text) { qFatal("data failed to load: %s", qPrintable(text)); });
    expcalc::AttachDesktopExtras(form->PlanView());  // as the program has it
    form->show();
    // Work with a level deep in the chart, as a player would.
    auto* chart = form->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    chart->setCurrentItem(chart->topLevelItem(149));
    return form;
}

void Choose(expcalc::TTExpCalcForm& form, const char* listName, int index) {
    auto* list = form.findChild<QComboBox*>(QString::fromLatin1(listName));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void BM_RaceChoice(benchmark::State& state) {
    auto form = MakeForm();
    int i = 0;
    for (auto _ : state) {
        Choose(*form, "ComboBox1", (++i) % 2);
    }
}
BENCHMARK(BM_RaceChoice)->Unit(benchmark::kMicrosecond);

void BM_ClassChoice(benchmark::State& state) {
    auto form = MakeForm();
    int i = 0;
    for (auto _ : state) {
        Choose(*form, "ComboBox2", (++i) % 2);
    }
}
BENCHMARK(BM_ClassChoice)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
