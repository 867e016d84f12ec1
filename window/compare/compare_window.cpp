/*
 * Builds the comparison window, a tabbed main window: a filterable, sortable table of every race
 * and class costed for the plan on show, a tab of pinned plans, and a tab of experience curves
 * built on first need. The host supplies the plan snapshot, the race and class lists, error
 * reporting and the way back to the calculator through Apply. FollowPlan pushes the plan on show
 * into the table model and the pins, and pin or selection changes redraw the curves. The menu
 * actions export CSV, pin plans, save curves, and copy or apply rows, and every file they write
 * goes through WriteUserFile.
 */
#include "compare/compare_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>
#include <set>
#include <string_view>

#include "compare/comparison_table_model.h"
#include "compare/curves_view.h"
#include "compare/pinned_plans.h"
#include "compare/row_heading_header.h"
#include "data/display_text.h"
#include "data/safe_file_write.h"
#include "rules/chart_csv.h"
#include "rules/goal_solver.h"
#include "rules/plan_comparison.h"
#include "rules/plan_resolve.h"

namespace expcalc {

namespace {

const QString kTitle = QStringLiteral("Compare Races and Classes");

// Where a save dialog starts: the user's documents, never the data folder
// (an installed program's data folder is not the user's to write).
QString StartingPath(const QString& name) {
    // When the documents location cannot be found, only the bare file name is handed to the
    // dialog.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? name : documents + QLatin1Char('/') + name;
}

// The plan on show as the comparison costs it; no race before data load.
TCharacterPlan PlanOnShow(const TCompareHost& host) {
    const TPlanSnapshot snapshot = host.Snapshot();
    TCharacterPlan plan;
    // With no plan, or with either index negative, the default plan goes back with no race or
    // class set.
    if (!snapshot.HasPlan || snapshot.RaceIndex < 0 || snapshot.ClassIndex < 0) {
        return plan;
    }
    // at() throws std::out_of_range when an index lies past the end of the host's lists.
    plan.Race = &host.Races().at(static_cast<std::size_t>(snapshot.RaceIndex));
    plan.Class = &host.Classes().at(static_cast<std::size_t>(snapshot.ClassIndex));
    plan.Level = snapshot.Figures.Level;
    // Only each attribute's Value is carried over, for each of the kAttributeRows rows.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Attributes[row] = snapshot.Figures.Attributes[row].Value;
    }
    return plan;
}

QString WithCsvSuffix(const QString& path) {
    // Adds ".csv" only when the name has no suffix at all: "out" becomes "out.csv", while
    // "out.txt" stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

// The columns in the order a user reads them: the answers first.
void ArrangeColumns(QHeaderView& header) {
    using TColumn = TComparisonColumn;
    const TColumn order[] = {TColumn::LevelRequired,  TColumn::ExperienceAtLevelRequired,
                             TColumn::CPRemaining,    TColumn::GoalLevel,
                             TColumn::GoalExperience, TColumn::CPUsed,
                             TColumn::CPAvailable,    TColumn::ExperienceAtLevel,
                             TColumn::TotalPercent,   TColumn::HPLow,
                             TColumn::HPHigh,         TColumn::HPAverage,
                             TColumn::ManaKai,        TColumn::ManaRegen,
                             TColumn::Encumbrance,    TColumn::Moved,
                             TColumn::Race,           TColumn::Class};
    // Each listed column moves in turn to the next visual slot. Moving a section leftwards shifts
    // only the sections from that slot onwards, so the columns already placed stay where they are.
    // Columns not in the list keep their relative order after the eighteen that are listed.
    int visual = 0;
    for (const TColumn column : order) {
        header.moveSection(header.visualIndex(static_cast<int>(column)), visual++);
    }
}

QString GoalHelp() {
    return QStringLiteral(
        "Minimums such as hp_average>=3000, comma-separated, with level=N and max=NAME if wanted: the goal "
        "columns show the level and the experience at which each race and class reaches them");
}

}  // namespace

// The order of steps matters: the proxy gets the model before the table gets the proxy, and the
// header is arranged only after setModel, once its sections exist. FollowPlan runs before
// FitColumns, so the widths are measured on filled rows.
TCompareWindow::TCompareWindow(const TCompareHost& host, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      host_(host),
      model_(new TComparisonTableModel(this)),
      proxy_(new TComparisonProxy(this)),
      table_(new QTableView),
      filter_(new QLineEdit),
      tabs_(new QTabWidget) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(kTitle);
    proxy_->setSourceModel(model_);

    // The table of every race and class.
    auto* racesTab = new QWidget;
    racesTab->setObjectName(QStringLiteral("RacesAndClassesTab"));
    filter_->setObjectName(QStringLiteral("CompareFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter by race or class name"));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleName(QStringLiteral("Filter by race or class name"));
    auto* filterLabel = new QLabel(QStringLiteral("Fil&ter:"));
    filterLabel->setBuddy(filter_);
    // The filter goes straight to the proxy; the model never sees it.
    connect(filter_, &QLineEdit::textChanged, proxy_, &TComparisonProxy::SetNameFilter);
    table_->setObjectName(QStringLiteral("CompareTable"));
    // The models, not the window: the header may still ask while the
    // window is being taken down.
    table_->setVerticalHeader(
        new TRowHeadingHeader([model = QPointer(model_), proxy = QPointer(proxy_)](const QFontMetrics& metrics) {
            // The widest headings of the rows in view; a filter that hides the
            // widest leaves the measuring to the header.
            std::vector<int> sections;
            // If either model is gone, an empty list hands the measuring to the header.
            if (model == nullptr || proxy == nullptr) {
                return sections;
            }
            for (const int row : model->WidestHeadingRows(metrics)) {
                const int section = proxy->mapFromSource(model->index(row, 0)).row();
                // Rows are taken in the order the model gives them. If the first one is missing
                // from the proxy before any has been found, the search ends with an empty list;
                // later rows that are missing are only skipped.
                if (section < 0 && sections.empty()) {
                    return std::vector<int>();
                }
                if (section >= 0) {
                    sections.push_back(section);
                }
            }
            return sections;
        }));
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);  // data order until a heading is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    // Race and class head each row, in view after any scroll; the answers
    // come first after them, the rest of the figures after those, and the
    // name columns (for sorting by name) last.
    table_->verticalHeader()->setVisible(true);
    // Fixed height: the header measures its width from the sections that the lambda above names.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setWordWrap(false);
    ArrangeColumns(*table_->horizontalHeader());
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->setAccessibleName(QStringLiteral("Races and classes"));
    table_->setAccessibleDescription(
        QStringLiteral("One row per race and class with the figures of the plan on show; Enter applies a row."));
    // Lets eventFilter take Copy and Enter before the table handles them.
    table_->installEventFilter(this);
    // The row passed on is the proxy row, the row as shown; ApplyRow maps it to the model.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { ApplyRow(index.row()); });
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    CreateGoalField(filterRow);
    auto* racesLayout = new QVBoxLayout(racesTab);
    racesLayout->addLayout(filterRow);
    racesLayout->addWidget(table_, 1);

    // Made without a parent; addTab below gives it to the tab widget.
    pins_ = new TPinnedPlans(host_, nullptr);
    curvesTab_ = new QWidget;
    curvesTab_->setObjectName(QStringLiteral("CurvesTab"));
    // The layout is made with the tab as its parent, which installs it there; Curves() adds the
    // view to it later.
    new QVBoxLayout(curvesTab_);
    curvesTab_->layout()->setContentsMargins(0, 0, 0, 0);
    tabs_->setObjectName(QStringLiteral("CompareTabs"));
    tabs_->addTab(racesTab, QStringLiteral("&Races and Classes"));
    tabs_->addTab(pins_, QStringLiteral("&Pinned Plans"));
    tabs_->addTab(curvesTab_, QStringLiteral("C&urves"));
    // The curves are built the first time their tab comes forward, not when the window opens.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() == curvesTab_) {
            Curves();
        }
    });
    setCentralWidget(tabs_);
    CreateMenus();

    // Plan changes come through FollowPlan(), called by the program.
    connect(pins_, &TPinnedPlans::pinsChanged, this, &TCompareWindow::DrawCurves);
    // DrawCurves returns at once while the curves are not built, so these redraws cost nothing
    // until the tab has been opened.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TCompareWindow::DrawCurves);
    // Runs in full here, since shownOnce_ is still false, so the window opens filled.
    FollowPlan();
    FitColumns();
    resize(1100, 600);
}

void TCompareWindow::CreateGoalField(QHBoxLayout* row) {
    goal_ = new QLineEdit;
    goal_->setObjectName(QStringLiteral("CompareGoal"));
    goal_->setPlaceholderText(QStringLiteral("hp_average>=3000,regeneration>=10"));
    goal_->setClearButtonEnabled(true);
    goal_->setAccessibleName(QStringLiteral("Goal"));
    goal_->setToolTip(GoalHelp());
    auto* label = new QLabel(QStringLiteral("&Goal:"));
    label->setBuddy(goal_);
    row->addSpacing(12);
    row->addWidget(label);
    row->addWidget(goal_, 1);
    connect(goal_, &QLineEdit::textChanged, this, &TCompareWindow::SetGoalText);
}

void TCompareWindow::SetGoalText(const QString& text) {
    // A call with text that differs from the field's only sets the field, and textChanged calls
    // back with matching text, which does the work. So goals typed here and goals set by the
    // program take one path.
    if (goal_->text() != text) {
        goal_->setText(text);  // comes back here through textChanged
        return;
    }
    const TGoalRead read = ReadGoal(text.trimmed().toStdString());
    // Checked on the trimmed text, so a goal of blanks counts as no goal and raises no error.
    const bool empty = text.trimmed().isEmpty();
    // A goal being typed is not an error until it reads; the columns stay
    // empty meanwhile and the field says what is wrong.
    const bool faulty = !empty && !read.Error.empty();
    goal_->setToolTip(faulty ? QStringLiteral("Cannot read the goal: %1").arg(QString::fromStdString(read.Error))
                             : GoalHelp());
    goal_->setAccessibleDescription(goal_->toolTip());
    // An empty goal or an unreadable one clears the model's goal, so the goal columns stay blank
    // until the text reads.
    model_->SetGoal(empty || !read.Error.empty() ? std::nullopt : std::optional<TGoal>(read.Goal));
}

void TCompareWindow::showEvent(QShowEvent* event) {
    // From here on a hidden window only marks the table stale, and this method catches up on the
    // next show.
    shownOnce_ = true;
    if (planStale_) {
        FollowPlan();
    }
    // The goal of the Goals panel follows the user here.
    if (host_.Goal) {
        // An empty goal from the host leaves whatever the user typed here.
        if (const QString goal = host_.Goal(); !goal.isEmpty()) {
            SetGoalText(goal);
        }
    }
    QMainWindow::showEvent(event);
}

void TCompareWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Makes each action with its object name and shortcut, and connects it with this window as the
    // context, so the connection ends with the window.
    auto add = [this](QMenu* menu, const QString& text, QKeySequence keys, const char* name, auto run) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    add(file, QStringLiteral("&Export comparison as CSV\u2026"), QKeySequence(), "ExportComparison", [this] {
        QString kind;
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export comparison"),
                                                          StartingPath(QStringLiteral("comparison.csv")),
                                                          QLatin1String(kCsvFilters), &kind);
        if (!path.isEmpty()) {
            // The chosen filter decides the byte order mark: only kMarkedCsvFilter writes it.
            ExportCsv(WithCsvSuffix(path), kind == QLatin1String(kMarkedCsvFilter));
        }
    });
    add(file, QStringLiteral("Pin Plan &File\u2026"), QKeySequence(), "PinPlanFile", [this] {
        // An empty start path leaves the dialog's starting folder to Qt.
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Pin plan"), QString(),
            QStringLiteral("Experience Calculator plans (*.%1);;All files (*)").arg(QLatin1String(kPlanFileSuffix)));
        if (!path.isEmpty()) {
            PinPlanFile(path);
        }
    });
    file->addSeparator();
    add(file, QStringLiteral("Save Curves as &PNG\u2026"), QKeySequence(), "SaveCurvesPng",
        [this] { SaveCurves(false); });
    add(file, QStringLiteral("Save Curves as &SVG\u2026"), QKeySequence(), "SaveCurvesSvg",
        [this] { SaveCurves(true); });
    file->addSeparator();
    add(file, QStringLiteral("&Close"), QKeySequence::Close, "CloseCompare", [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* copy = add(edit, QStringLiteral("&Copy Rows"), QKeySequence::Copy, "CopyRows",
                        [this] { QApplication::clipboard()->setText(SelectedRowsText()); });
    // Window context keeps Ctrl+C on rows anywhere in this window; on the table itself,
    // eventFilter takes the key first.
    copy->setShortcutContext(Qt::WindowShortcut);
    add(edit, QStringLiteral("&Apply Row to Calculator"), QKeySequence(), "ApplyRow",
        [this] { ApplyRow(table_->currentIndex().row()); });
    QAction* pin = add(edit, QStringLiteral("&Pin Plan"), QKeySequence(), "PinPlanOnShow", [this] { PinPlanOnShow(); });
    // Also where a right click on the table goes.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->addAction(copy);
    table_->addAction(pin);
}

void TCompareWindow::FitColumns() {
    // The captions and a sample of rows: the figures are written in digits
    // of one width, so the rows in view and a few hundred more tell each
    // column's width as well as every cell would, at a fraction of the cost
    // on large data.
    constexpr int kMeasuredRows = 200;
    // The number of rows looked at per column when resizing to contents.
    table_->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    table_->resizeColumnsToContents();
}

void TCompareWindow::FollowPlan() {
    // A hidden window costs nothing: it catches up when shown again.
    if (!isVisible() && shownOnce_) {
        planStale_ = true;
        return;
    }
    planStale_ = false;
    const TCharacterPlan plan = PlanOnShow(host_);
    model_->SetPlan(plan, host_.Races(), host_.Classes());
    pins_->Refresh();
    // The plan's own row in view, without taking the user's selection.
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        if (model_->IsPlanOnShow(proxy_->mapToSource(proxy_->index(row, 0)).row())) {
            // The first column in view, which is not the first of the model.
            table_->scrollTo(proxy_->index(row, table_->horizontalHeader()->logicalIndex(0)));
            break;
        }
    }
}

TCurvesView* TCompareWindow::Curves() {
    // Built once; drawn at once, since the DrawCurves calls made before this returned early.
    if (curves_ == nullptr) {
        curves_ = new TCurvesView;
        curvesTab_->layout()->addWidget(curves_);
        DrawCurves();
    }
    return curves_;
}

void TCompareWindow::DrawCurves() {
    if (curves_ == nullptr) {
        return;  // drawn when built
    }
    std::vector<TCurve> curves;
    // Pinned plans come first, and only those with a selection; the table's selected rows follow.
    for (const TPinnedFigures& pin : pins_->Figures()) {
        if (pin.Selection) {
            // The legend names the pin as its column does.
            curves.push_back({pin.Name, pin.Figures.ChartAdjust, pin.Figures.Level, pin.Figures.CP.LevelRequired});
        }
    }
    // Model rows go into a set, so each selected row is drawn once and the rows come in model
    // order, not in the order shown.
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.insert(proxy_->mapToSource(index).row());
    }
    for (const int row : rows) {
        const TPlanFigures figures = model_->Comparison().Figures(static_cast<std::size_t>(row));
        curves.push_back({model_->RaceName(row) + QStringLiteral(" / ") + model_->ClassName(row), figures.ChartAdjust,
                          figures.Level, figures.CP.LevelRequired});
    }
    curves_->SetCurves(curves);
}

std::string TCompareWindow::CsvText() const {
    return ComparisonCsv(model_->Comparison(), host_.Races(), host_.Classes());
}

bool TCompareWindow::ExportCsv(const QString& path, bool byteOrderMark) {
    const std::string csv = CsvText();
    // The mark goes in front of the same text that CsvText gives.
    return WriteUserFile(path, byteOrderMark ? std::string(kUtf8ByteOrderMark) + csv : csv, QStringLiteral("export"));
}

bool TCompareWindow::WriteUserFile(const QString& path, std::string_view bytes, const QString& verb) {
    // True both for a clean save and for a save the system did not confirm, which is reported;
    // only TFileWriteError gives false, and other exceptions pass on to the caller.
    try {
        // Through the program's one writer: the old file stays whole unless
        // every byte of the new one reached the disk.
        const TSaveResult result = WriteFileSafely(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes);
        if (!result.Unconfirmed.empty()) {
            host_.Report(QStringLiteral("%1 is saved, but the system could not confirm it is on disk: %2")
                             .arg(QString::fromStdString(ShownPath(QFileInfo(path).fileName().toStdString())),
                                  QString::fromStdString(result.Unconfirmed)));
        }
        return true;
    } catch (const TFileWriteError& fault) {
        host_.Report(QStringLiteral("Cannot %1 %2: %3")
                         .arg(verb, QString::fromStdString(ShownPath(QFileInfo(path).fileName().toStdString())),
                              QString::fromUtf8(fault.what())));
        return false;
    }
}

QString TCompareWindow::SelectedRowsText() const {
    // The caption line is always present, so with no rows selected the text is that line and a
    // newline.
    QStringList lines{TComparisonTableModel::ColumnCaptions().join(QLatin1Char('\t'))};
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // In the order the table shows them.
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        // Each row shown is mapped to its model row for its texts.
        lines << model_->RowTexts(proxy_->mapToSource(proxy_->index(row, 0)).row()).join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TCompareWindow::ApplyRow(int proxyRow) {
    // currentIndex().row() is -1 when there is no current cell, so with no row current nothing is
    // applied.
    if (proxyRow < 0 || proxyRow >= proxy_->rowCount()) {
        return;
    }
    const int row = proxy_->mapToSource(proxy_->index(proxyRow, 0)).row();
    host_.Apply(model_->Comparison().Selection(static_cast<std::size_t>(row)));
}

bool TCompareWindow::eventFilter(QObject* watched, QEvent* event) {
    // The table's own Ctrl+C copies one cell; here it copies the rows.
    if (watched == table_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            QApplication::clipboard()->setText(SelectedRowsText());
        }
        return true;
    }
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter with no modifiers applies the current row and is used up; with
        // modifiers, the key passes on to the table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            ApplyRow(table_->currentIndex().row());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TCompareWindow::Pin(const TPlanFile& plan, const QString& name, const QString& path) {
    // A problem from the pins is reported and the tabs stay as they are; on success the Pinned
    // Plans tab comes forward.
    if (const QString problem = pins_->Pin(plan, name, path); !problem.isEmpty()) {
        host_.Report(QStringLiteral("Cannot pin the plan: ") + problem);
        return;
    }
    tabs_->setCurrentWidget(pins_);
}

void TCompareWindow::PinPlanOnShow() {
    const TPlanSnapshot snapshot = host_.Snapshot();
    // Without a plan on show, nothing is pinned and nothing is reported.
    if (snapshot.HasPlan) {
        TPlanFile plan = PlanFileOf(snapshot, std::string());
        if (host_.StagesOnShow) {
            // The stages on show replace whatever PlanFileOf put in the plan, but only when the
            // host offers them.
            plan.Stages = host_.StagesOnShow();
        }
        Pin(plan);
    }
}

void TCompareWindow::PinPlanFile(const QString& path) {
    try {
        // A plan the host cannot read arrives as an exception and is reported under the file's
        // shown name; problems found by Pin are reported by Pin.
        Pin(host_.ReadPlan(path), QString::fromStdString(ShownPath(QFileInfo(path).fileName().toStdString())), path);
    } catch (const std::exception& error) {
        host_.Report(QStringLiteral("Cannot pin %1: %2")
                         .arg(QString::fromStdString(ShownPath(QFileInfo(path).fileName().toStdString())),
                              QString::fromUtf8(error.what())));
    }
}

void TCompareWindow::SaveCurves(bool svg) {
    const QString suffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save curves"),
                                                StartingPath(QStringLiteral("curves.") + suffix),
                                                QStringLiteral("%1 files (*.%2)").arg(suffix.toUpper(), suffix));
    if (path.isEmpty()) {
        return;
    }
    // Like the CSV export, the format's suffix is added only when the name has none.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + suffix;
    }
    // Curves() builds the view when needed, so curves can be saved even if their tab was never
    // opened.
    const QByteArray bytes = svg ? Curves()->SvgBytes() : Curves()->PngBytes();
    // The result is not needed here: WriteUserFile has already reported any fault.
    WriteUserFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  QStringLiteral("save"));
}

}  // namespace expcalc
