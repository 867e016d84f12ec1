// Start-up on a faulty data file whose offending value or name is a
// megabyte long: the window is created, the fault's message box is built
// and laid out, the window is shown. The goal: well under a second (a
// megabyte once took minutes, laid out whole in the box).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "error_report.h"
#include "extras/desktop_extras.h"
#include "form/Unit1.h"

namespace {

// Builds a one-race data file. The name and chart are inserted as given, with no escaping; every
// other field is a fixed number.
std::string RaceFile(const std::string& name, const std::string& chart) {
    return "<?xml version=\"1.0\"?>\n<races><race><name>" + name + "</name><chart>" + chart +
           "</chart><cp>40</cp><hpperlevel>4</hpperlevel><basestr>40</basestr><maxstr>100</maxstr>"
           "<baseint>40</baseint><maxint>100</maxint><basewil>40</basewil><maxwil>100</maxwil>"
           "<baseagl>40</baseagl><maxagl>100</maxagl><basehea>40</basehea><maxhea>100</maxhea>"
           "<basecha>40</basecha><maxcha>100</maxcha></race></races>\n";
}

void StartOn(benchmark::State& state, const std::string& raceFile) {
    // The folder and its file outlive the loop, so the file is written once and every iteration
    // loads it again from disk.
    QTemporaryDir dir;
    std::ofstream(QDir(dir.path()).filePath(QStringLiteral("tarnrace.xml")).toStdString(), std::ios::binary)
        << raceFile;
    std::size_t messageLength = 0;
    for (auto _ : state) {
        // The fault callback builds, shows and processes the message box during construction, so
        // its layout is inside the timed region.
        expcalc::TTExpCalcForm form(expcalc::LoadDataFolder(QFile::encodeName(dir.path()).toStdString()),
                                    [&](const QString& text) {
                                        // Read after the loop; it stays 0 if no fault is reported.
                                        messageLength = static_cast<std::size_t>(text.size());
                                        const std::unique_ptr<QMessageBox> box = expcalc::CreateErrorBox(text);
                                        box->show();
                                        QApplication::processEvents();
                                    });
        expcalc::AttachDesktopExtras(form.PlanView());
        form.show();
        QApplication::processEvents();
    }
    // The last message's length in UTF-16 units, reported as a custom counter to show how much
    // text reached the box.
    state.counters["message_chars"] = static_cast<double>(messageLength);
}

void BM_StartWithMegabyteValue(benchmark::State& state) {
    // The chart value is 1,048,576 nines followed by a letter: 1,048,577 characters.
    StartOn(state, RaceFile("Elf", std::string(1 << 20, '9') + "x"));
}
BENCHMARK(BM_StartWithMegabyteValue)->Unit(benchmark::kMillisecond);

void BM_StartWithMegabyteName(benchmark::State& state) {
    StartOn(state, RaceFile(std::string(1 << 20, 'N'), "10"));
}
BENCHMARK(BM_StartWithMegabyteName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // An explicitly chosen platform is kept; otherwise Qt runs without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    // Called after QApplication, which takes its own options out of argc and argv first.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
