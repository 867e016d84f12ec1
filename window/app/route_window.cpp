/*
 * Shows the plan's levelling route as a table of stages and as a tab of figures by level. Each
 * button press, cell edit or change of current row builds a new route and hands it to the history
 * through ApplyRoute, under a name such as "Add stage at level 20". Every command copies
 * history_.Route(), changes the copy and applies it. The history's routeChanged and the view's
 * planChanged then come back through Refresh, which rebuilds the model, the curves, the current
 * row and the buttons. Refresh works only while the window is shown, and refreshing_ stops its own
 * moves of the current row from coming back as selection steps.
 */
#include "app/route_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/file_dialogs.h"
#include "app/route_curves.h"
#include "app/route_table_model.h"
#include "data/safe_file_write.h"
#include "form/plan_view.h"

namespace expcalc {

namespace {

// How far above the selected stage a new stage is offered.
constexpr std::int32_t kAddLevelStep = 10;
// Room for every column of the stages beside the calculator.
const QSize kFirstSize(1100, 360);

// "HEA, STR, INT" as rows; false when a name is no attribute.
bool RowsOfText(const QString& text, std::vector<std::size_t>& rows) {
    // rows is cleared first, so a failed parse leaves the rows read before the bad name; callers
    // use them only on true. Empty parts are skipped, so an empty text gives no rows and still
    // returns true, and a name given twice is kept twice.
    rows.clear();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each name is trimmed, so " STR " is looked up as "STR"; a negative row means the name is
        // no attribute and ends the parse with false.
        const int row = AttributeRowOfKey(part.trimmed().toStdString());
        if (row < 0) {
            return false;
        }
        rows.push_back(static_cast<std::size_t>(row));
    }
    return true;
}

}  // namespace

TRouteWindow::TRouteWindow(TPlanView& view, TPlanHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(view),
      history_(history),
      model_(new TRouteTableModel(this)),
      table_(new QTableView(this)),
      addLevel_(new QSpinBox(this)),
      add_(new QPushButton(QStringLiteral("&Add stage"), this)),
      remove_(new QPushButton(QStringLiteral("&Remove stage"), this)),
      fill_(new QPushButton(QStringLiteral("&Fill route\u2026"), this)),
      note_(new QLabel(this)),
      curves_(new TRouteCurves(this)) {
    setObjectName(QStringLiteral("RouteWindow"));
    setWindowTitle(QStringLiteral("Levelling Route"));
    table_->setObjectName(QStringLiteral("RouteTable"));
    table_->setAccessibleName(QStringLiteral("Stages of the route"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows and one at a time: the current row is the single selected stage whose plan is on
    // show.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setStretchLastSection(true);
    addLevel_->setObjectName(QStringLiteral("AddStageLevel"));
    // The range is the same 1..kLastLevel bound that AddStage checks.
    addLevel_->setRange(1, kLastLevel);
    addLevel_->setPrefix(QStringLiteral("at level "));
    addLevel_->setAccessibleName(QStringLiteral("Level of the new stage"));
    add_->setObjectName(QStringLiteral("AddStage"));
    add_->setToolTip(QStringLiteral("A stage with the values on show, at the level chosen beside"));
    remove_->setObjectName(QStringLiteral("RemoveStage"));
    fill_->setObjectName(QStringLiteral("FillRoute"));
    fill_->setToolTip(QStringLiteral("Stages from the race's starting values toward the values on show"));
    note_->setObjectName(QStringLiteral("RouteNote"));
    note_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(addLevel_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    buttons->addWidget(fill_);
    auto* stagesPage = new QWidget(this);
    auto* stagesLayout = new QVBoxLayout(stagesPage);
    stagesLayout->addLayout(buttons);
    stagesLayout->addWidget(table_, 1);
    stagesLayout->addWidget(note_);

    auto* curvesPage = new QWidget(this);
    auto* savePng = new QPushButton(QStringLiteral("Save as &PNG\u2026"), curvesPage);
    savePng->setObjectName(QStringLiteral("SaveRouteCurvesPng"));
    auto* saveSvg = new QPushButton(QStringLiteral("Save as &SVG\u2026"), curvesPage);
    saveSvg->setObjectName(QStringLiteral("SaveRouteCurvesSvg"));
    auto* saveButtons = new QHBoxLayout;
    saveButtons->addStretch();
    saveButtons->addWidget(savePng);
    saveButtons->addWidget(saveSvg);
    auto* curvesLayout = new QVBoxLayout(curvesPage);
    curvesLayout->addWidget(curves_, 1);
    curvesLayout->addLayout(saveButtons);
    connect(savePng, &QPushButton::clicked, this, [this] { ChooseCurvesFile(QStringLiteral("png")); });
    connect(saveSvg, &QPushButton::clicked, this, [this] { ChooseCurvesFile(QStringLiteral("svg")); });

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("RoutePages"));
    pages->addTab(stagesPage, QStringLiteral("S&tages"));
    pages->addTab(curvesPage, QStringLiteral("Figures by &level"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(kFirstSize);

    connect(add_, &QPushButton::clicked, this, [this] { AddStage(addLevel_->value()); });
    // Add is disabled while the chosen level already has a stage, checked against the route in the
    // history at each change.
    connect(addLevel_, &QSpinBox::valueChanged, this, [this](int level) {
        const TRoute& stages = history_.Route().Stages;
        add_->setEnabled(std::none_of(stages.begin(), stages.end(),
                                      [level](const TRouteStage& stage) { return stage.Level == level; }));
    });
    // Remove acts on the table's current row; with no current index it does nothing.
    connect(remove_, &QPushButton::clicked, this, [this] {
        const QModelIndex current = table_->currentIndex();
        if (current.isValid()) {
            RemoveStage(static_cast<std::size_t>(current.row()));
        }
    });
    connect(fill_, &QPushButton::clicked, this, [this] { ChooseFill(); });
    // A cell edit arrives as the whole edited stage with its row and becomes one Edit stage undo
    // step.
    connect(model_, &TRouteTableModel::stageChanged, this,
            [this](int row, const TRouteStage& stage) { EditStage(static_cast<std::size_t>(row), stage); });
    // Refresh moves the current row itself while refreshing_ is set; without this check those
    // moves would be applied as Select stage steps of their own.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!refreshing_ && current.isValid()) {
                    SelectStage(static_cast<std::size_t>(current.row()));
                }
            });
    connect(&history_, &TPlanHistory::routeChanged, this, &TRouteWindow::Refresh);
    // The race or the class changes the figures of every stage.
    connect(&view_, &TPlanView::planChanged, this, &TRouteWindow::Refresh);
    // While the window is still hidden this returns at once, and showEvent does the first full
    // refresh.
    Refresh();
}

QString TRouteWindow::AtLevel(const QString& what, std::int32_t level) {
    // AtLevel("Add stage", 20) gives "Add stage at level 20", the undo step's name.
    return QStringLiteral("%1 at level %2").arg(what).arg(level);
}

void TRouteWindow::AddStage(std::int32_t level) {
    // Works on a copy, so every early return leaves the history untouched.
    TRouteState route = history_.Route();
    // An empty route has no stage to copy values from, and a level that already has a stage is
    // refused.
    if (route.Stages.empty() || level < 1 || level > kLastLevel ||
        std::any_of(route.Stages.begin(), route.Stages.end(),
                    [level](const TRouteStage& stage) { return stage.Level == level; })) {
        return;
    }
    // The new stage takes the selected stage's attributes, the values on show; only its level
    // differs. at throws when Selected lies outside the route.
    const TRouteStage shown = route.Stages.at(route.Selected);
    // The index passed is the size, one past the last stage; the position PlaceStage returns
    // becomes the selection, so the new stage is the one on show.
    route.Selected = PlaceStage(route.Stages, route.Stages.size(), {level, shown.Attributes});
    history_.ApplyRoute(route, AtLevel(QStringLiteral("Add stage"), level));
}

void TRouteWindow::RemoveStage(std::size_t index) {
    TRouteState route = history_.Route();
    // A route has a stage at least: the plan on show.
    if (route.Stages.size() <= 1 || index >= route.Stages.size()) {
        return;
    }
    const std::int32_t level = route.Stages[index].Level;
    route.Stages.erase(route.Stages.begin() + static_cast<std::ptrdiff_t>(index));
    // With stages at levels 1, 10 and 20 and Selected 2: removing index 0 gives 1, still level 20.
    // Removing index 2 leaves two stages, so Selected equals the size and drops to 1, level 10.
    // Removing a selected stage that is not last keeps the index, which then names the next stage.
    if (route.Selected > index || route.Selected == route.Stages.size()) {
        --route.Selected;
    }
    history_.ApplyRoute(route, AtLevel(QStringLiteral("Remove stage"), level));
}

void TRouteWindow::EditStage(std::size_t index, const TRouteStage& stage) {
    TRouteState route = history_.Route();
    // A level outside 1..kLastLevel is dropped without an undo step.
    if (index >= route.Stages.size() || stage.Level < 1 || stage.Level > kLastLevel) {
        return;
    }
    // The selected stage is copied before PlaceStage, since PlaceStage can move stages and an
    // index taken now would not follow it.
    const TRouteStage selected = route.Stages[route.Selected];
    const bool editingSelected = index == route.Selected;
    const std::size_t at = PlaceStage(route.Stages, index, stage);
    if (editingSelected) {
        route.Selected = at;
    } else {
        // The selected stage where it went; the edited one where it took
        // the selected stage's level.
        const auto found = std::find(route.Stages.begin(), route.Stages.end(), selected);
        route.Selected = found != route.Stages.end() ? static_cast<std::size_t>(found - route.Stages.begin()) : at;
    }
    // Named by the new level: moving a stage from 10 to 15 gives "Edit stage at level 15".
    history_.ApplyRoute(route, AtLevel(QStringLiteral("Edit stage"), stage.Level));
}

void TRouteWindow::SelectStage(std::size_t index) {
    TRouteState route = history_.Route();
    // Picking the row already selected, or a row outside the route, makes no undo step.
    if (index >= route.Stages.size() || index == route.Selected) {
        return;
    }
    route.Selected = index;
    // Selecting is an undo step too, so undo brings back the stage shown before.
    history_.ApplyRoute(route, AtLevel(QStringLiteral("Select stage"), route.Stages[index].Level));
}

void TRouteWindow::FillRoute(TFillOrder order, const std::vector<std::size_t>& rows) {
    // Without a plan on show there is no race and no values to fill toward, and nothing changes.
    const TPlanSnapshot snapshot = view_.Snapshot();
    if (!snapshot.HasPlan) {
        return;
    }
    const TRaceData& race = view_.Races().at(static_cast<std::size_t>(snapshot.RaceIndex));
    // Qualified so the free function is called; inside this member an unqualified FillRoute would
    // find the member itself.
    const TRouteFill fill = expcalc::FillRoute(race, SelectionOf(snapshot).Attributes, order, rows);
    // Set before ApplyRoute, so a Refresh started by routeChanged already finds the route equal to
    // filled_ and keeps the unreached list for the note.
    filled_ = fill.Stages;
    unreached_ = fill.Unreached;
    // The fill's last stage becomes the selected one.
    history_.ApplyRoute({fill.Stages, fill.Stages.size() - 1}, QStringLiteral("Fill route"));
    Refresh();
}

bool TRouteWindow::SaveCurves(const QString& path) {
    // Only an "svg" suffix, in any case, picks the drawing: "route.SVG" is SVG, while "route.png",
    // "route.jpg" or no suffix all get PNG bytes.
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = svg ? curves_->SvgBytes() : curves_->PngBytes();
    try {
        // encodeName gives the local 8-bit form of the name; any std::exception from the write
        // ends in the catch below.
        WriteFileSafely(std::filesystem::path(QFile::encodeName(path).toStdString()),
                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    } catch (const std::exception& error) {
        // The fault shows under the table with the file name only. The next Refresh that runs
        // while shown finds this text differs from the fill note and replaces it.
        note_->setText(
            QStringLiteral("Cannot save %1: %2").arg(QFileInfo(path).fileName(), QString::fromUtf8(error.what())));
        return false;
    }
}

void TRouteWindow::ChooseCurvesFile(const QString& suffix) {
    // For "png" this offers "route.png" with the filter "PNG files (*.png);;All files (*)".
    const QString path = ChooseSaveFile(
        this, QStringLiteral("Save figures along the route"), DialogFolder(QString()),
        QStringLiteral("route.") + suffix,
        suffix.toUpper() + QStringLiteral(" files (*.") + suffix + QStringLiteral(");;All files (*)"), suffix);
    // An empty path ends here without saving.
    if (!path.isEmpty()) {
        SaveCurves(path);
    }
}

QString TRouteWindow::FillNote() const {
    // Reads the label itself, so a save fault shown there is returned as well.
    return note_->text();
}

void TRouteWindow::ChooseFill() {
    // The dialog lives on the stack; every widget below has it as parent and goes with it.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FillRouteDialog"));
    dialog.setWindowTitle(QStringLiteral("Fill route"));
    auto* intro =
        new QLabel(QStringLiteral("Stages from the race's starting values at level 1 toward the values on show, "
                                  "buying points with the CP of each level."),
                   &dialog);
    intro->setWordWrap(true);
    auto* cheapest = new QRadioButton(QStringLiteral("&Cheapest point first"), &dialog);
    auto* inOrder = new QRadioButton(QStringLiteral("&In this order:"), &dialog);
    // The text starts filled in, but Cheapest starts checked, so the text only matters after In
    // this order is picked.
    auto* rowsEdit = new QLineEdit(QStringLiteral("HEA, STR, INT"), &dialog);
    rowsEdit->setAccessibleName(QStringLiteral("Order of the attributes"));
    rowsEdit->setToolTip(QStringLiteral("Short names separated by commas; the others follow in row order"));
    cheapest->setChecked(true);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK stays enabled for Cheapest, and for In this order only while every name in the text is an
    // attribute.
    const auto check = [&] {
        std::vector<std::size_t> rows;
        box->button(QDialogButtonBox::Ok)->setEnabled(cheapest->isChecked() || RowsOfText(rowsEdit->text(), rows));
    };
    // check runs only on these signals; since Cheapest starts checked, OK starts enabled.
    connect(rowsEdit, &QLineEdit::textChanged, &dialog, check);
    connect(cheapest, &QRadioButton::toggled, &dialog, check);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(inOrder);
    orderRow->addWidget(rowsEdit, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(intro);
    layout->addWidget(cheapest);
    layout->addLayout(orderRow);
    layout->addWidget(box);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<std::size_t> rows;
    // The text is parsed again after OK; a parse that fails falls back to Cheapest. An empty text
    // passes with no rows.
    if (cheapest->isChecked() || !RowsOfText(rowsEdit->text(), rows)) {
        FillRoute(TFillOrder::Cheapest);
    } else {
        FillRoute(TFillOrder::InOrder, rows);
    }
}

// With stages at levels 5 and 15 and level 5, the upward scan starts at 15, finds it taken and
// returns 16.
std::int32_t TRouteWindow::FreeLevelNear(std::int32_t level) const {
    const TRoute& stages = history_.Route().Stages;
    const auto taken = [&stages](std::int32_t candidate) {
        return std::any_of(stages.begin(), stages.end(),
                           [candidate](const TRouteStage& stage) { return stage.Level == candidate; });
    };
    // The start is capped at kLastLevel, so a stage near the top starts the scan at the last
    // level.
    for (std::int32_t candidate = std::min(level + kAddLevelStep, kLastLevel); candidate <= kLastLevel; ++candidate) {
        if (!taken(candidate)) {
            return candidate;
        }
    }
    // When nothing from there up to kLastLevel is free, the highest free level is taken, searching
    // downward.
    for (std::int32_t candidate = kLastLevel; candidate >= 1; --candidate) {
        if (!taken(candidate)) {
            return candidate;
        }
    }
    // Reached only when every level from 1 to kLastLevel has a stage; this level is taken, so Add
    // stays disabled.
    return level;
}

void TRouteWindow::showEvent(QShowEvent* event) {
    // Refresh skips all work while hidden, so it runs again once the window is being shown.
    QWidget::showEvent(event);
    Refresh();
}

void TRouteWindow::Refresh() {
    // A hidden window catches up when it is shown.
    if (!isVisible()) {
        return;
    }
    // Race and class come from the plan snapshot; without a plan both stay null and the curves get
    // no figures.
    const TPlanSnapshot snapshot = view_.Snapshot();
    const TRouteState& route = history_.Route();
    const TRaceData* race = nullptr;
    const TClassData* cls = nullptr;
    if (snapshot.HasPlan) {
        race = &view_.Races().at(static_cast<std::size_t>(snapshot.RaceIndex));
        cls = &view_.Classes().at(static_cast<std::size_t>(snapshot.ClassIndex));
    }
    // A fill's unreached list lasts only while the route is exactly the one the fill made; any
    // other route drops it and the note empties.
    const bool filled = !filled_.empty() && route.Stages == filled_;
    if (!filled) {
        filled_.clear();
        unreached_.clear();
    }
    // A plan change is announced to the route and to the window: the
    // figures are worked out once.
    if (model_->Shows(race, cls, route.Stages) && model_->rowCount() > 0 &&
        table_->currentIndex().row() == static_cast<int>(route.Selected) &&
        note_->text() == QString::fromStdString(ProblemsLine(unreached_))) {
        return;
    }
    // Held until the end, so row moves caused by Show and setCurrentIndex are not taken for the
    // user's choice.
    refreshing_ = true;
    const int rowsBefore = model_->rowCount();
    model_->Show(race, cls, route.Stages, unreached_);
    std::vector<std::int32_t> levels;
    for (const TRouteStage& stage : route.Stages) {
        levels.push_back(stage.Level);
    }
    // The levels are passed in route order beside the figures.
    curves_->SetFigures(race != nullptr && cls != nullptr ? FiguresAlongRoute(*race, *cls, route.Stages)
                                                          : std::vector<TLevelAlongRoute>{},
                        levels);
    // A Selected outside the route leaves the current row and the offered level as they were.
    if (route.Selected < route.Stages.size()) {
        table_->setCurrentIndex(model_->index(static_cast<int>(route.Selected), TRouteTableModel::kLevelColumn));
        table_->selectRow(static_cast<int>(route.Selected));
        // setValue emits valueChanged only when the value changes, so Add's state is also set
        // directly below.
        addLevel_->setValue(FreeLevelNear(route.Stages[route.Selected].Level));
    }
    // Remove needs at least two stages, the same bound RemoveStage keeps.
    remove_->setEnabled(route.Stages.size() > 1);
    const std::int32_t level = addLevel_->value();
    add_->setEnabled(!route.Stages.empty() &&
                     std::none_of(route.Stages.begin(), route.Stages.end(),
                                  [level](const TRouteStage& stage) { return stage.Level == level; }));
    note_->setText(QString::fromStdString(ProblemsLine(unreached_)));
    // Measuring every cell takes longer than the rest: only when rows come
    // or go.
    if (model_->rowCount() != rowsBefore) {
        table_->resizeColumnsToContents();
    }
    refreshing_ = false;
}

}  // namespace expcalc
