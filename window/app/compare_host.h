#pragma once
// What the comparison window, a module loaded on first use, gets from the
// program: values and functions only (the plan on show, the races and
// classes, the program's own way of applying a plan as one undo step, the
// pins kept in the program's settings), and a call when the plan changes.
// No object of the program crosses: the module links without the program's
// symbols, and its one way to change the plan is the undo step.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/plan_data.h"
#include "data/plan_file.h"
#include "data/records.h"
#include "rules/character_plan.h"

class QWidget;

namespace expcalc {

// The most plans pinned side by side.
inline constexpr int kMaxPinnedPlans = 6;
// The most one pin keeps of its plan's text (UTF-8 bytes, without
// indentation): a route of every level fits, and six of them leave the
// settings file room for everything else it holds. A longer note is left
// out of the pin.
inline constexpr qsizetype kPinnedPlanMaxBytes = 32 * 1024;

// The version of what the program and the module share here (this header,
// and the figures' records it names): the program opens only a module of
// its own version. Raised with every change to either.
inline constexpr int kCompareInterfaceVersion = 4;

struct TCompareHost {
    // The plan on show, as the calculator shows it.
    std::function<TPlanSnapshot()> Snapshot;
    // The races and classes loaded, in their lists' order; valid until the
    // next PlanChanged() (new data come with one).
    std::function<const std::vector<TRaceData>&()> Races;
    std::function<const std::vector<TClassData>&()> Classes;
    // Puts a plan on show as one undo step: the module's only way to change
    // the plan.
    std::function<void(const TPlanSelection&)> Apply;
    // Reports a fault the way the program reports its own.
    std::function<void(const QString&)> Report;
    // Reads a plan file as File > Open does; throws PlanFileError.
    std::function<TPlanFile(const QString& path)> ReadPlan;
    // The pinned plans kept from earlier sessions, as plan file texts, and
    // the way to keep them; the program's settings are read and written in
    // the program only.
    // KeepPins says why the pins were not kept (empty when they were).
    std::function<QStringList()> ReadPins;
    std::function<QString(const QStringList&)> KeepPins;
    // The levelling route of the plan on show as a plan file keeps it (no
    // stages for a route of one), so that a pin keeps it too.
    std::function<std::vector<TPlanFileStage>()> StagesOnShow;
    // The goal of the Goals panel as its text ("hp_average>=3000,..."),
    // empty when none is set; the comparison's goal columns start from it.
    std::function<QString()> Goal;
    // Where the data of a plan lie when the data on show lack its race or
    // class: the folders it records (relative to `planPath` when given),
    // looked through as opening the plan looks; Found is empty when none
    // holds them, and LastFolder and LastReason say why.
    std::function<TPlanDataSearch(const TPlanFile& plan, const QString& planPath)> PlanData;
};

// What the module does, behind one C entry point.
class TCompareWindowApi {
public:
    virtual ~TCompareWindowApi() = default;
    // The comparison window, made on first use and shown on top.
    virtual void Show() = 0;
    // Pins the plan on show, or the plan of a file, to the second tab.
    virtual void PinPlanOnShow() = 0;
    virtual void PinPlanFile(const QString& path) = 0;
    // File > Export comparison as CSV with the file already chosen; with
    // the UTF-8 mark spreadsheets want first when `byteOrderMark`.
    virtual bool ExportComparison(const QString& path, bool byteOrderMark = false) = 0;
    // The window itself (tests and screenshots).
    virtual QWidget* Window() = 0;
    // The plan on show changed (a user's action, new data): the program
    // calls this once per change, as its plan view signals it.
    virtual void PlanChanged() = 0;
};

}  // namespace expcalc

// The module's entry point, looked up by name; the caller owns the result.
extern "C" {
using TCreateCompareWindow = expcalc::TCompareWindowApi* (*)(const expcalc::TCompareHost* host, QWidget* parent);
}
inline constexpr const char* kCreateCompareWindowSymbol = "expcalc_create_compare_window";
// The module's interface version, an exported `const int`.
inline constexpr const char* kCompareInterfaceVersionSymbol = "expcalc_compare_interface_version";
