// Opening the comparison window, against a plain dialog with a table view
// of the same rows and against that table behind a sorting proxy with
// fitted columns. Each run starts the calculator on a data folder, waits
// until it is idle, then opens one of the three and waits again; only the
// opening (expcalc_bench_open) is counted (compare_open.sh runs callgrind
// with --toggle-collect on it), and the growth of resident memory it caused
// is printed.
//
//   bench_compare_open window|plain|sorted <data folder>
//   bench_compare_open --write-data <folder> <races> <classes>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/compare_launcher.h"
#include "app/main_window.h"
#include "app/module_loader.h"
#include "application.h"
#include "compare/comparison_table_model.h"
#include "comparison_data.h"
#include "form/plan_view.h"
#include "rules/plan_comparison.h"

namespace {

using namespace expcalc;

// The rows' names and figures as plain text, nothing more: what Qt alone
// needs to show them.
class TPlainModel final : public QAbstractTableModel {
public:
    // Takes the comparison by move but keeps only references to the race and class lists, so those
    // vectors must outlive the model; here they are the plan view's own lists, the same ones the
    // comparison was built from.
    TPlainModel(TPlanComparison comparison, const std::vector<TRaceData>& races, const std::vector<TClassData>& classes)
        : comparison_(std::move(comparison)), races_(races), classes_(classes) {}

    int rowCount(const QModelIndex& parent) const override {
        // A flat table: only the invisible root has rows, and no cell has children.
        return parent.isValid() ? 0 : static_cast<int>(comparison_.Rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(TComparisonColumn::Count);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        // index.row() is used as given, on the basis that the view asks only for rows below
        // rowCount().
        const TComparisonRow& row = comparison_.Rows[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
            // row.Race and row.Class are positions in races_ and classes_, so both must be the
            // lists the comparison was computed on.
            case 0: return QString::fromStdString(races_[static_cast<std::size_t>(row.Race)].Name);
            case 1: return QString::fromStdString(classes_[static_cast<std::size_t>(row.Class)].Name);
            case 2: return QString::number(row.TotalPercent);
            case 3: return QString::number(row.ChartAdjust);
            case 4: return QString::number(row.Info.HPLow);
            case 5: return QString::number(row.Info.HPHigh);
            case 6: return QString::number(row.Info.HPAverage);
            case 7: return QString::number(row.Info.ManaKai);
            // A row with no experience figure shows 0 rather than an empty cell.
            case 8: return QString::number(row.ExperienceAtLevel.value_or(0));
            case 9: return QString::number(row.ExperienceAtLevelRequired.value_or(0));
            // Every column past 9 falls here, so whatever columns TComparisonColumn::Count adds
            // show the encumbrance total.
            default: return QString::number(row.Info.Encumbrance.Total);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // The captions come from the comparison window's own model, so all three modes show
            // the same header row.
            return TComparisonTableModel::ColumnCaptions().value(section);
        }
        // Vertical headers and other roles keep Qt's default, which numbers the rows.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    TPlanComparison comparison_;
    const std::vector<TRaceData>& races_;
    const std::vector<TClassData>& classes_;
};

// Blocks in WaitForMoreEvents until the window has a native handle and the windowing system
// reports it exposed. It then drains the queue, delivers posted events such as deferred layouts,
// and drains once more for whatever those posted. The counted region therefore ends only when the
// first frame can be drawn.
void Settle(QApplication& app, QWidget& window) {
    // windowHandle() is null until the native window exists, so it is tested before isExposed() is
    // called on it.
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        app.processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.processEvents(QEventLoop::AllEvents);
    app.sendPostedEvents();
    app.processEvents(QEventLoop::AllEvents);
}

// Reads resident memory in kB from the VmRSS line of /proc/self/status. For "VmRSS:    123456 kB",
// substr(6) leaves "    123456 kB", and stol skips the spaces and stops at " kB", giving 123456.
// If no such line is found it returns -1.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Rebuilds the plan from what the plan view currently shows. The race and class are pointers into
// the view's lists, and at() throws if a snapshot index is out of range.
TCharacterPlan PlanOnShow(const TPlanView& view) {
    const TPlanSnapshot snapshot = view.Snapshot();
    TCharacterPlan plan;
    plan.Race = &view.Races().at(static_cast<std::size_t>(snapshot.RaceIndex));
    plan.Class = &view.Classes().at(static_cast<std::size_t>(snapshot.ClassIndex));
    plan.Level = snapshot.Figures.Level;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Attributes[row] = snapshot.Figures.Attributes[row].Value;
    }
    return plan;
}

// Writes tarnrace.xml and tarnclass.xml from the generated lists, creating the folder and its
// parents first. It returns 0 only if neither stream has failed.
int WriteData(const char* folder, int raceCount, int classCount) {
    QDir().mkpath(QString::fromLocal8Bit(folder));
    std::ofstream races(std::string(folder) + "/tarnrace.xml", std::ios::binary);
    races << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<races>\n";
    for (const TRaceData& r : bench::ManyRaces(raceCount)) {
        races << "  <race><name>" << r.Name << "</name><chart>" << r.Chart << "</chart><cp>" << r.CP
              << "</cp><hpperlevel>" << r.HPPerLevel << "</hpperlevel>";
        const std::pair<const char*, std::int32_t> fields[] = {
            {"basestr", r.BaseStr}, {"maxstr", r.MaxStr}, {"baseint", r.BaseInt}, {"maxint", r.MaxInt},
            {"basewil", r.BaseWil}, {"maxwil", r.MaxWil}, {"baseagl", r.BaseAgl}, {"maxagl", r.MaxAgl},
            {"basehea", r.BaseHea}, {"maxhea", r.MaxHea}, {"basecha", r.BaseCha}, {"maxcha", r.MaxCha}};
        // Each pair becomes <basestr>value</basestr> and so on, in the order listed.
        for (const auto& [name, value] : fields) {
            races << '<' << name << '>' << value << "</" << name << '>';
        }
        races << "</race>\n";
    }
    races << "</races>\n";
    // Indexed by the magic type's integer value; ManyClasses only produces values 0 to 5 (i % 6),
    // matching these six names.
    static const char* const kMagic[] = {"none", "mage", "priest", "druid", "bard", "kai"};
    std::ofstream classes(std::string(folder) + "/tarnclass.xml", std::ios::binary);
    classes << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classes>\n";
    for (const TClassData& c : bench::ManyClasses(classCount)) {
        classes << "  <class><name>" << c.Name << "</name><chart>" << c.Chart << "</chart><minhp>" << c.MinHP
                << "</minhp><maxhp>" << c.MaxHP << "</maxhp><titletext>1</titletext><magictype>"
                << kMagic[static_cast<int>(c.MagicType)] << "</magictype><magiclevel>" << c.MagicLevel
                << "</magiclevel></class>\n";
    }
    classes << "</classes>\n";
    return races && classes ? 0 : 1;
}

}  // namespace

// The one function counted: from the request to open until idle again.
extern "C" __attribute__((noinline)) void expcalc_bench_open(QApplication& app, const char* mode, TMainWindow& main) {
    // "window" opens the real comparison window through the launcher's loaded module; any other
    // mode builds a stand-alone dialog.
    if (std::strcmp(mode, "window") == 0) {
        TCompareWindowApi* api = main.CompareLauncher().Api();
        if (api == nullptr) {
            std::fprintf(stderr, "no comparison module\n");
            _exit(1);
        }
        api->Show();
        Settle(app, *api->Window());
        return;
    }
    const TPlanView& view = main.PlanView();
    // The dialog is parented to the main window and owns the model and proxy. The table is
    // reparented to the dialog when the layout takes it.
    auto* dialog = new QDialog(&main);
    auto* model =
        new TPlainModel(ComparePlan(PlanOnShow(view), view.Races(), view.Classes()), view.Races(), view.Classes());
    model->setParent(dialog);
    auto* table = new QTableView;
    if (std::strcmp(mode, "sorted") == 0) {
        auto* proxy = new QSortFilterProxyModel(dialog);
        proxy->setSourceModel(model);
        table->setModel(proxy);
        table->setSortingEnabled(true);
        // Column -1 asks for no sort column, so rows stay in source order. Even so, the proxy and
        // header sorting are set up, and their cost falls in the counted region.
        table->sortByColumn(-1, Qt::AscendingOrder);
        // Measures cell contents to size every column, work the plain mode does not do.
        table->resizeColumnsToContents();
    } else {
        table->setModel(model);
    }
    (new QVBoxLayout(dialog))->addWidget(table);
    // A fixed size, so both dialog modes lay out and paint the same area.
    dialog->resize(1100, 600);
    dialog->show();
    // Brought to the front and given the keyboard, as a window opened from
    // a menu is (by the window manager, or as the comparison window asks):
    // on X the activation repaints what the active colours change.
    dialog->raise();
    dialog->activateWindow();
    Settle(app, *dialog);
}

int main(int argc, char** argv) {
    // Handled before QApplication is created, so writing data needs no display.
    if (argc == 5 && std::strcmp(argv[1], "--write-data") == 0) {
        return WriteData(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s window|plain|sorted <data folder>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    PrepareApplication();
    SetModuleFolder(QStringLiteral(EXPCALC_COMPARE_MODULE_DIR));
    const auto main = CreateMainWindow(QString::fromLocal8Bit(argv[2]));
    main->show();
    // The main window is shown and settled before the first memory reading, so start-up neither
    // counts toward the growth nor falls inside the counted function.
    Settle(app, *main);
    const long before = ResidentKb();
    expcalc_bench_open(app, argv[1], *main);
    std::printf("resident memory growth: %ld kB\n", ResidentKb() - before);
    // _exit does not flush stdio buffers, so the result must be flushed by hand.
    std::fflush(stdout);
    // Ends without destroying the windows or the application object.
    _exit(0);
}
