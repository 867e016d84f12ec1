#include "form/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "controls/chart_view.h"
#include "controls/current_edit.h"
#include "data/display_text.h"
#include "data/game_data_loader.h"
#include "data/integer_text.h"
#include "form/plan_view.h"
#include "rules/plan_resolve.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

constexpr int kLevelRole = Qt::UserRole;  // the level a chart row carries

// Bulk update of the chart: drawing is suspended and comes back in every case.
class TUpdatesSuspended {
public:
    explicit TUpdatesSuspended(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
    ~TUpdatesSuspended() { widget_->setUpdatesEnabled(true); }
    TUpdatesSuspended(const TUpdatesSuspended&) = delete;
    TUpdatesSuspended& operator=(const TUpdatesSuspended&) = delete;

private:
    QWidget* widget_;
};

// Chart rows made but not yet in the list; deleted if they never get there.
class TPendingRows {
public:
    QTreeWidgetItem* Add(const QStringList& texts, std::int32_t level) {
        auto item = std::make_unique<TChartRowItem>(texts);
        item->setData(0, kLevelRole, level);
        rows_.push_back(std::move(item));
        return rows_.back().get();
    }

    void MoveInto(QTreeWidget& list) {
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(rows_.size()));
        for (const auto& row : rows_) {
            items.append(row.get());
        }
        list.addTopLevelItems(items);
        for (auto& row : rows_) {
            static_cast<void>(row.release());  // owned by the list now
        }
        rows_.clear();
    }

private:
    std::vector<std::unique_ptr<TChartRowItem>> rows_;
};

// A data folder's fault as the loader worded it, with what the user can do
// about it.
class TDataFileFault : public std::runtime_error {
public:
    explicit TDataFileFault(const TDataFolder& data) : std::runtime_error(data.Fault) {
        std::error_code ignored;
        if (!data.NotFound.empty() && !std::filesystem::is_directory(data.NotFound.parent_path(), ignored)) {
            // Gone since it was chosen or started in: starting there again
            // is no advice.
            advice_ = QStringLiteral(
                          "The folder %1 no longer exists. Choose a data folder with Data > Open Data "
                          "Folder\u2026")
                          .arg(QString::fromStdString(ShownPath(data.NotFound.parent_path().string())));
        } else if (!data.NotFound.empty()) {
            advice_ = QStringLiteral(
                          "Looked for %1. Start expcalc in the folder that holds %2 and %3, "
                          "or choose one with Data > Open Data Folder\u2026")
                          .arg(QString::fromStdString(ShownPath(data.NotFound.string())), QLatin1String(kRaceFileName),
                               QLatin1String(kClassFileName));
        }
    }
    const QString& Advice() const noexcept { return advice_; }

private:
    QString advice_;
};

// The character a key press types, as the attribute edits see it; none for
// keys that type nothing (arrows, Delete, Home, F-keys) and for Tab, which
// moves the focus. Ctrl with a letter types its control character (Ctrl+C
// is 3), so those shortcuts are filtered like any other character.
std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) {
        return std::nullopt;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    }
    if (event.text().isEmpty()) {
        return std::nullopt;
    }
    return event.text().front();
}

// A figure is written only when its text changes: assistive tools announce
// every change of a text, and a value's step changes a few figures of many.
void ShowFigure(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

}  // namespace

// --- The plan view --------------------------------------------------------------

class TFormPlanView final : public TPlanView {
public:
    // A child of the window, so that the window's commands are found among
    // its children.
    explicit TFormPlanView(TTExpCalcForm& form) : TPlanView(&form), form_(form) {}

    TPlanSnapshot Snapshot() const override { return form_.published_; }

    void AddChartAction(QAction* action) override { form_.PopupMenu1->addAction(action); }

    void AddPlanAction(QAction* action) override {
        action->setShortcutContext(Qt::WindowShortcut);
        form_.addAction(action);
        form_.pageMenu_->addAction(action);
        form_.planActions_.push_back(action);
    }

    const std::vector<TRaceData>& Races() const override { return form_.Races; }
    const std::vector<TClassData>& Classes() const override { return form_.Classes; }

    void Apply(const TPlanSelection& selection) override { form_.ApplySelection(selection); }

    TDataLoad ShowData(TDataFolder data) override { return form_.ShowData(std::move(data)); }

    void AddShortcutAction(QAction* action) override { form_.planActions_.push_back(action); }

    void SetAttributeHint(std::size_t row, const QString& text) override {
        if (row < kAttributeRows && form_.hints_[row] != text) {
            form_.hints_[row] = text;
            form_.ShowAttributeToolTip(row);
        }
    }

private:
    TTExpCalcForm& form_;
};

TTExpCalcForm::TTExpCalcForm(TDataFolder data, TErrorReporter reportError, QWidget* parent)
    : QWidget(parent),
      startData_(std::move(data)),
      reportError_(std::move(reportError)),
      planView_(new TFormPlanView(*this)) {
    CreateControls();
    ConnectHandlers();
    Guarded([this] { FormCreate(this); });
}

TTExpCalcForm::~TTExpCalcForm() = default;

TPlanView& TTExpCalcForm::PlanView() const {
    return *planView_;
}

template <class Work>
void TTExpCalcForm::Reporting(Work&& work) noexcept {
    try {
        work();
    } catch (const TDataFileFault& fault) {
        ReportError(QString::fromUtf8(fault.what()), fault.Advice());
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

template <class Handler>
void TTExpCalcForm::Guarded(Handler&& handler) noexcept {
    ++handlerDepth_;
    Reporting(handler);
    if (handlerDepth_ == 1) {
        // Still inside the action, so that the handlers the chart's rebuild
        // raises ask for their work rather than finish the action early.
        Reporting([this] { FinishAction(); });
    }
    --handlerDepth_;
    if (handlerDepth_ == 0) {
        PublishIfChanged();
    }
}

void TTExpCalcForm::FinishAction() {
    BuildPendingChart();
    for (const auto& [flag, write] : {std::pair{&pending_.LevelFigures, &TTExpCalcForm::WriteLevelFigures},
                                      std::pair{&pending_.CPFigures, &TTExpCalcForm::WriteCPFigures},
                                      std::pair{&pending_.Info, &TTExpCalcForm::WriteInfoFigures}}) {
        if (*flag) {
            *flag = false;
            (this->*write)();
        }
    }
}

void TTExpCalcForm::Request(bool& pending, void (TTExpCalcForm::*write)()) {
    if (handlerDepth_ == 0) {
        (this->*write)();
    } else {
        pending = true;
    }
}

void TTExpCalcForm::BuildPendingChart() {
    if (pending_.Chart) {
        pending_.Chart = false;
        FillExpList(pending_.ChartAdjust);
    }
}

void TTExpCalcForm::ReportError(const QString& text, const QString& advice) noexcept {
    try {
        if (reportError_) {
            QString message = ErrorMessageText(text);
            if (!advice.isEmpty()) {
                message += QLatin1Char('\n') + advice;
            }
            reportError_(message);
        }
    } catch (...) {
        // Showing the fault failed too; the window goes on regardless.
    }
}

void TTExpCalcForm::PublishIfChanged() noexcept {
    try {
        TPlanSnapshot now = PlanSnapshot(CurrentPlan());
        if (now.HasPlan) {
            now.RaceIndex = ComboBox1->currentIndex();
            now.ClassIndex = ComboBox2->currentIndex();
        }
        if (now == published_) {
            return;
        }
        published_ = std::move(now);
        emit planView_->planChanged();
    } catch (...) {
        // A listener's fault must not reach the event loop either.
    }
}

void TTExpCalcForm::ConnectHandlers() {
    connect(ComboBox1, &QComboBox::activated, this, [this] { Guarded([this] { ComboBox1Select(ComboBox1); }); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { Guarded([this] { ComboBox2Select(ComboBox2); }); });

    // Selecting a row from code raises this at once, inside the build.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                const auto raise = [this](const QItemSelection& rows, bool isSelected) {
                    for (const QItemSelectionRange& range : rows) {
                        for (int row = range.top(); row <= range.bottom(); ++row) {
                            QTreeWidgetItem* item = ListView1->topLevelItem(row);
                            if (item != nullptr) {
                                Guarded([&] { ListView1SelectItem(ListView1, item, isSelected); });
                            }
                        }
                    }
                };
                // One selection change is one action, however many rows it names.
                Guarded([&] {
                    raise(deselected, false);
                    raise(selected, true);
                });
            });
    ListView1->installEventFilter(this);
    connect(ListView1, &QWidget::customContextMenuRequested, this, &TTExpCalcForm::ShowChartMenu);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { Guarded([this] { PopupMenu1Popup(PopupMenu1); }); });
    connect(Copy1, &QAction::triggered, this, [this] { Guarded([this] { Copy1Click(Copy1); }); });

    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        QLineEdit* current = FigureEdit(AttributeEdits(row).Current);
        current->installEventFilter(this);
        connect(current, &QLineEdit::textChanged, this, [this, current] { Guarded([&] { Edit3Change(current); }); });
        UpDown[row]->SetOnChangingEx(
            [this](TUpDown* sender, bool& allow, std::int16_t newValue, TUpDownDirection direction) {
                Guarded([&] { UpDown1ChangingEx(sender, allow, newValue, direction); });
            });
        // A step the user makes is one action, its nested handlers included.
        UpDown[row]->SetActionScope([this](const std::function<void()>& step) { Guarded(step); });
    }

    for (QWidget* page : {TabSheet1, TabSheet2}) {
        connect(page, &QWidget::customContextMenuRequested, this, [this, page](const QPoint& pos) {
            if (!pageMenu_->isEmpty()) {
                pageMenu_->popup(page->mapToGlobal(pos));
            }
        });
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
    connect(planView_, &TPlanView::planChanged, this, &TTExpCalcForm::ShowPlanProblems);
}

// --- Start-up and data --------------------------------------------------------

void TTExpCalcForm::FormCreate(QObject*) {
    // The shared handlers find their row only through these links, so they
    // come before anything else.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        editLinks_[row] = {static_cast<TCurrentEdit*>(FigureEdit(AttributeEdits(row).Current)), UpDown[row]};
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        upDownLinks_[row] = {UpDown[row], FigureEdit(AttributeEdits(row).Used)};
    }
    LoadGameData();
    const TRaceData* race = SelectedRace();
    const TClassData* cls = SelectedClass();
    if (race != nullptr && cls != nullptr) {
        BuildExpList(ChartAdjust(*race, *cls));
    }
    UpdateInfo();
}

namespace {

// Hands what a table holds to the window's array and list; the list is
// left without a selection.
template <class Record>
void TakeTable(TDataTable<Record>& table, std::vector<Record>& records, QComboBox* list) {
    list->clear();
    records = std::move(table.records);
    for (const std::string& name : table.names) {
        list->addItem(QString::fromStdString(DisplayName(name)));
    }
    list->setCurrentIndex(-1);
}

}  // namespace

void TTExpCalcForm::LoadGameData() {
    // The data the window was handed; a faulty file's table holds what was
    // read before the fault, and a faulty race file leaves the class list
    // empty.
    TDataFolder data = std::move(startData_);
    startData_ = {};
    TakeTable(data.Races, Races, ComboBox1);
    TakeTable(data.Classes, Classes, ComboBox2);
    if (!data.Loaded()) {
        throw TDataFileFault(data);
    }

    // Selecting from code raises no select event; the handlers run here.
    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
    }
    if (ComboBox2->count() > 0) {
        ComboBox2->setCurrentIndex(0);
    }
    ComboBox1Select(ComboBox1);
    ComboBox2Select(ComboBox2);
}

TDataLoad TTExpCalcForm::ShowData(TDataFolder data) {
    TDataLoad result;
    Guarded([&] {
        if (!data.Loaded()) {
            throw TDataFileFault(data);
        }
        result.Missing = ShowNewData(std::move(data.Races), std::move(data.Classes));
        result.Loaded = true;
    });
    return result;
}

QStringList TTExpCalcForm::ShowNewData(TRaceTable races, TClassTable classes) {
    const TPlanSnapshot before = PlanSnapshot(CurrentPlan());
    TakeTable(races, Races, ComboBox1);
    TakeTable(classes, Classes, ComboBox2);

    QStringList missing;
    TPlanSelection selection = StartSelection();
    if (before.HasPlan) {
        const int race = IndexOfName(Races, before.RaceName);
        const int cls = IndexOfName(Classes, before.ClassName);
        if (race < 0) {
            missing << QStringLiteral("race \"%1\"").arg(QString::fromStdString(QuotedText(before.RaceName)));
        }
        if (cls < 0) {
            missing << QStringLiteral("class \"%1\"").arg(QString::fromStdString(QuotedText(before.ClassName)));
        }
        if (missing.isEmpty()) {
            selection = SelectionOf(before);
            selection.Race = race;
            selection.Class = cls;
        }
    }
    // As at start-up, then the plan through the handlers of a user's choices.
    if (!Races.empty() && !Classes.empty()) {
        ComboBox1->setCurrentIndex(selection.Race);
        ComboBox2->setCurrentIndex(selection.Class);
    }
    ComboBox1Select(ComboBox1);
    ComboBox2Select(ComboBox2);
    ApplySelection(selection);
    return missing;
}

TPlanSelection TTExpCalcForm::StartSelection() const {
    TPlanSelection selection{0, 0, 1, {}};
    if (!Races.empty()) {
        selection.Attributes = StartingValues(Races.front());
    }
    return selection;
}

const TRaceData* TTExpCalcForm::SelectedRace() const {
    const int index = ComboBox1->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < Races.size() ? &Races[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

const TClassData* TTExpCalcForm::SelectedClass() const {
    const int index = ComboBox2->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < Classes.size() ? &Classes[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

TCharacterPlan TTExpCalcForm::CurrentPlan() const {
    TCharacterPlan plan{SelectedRace(), SelectedClass(), CurrentLevel, {}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        plan.Attributes[row] = {entered_[row], UpDown[row]->Position()};
    }
    return plan;
}

// --- Race and class -------------------------------------------------------------
// Without a race or a class (an empty or faulty data file, already reported)
// the steps that need one are left out and the window stays idle.

void TTExpCalcForm::ComboBox1Select(QObject*) {
    const TRaceData* race = SelectedRace();
    if (race == nullptr) {
        return;
    }
    Label3->setText(PercentText(race->Chart));
    const TClassData* cls = SelectedClass();
    if (cls != nullptr) {
        Label18->setText(PercentText(TotalPercent(*race, *cls)));
    }
    // The ranges of the race on show until now, which tell the values the
    // user never moved; none before the first race.
    std::optional<std::array<TAttributeRange, kAttributeRows>> previous;
    if (rangesFromRace_) {
        previous.emplace();
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            (*previous)[row] = {UpDown[row]->Min(), UpDown[row]->Max()};
        }
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeRowInfo& info = kAttributeRowInfo[row];
        ShowFigure(FigureEdit(AttributeEdits(row).Base), FigureText(race->*info.Base));
        ShowFigure(FigureEdit(AttributeEdits(row).Max), FigureText(race->*info.Max));
        // The range keeps the low 16 bits.
        const TAttributeRange range = AttributeRange(*race, row);
        UpDown[row]->SetMin(range.Min);
        UpDown[row]->SetMax(range.Max);
    }
    ShowFigure(FigureEdit(kBaseTotalEdit), FigureText(BaseTotal(*race)));
    // The rebuild re-selects the current level, which brings "CP's Available",
    // "CP's Remaining" and the Info page up to the new race.
    if (cls != nullptr) {
        BuildExpList(ChartAdjust(*race, *cls));
    }
    rangesFromRace_ = true;
    BringAttributesIntoRange(previous);
    ShowCPFigures();
}

void TTExpCalcForm::BringAttributesIntoRange(
    const std::optional<std::array<TAttributeRange, kAttributeRows>>& previous) {
    // The rule of a race choice (ValuesAfterRaceChoice) over what the
    // controls hold: the new ranges are the arrows', each value as
    // Edit3Change reads it.
    TAttributeRanges ranges;
    TAttributeValues values{};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TUpDown* upDown = UpDown[row];
        ranges[row] = {upDown->Min(), upDown->Max()};
        const std::int16_t position = upDown->Position();
        values[row] = {ParseIntegerText(FigureEdit(AttributeEdits(row).Current)->text().toStdString())
                           .value_or(std::int32_t{position}),
                       position};
    }
    const TAttributeValues moved = ValuesAfterRaceChoice(previous, ranges, values);
    // The result written into the controls; a row the rule left as it was
    // (its range holds no value) is not touched.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const std::int32_t target = moved[row].Value;
        if (moved[row].Value == values[row].Value && moved[row].Position == values[row].Position) {
            continue;
        }
        if (UpDown[row]->Position() != target) {
            // The arrows take it and write it, as after a step.
            UpDown[row]->SetPosition(target);
        } else if (values[row].Value != target) {
            // The arrows hold it already; the edit shows a value beyond.
            FigureEdit(AttributeEdits(row).Current)->setText(GroupedText(target));
        }
    }
}

void TTExpCalcForm::ComboBox2Select(QObject*) {
    const TClassData* cls = SelectedClass();
    if (cls == nullptr) {
        return;
    }
    Label4->setText(PercentText(cls->Chart));
    const TRaceData* race = SelectedRace();
    if (race == nullptr) {
        return;
    }
    Label18->setText(PercentText(TotalPercent(*race, *cls)));
    BuildExpList(ChartAdjust(*race, *cls));
    UpdateInfo();
}

// --- Experience chart -----------------------------------------------------------

void TTExpCalcForm::BuildExpList(std::int32_t ChartAdjust) {
    if (handlerDepth_ == 0) {
        FillExpList(ChartAdjust);
        return;
    }
    pending_.Chart = true;
    pending_.ChartAdjust = ChartAdjust;
}

void TTExpCalcForm::FillExpList(std::int32_t ChartAdjust) {
    QItemSelectionModel* selection = ListView1->selectionModel();
    const auto selectRow = [&](QTreeWidgetItem* item) {
        const QModelIndex index = ListView1->model()->index(ListView1->indexOfTopLevelItem(item), 0);
        selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    {
        const TUpdatesSuspended suspended(ListView1);
        ListView1->clear();

        // Rows go into the list in runs, one model insertion each rather than
        // one per row; a run ends at the current level's row, so that its
        // selection still finds exactly the rows up to it in the list.
        TPendingRows pending;
        QTreeWidgetItem* first = nullptr;
        const std::string separator = GroupSeparator();
        for (const TChartRow& row : ChartRows(ChartAdjust)) {
            auto* item = pending.Add(ChartRowTexts(row, separator), row.Level);
            if (first == nullptr) {
                first = item;
            } else if (row.Level == CurrentLevel) {
                pending.MoveInto(*ListView1);
                selectRow(item);  // runs ListView1SelectItem now, before the next row
            }
        }
        pending.MoveInto(*ListView1);

        if (ListView1->selectedItems().isEmpty()) {
            selectRow(first);
        }
        const QList<QTreeWidgetItem*> selectedRows = ListView1->selectedItems();
        if (!selectedRows.isEmpty()) {
            QTreeWidgetItem* row = selectedRows.front();
            selection->setCurrentIndex(ListView1->model()->index(ListView1->indexOfTopLevelItem(row), 0),
                                       QItemSelectionModel::NoUpdate);
            ListView1->scrollToItem(row);
        }
    }
}

void TTExpCalcForm::SetLevel(std::int32_t Level) {
    const TRaceData* race = SelectedRace();
    if (race == nullptr) {
        return;
    }
    CurrentLevel = Level;
    ShowLevelFigures();
}

void TTExpCalcForm::ShowLevelFigures() {
    Request(pending_.LevelFigures, &TTExpCalcForm::WriteLevelFigures);
}

void TTExpCalcForm::WriteLevelFigures() {
    const TRaceData* race = SelectedRace();
    if (race == nullptr) {
        return;
    }
    ShowFigure(FigureEdit(kCPAvailableEdit), FigureText(CPAvailableAt(*race, CurrentLevel)));
    ShowFigure(FigureEdit(kCPRemainingEdit),
               FigureText(CPFigures(*race, CurrentLevel, CurrentPlan().Attributes).Remaining));
}

void TTExpCalcForm::ListView1SelectItem(QObject*, QTreeWidgetItem* Item, bool Selected) {
    const TRaceData* race = SelectedRace();
    if (!Selected || Item == nullptr || race == nullptr) {
        return;
    }
    // "CP's Available" and "CP's Remaining" at the new level.
    SetLevel(Item->data(0, kLevelRole).toInt());
    UpdateInfo();
}

void TTExpCalcForm::ListView1KeyPress(QObject*, QChar&) {
    // Keys keep the list's own handling; moving the selection raises the
    // selection event like a click.
}

void TTExpCalcForm::PopupMenu1Popup(QObject*) {
    Copy1->setEnabled(!ListView1->selectedItems().isEmpty());
}

void TTExpCalcForm::Copy1Click(QObject*) {
    const QList<QTreeWidgetItem*> selectedRows = ListView1->selectedItems();
    if (selectedRows.isEmpty()) {
        return;
    }
    const QTreeWidgetItem* row = selectedRows.front();
    // The texts as shown, separators included.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Lv: %1 Exp: %2 Diff: %3").arg(row->text(0), row->text(1), row->text(2)));
}

void TTExpCalcForm::ShowChartMenu(const QPoint& viewportPos) {
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(viewportPos));
}

// --- Info page --------------------------------------------------------------------

void TTExpCalcForm::UpdateInfo() {
    Request(pending_.Info, &TTExpCalcForm::WriteInfoFigures);
}

void TTExpCalcForm::WriteInfoFigures() {
    const TClassData* cls = SelectedClass();
    const TRaceData* race = SelectedRace();
    // Not built yet: the page writes its figures when it is first shown.
    if (cls == nullptr || race == nullptr || FigureEdit(kHPLowEdit) == nullptr) {
        return;
    }
    // Attribute values come from the up-downs' positions, not from the edits.
    const TInfoFigures info = InfoFigures(*race, *cls, CurrentLevel, CurrentPlan().Attributes);
    ShowFigure(FigureEdit(kHPLowEdit), FigureText(info.HPLow));
    ShowFigure(FigureEdit(kHPHighEdit), FigureText(info.HPHigh));
    ShowFigure(FigureEdit(kHPAverageEdit), FigureText(info.HPAverage));
    ShowFigure(FigureEdit(kManaKaiEdit), FigureText(info.ManaKai));
    ShowFigure(FigureEdit(kManaRegenEdit), FigureText(info.ManaRegen));
    ShowFigure(FigureEdit(kEncumbranceTotalEdit), FigureText(info.Encumbrance.Total));
    ShowFigure(FigureEdit(kEncumbranceLightEdit), FigureText(info.Encumbrance.Light));
    ShowFigure(FigureEdit(kEncumbranceMediumEdit), FigureText(info.Encumbrance.Medium));
    ShowFigure(FigureEdit(kEncumbranceHeavyEdit), FigureText(info.Encumbrance.Heavy));
}

// --- Attribute editor ---------------------------------------------------------

namespace {

// The row whose link starts at `control`, or -1.
template <class Links>
int RowOf(const Links& links, const QObject* control) {
    const auto found = std::find_if(links.begin(), links.end(), [control](const auto& link) {
        return static_cast<const QObject*>(link.first) == control;
    });
    return found == links.end() ? -1 : static_cast<int>(found - links.begin());
}

}  // namespace

int TTExpCalcForm::RowOfCurrentEdit(const QObject* currentEdit) const {
    return RowOf(editLinks_, currentEdit);
}

int TTExpCalcForm::RowOfUpDown(const QObject* upDown) const {
    return RowOf(upDownLinks_, upDown);
}

void TTExpCalcForm::Edit3KeyPress(QObject*, QChar& Key) {
    // Digits and backspace only; Key becomes none to discard the character.
    if (Key != QChar(8) && (Key < QLatin1Char('0') || Key > QLatin1Char('9'))) {
        Key = QChar();
    }
}

void TTExpCalcForm::Edit3Change(QObject* Sender) {
    const auto* edit = qobject_cast<const QLineEdit*>(Sender);
    const int row = RowOfCurrentEdit(Sender);
    if (edit == nullptr || row < 0) {
        return;
    }
    TUpDown* upDown = editLinks_[static_cast<std::size_t>(row)].second;
    // Text that is no integer (the empty text too) stands for the up-down's value.
    const std::optional<std::int32_t> typed = ParseIntegerText(edit->text().toStdString());
    const std::int32_t value = typed.value_or(upDown->Position());
    // The up-down takes the value only inside its range (asking
    // UpDown1ChangingEx first); the value is costed either way.
    upDown->SetPosition(value);
    UpdateCPUsed(upDown, value);
}

void TTExpCalcForm::UpDown1ChangingEx(QObject* Sender, bool& AllowChange, std::int16_t NewValue, TUpDownDirection) {
    AllowChange = false;
    auto* upDown = qobject_cast<TUpDown*>(Sender);
    if (upDown != nullptr && upDown->Min() <= NewValue && NewValue <= upDown->Max()) {
        AllowChange = true;
        UpdateCPUsed(upDown, NewValue);
    }
}

void TTExpCalcForm::UpdateCPUsed(TUpDown* Sender, std::int32_t value) {
    const int row = RowOfUpDown(Sender);
    if (SelectedRace() == nullptr || row < 0) {
        return;
    }
    entered_[static_cast<std::size_t>(row)] = value;
    ShowCPFigures();
    UpdateInfo();
}

void TTExpCalcForm::ShowCPFigures() {
    Request(pending_.CPFigures, &TTExpCalcForm::WriteCPFigures);
}

void TTExpCalcForm::WriteCPFigures() {
    const TRaceData* race = SelectedRace();
    if (race == nullptr) {
        return;
    }
    // Every row is costed from the base of the race selected now.
    const TCPFigures figures = CPFigures(*race, CurrentLevel, CurrentPlan().Attributes);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        ShowFigure(upDownLinks_[row].second, FigureText(figures.Used[row]));
    }
    ShowFigure(FigureEdit(kUsedTotalEdit), FigureText(figures.UsedTotal));
    ShowFigure(FigureEdit(kLevelRequiredEdit), FigureText(figures.LevelRequired));
    // Without a class there is no chart and no current level, so "CP's
    // Available" was never reckoned; "CP's Remaining" shows what it shows
    // rather than a figure of its own.
    ShowFigure(FigureEdit(kCPRemainingEdit),
               SelectedClass() != nullptr ? FigureText(figures.Remaining) : FigureEdit(kCPAvailableEdit)->text());
    // Each value tells what it costs and what is left, so that a screen
    // reader says so without the user leaving the value.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        if (auto* current = qobject_cast<TFittedEdit*>(FigureEdit(AttributeEdits(row).Current))) {
            current->SetSummary(QStringLiteral("Used %1, Level Required %2, CP's Remaining %3")
                                    .arg(upDownLinks_[row].second->text(), FigureEdit(kLevelRequiredEdit)->text(),
                                         FigureEdit(kCPRemainingEdit)->text()));
            ShowAttributeToolTip(row);
        }
    }
}

// --- Plans put on show ------------------------------------------------------------

void TTExpCalcForm::ApplySelection(const TPlanSelection& selection) {
    Guarded([&] {
        const auto inList = [](int index, std::size_t size) {
            return index >= 0 && static_cast<std::size_t>(index) < size;
        };
        if (!inList(selection.Race, Races.size()) || !inList(selection.Class, Classes.size())) {
            return;
        }
        if (ComboBox1->currentIndex() != selection.Race) {
            ComboBox1->setCurrentIndex(selection.Race);
            ComboBox1Select(ComboBox1);
        }
        if (ComboBox2->currentIndex() != selection.Class) {
            ComboBox2->setCurrentIndex(selection.Class);
            ComboBox2Select(ComboBox2);
        }
        SelectLevel(selection.Level);
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            QLineEdit* current = FigureEdit(AttributeEdits(row).Current);
            // As typed: the edit's change handler costs the value and moves
            // the arrows when the range takes it. Plain decimal, as a user
            // types it: the edit reads no group separator, so "4,464" would
            // stand for the arrows' position instead.
            const auto enter = [this, current](std::int32_t value) {
                const QString text = QString::number(value);
                if (current->text() == text) {
                    Edit3Change(current);
                } else {
                    current->setText(text);
                }
            };
            const TAttributeValue& wanted = selection.Attributes[row];
            // The arrows' position first; a value beyond the range after it,
            // which leaves the arrows where they are.
            if (UpDown[row]->Position() != wanted.Position) {
                if (UpDown[row]->Min() > UpDown[row]->Max()) {
                    // A range with no value refuses every position; the
                    // arrows go back to where they stood, which the Info
                    // page goes on from.
                    UpDown[row]->RestorePosition(wanted.Position);
                } else {
                    // As a step: the arrows write their position as they
                    // always do, and the edit's change handler costs it.
                    UpDown[row]->SetPosition(wanted.Position);
                }
            }
            if (entered_[row] != wanted.Value || UpDown[row]->Position() != wanted.Position) {
                enter(wanted.Value);
            }
        }
    });
}

void TTExpCalcForm::SelectLevel(std::int32_t level) {
    BuildPendingChart();  // the rows of the race and class on show
    QTreeWidgetItem* item = ListView1->topLevelItem(level - 1);
    if (item == nullptr || item->isSelected()) {
        return;
    }
    const QModelIndex index = ListView1->model()->index(level - 1, 0);
    ListView1->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollToItem(item);
}

// --- Keys -----------------------------------------------------------------------

bool TTExpCalcForm::IsPlanShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    // The keys that copy, paste, cut and undo do nothing in these edits.
    for (const auto standard : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo}) {
        if (key.matches(standard)) {
            return false;
        }
    }
    for (const QAction* action : planActions_) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            return true;
        }
    }
    return false;
}

bool TTExpCalcForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabSheet2 && event->type() == QEvent::Show) {
        TabSheet2->removeEventFilter(this);
        Guarded([this] { BuildInfoPage(); });
        return false;
    }
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!isKey) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);

    if (RowOfCurrentEdit(watched) >= 0) {
        // The window's own commands pass unclaimed, neither by the character
        // filter nor by the edit itself, so their shortcuts work here too;
        // the edit's text stays as it was.
        if (event->type() == QEvent::ShortcutOverride && IsPlanShortcut(*key)) {
            return true;
        }
        const std::optional<QChar> typed = TypedCharacter(*key);
        // Only Ctrl combinations could be taken as shortcuts before they type.
        if (!typed || (event->type() == QEvent::ShortcutOverride && !key->modifiers().testFlag(Qt::ControlModifier))) {
            return false;
        }
        QChar character = *typed;
        Guarded([&] { Edit3KeyPress(watched, character); });
        if (!character.isNull()) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim Ctrl+C, Ctrl+V and the like for the edit, where the key
            // press is then discarded, so they trigger nothing anywhere.
            event->accept();
        }
        return true;
    }

    if (watched == ListView1) {
        if (key->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress) {
                Guarded([this] { Copy1Click(Copy1); });
            } else {
                event->accept();
            }
            return true;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const bool menuKey =
            key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            const QTreeWidgetItem* current = ListView1->currentItem();
            const QRect rect = current != nullptr ? ListView1->visualItemRect(current) : QRect();
            ShowChartMenu(rect.isValid() ? rect.center() : QPoint(0, 0));
            return true;
        }
        if (!key->text().isEmpty()) {
            QChar character = key->text().front();
            Guarded([&] { ListView1KeyPress(ListView1, character); });
            return character.isNull();
        }
    }
    return false;
}

void TTExpCalcForm::Button1Click(QObject*) {
    // The window the form stands in, menus and all.
    window()->close();
}

}  // namespace expcalc
