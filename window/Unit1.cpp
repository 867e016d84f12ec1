#include "Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "character_points.h"
#include "derived_stats.h"
#include "display_text.h"
#include "experience.h"
#include "game_data_loader.h"
#include "integer_text.h"
#include "int32_math.h"

namespace expcalc {

namespace {

constexpr std::int32_t kChartLevels = 200;
constexpr int kLevelRole = Qt::UserRole;  // the level a chart row carries

QString PercentText(std::int32_t percent) {
    return QString::number(percent) + QStringLiteral(" %");
}

// Digits grouped with the user's thousands separator.
QString ExpText(std::int64_t amount, const std::string& separator) {
    return QString::fromStdString(FormatExp(amount, separator));
}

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
        auto item = std::make_unique<QTreeWidgetItem>(texts);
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
    std::vector<std::unique_ptr<QTreeWidgetItem>> rows_;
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

}  // namespace

TTExpCalcForm::TTExpCalcForm(TErrorReporter reportError, QWidget* parent)
    : QWidget(parent), reportError_(std::move(reportError)) {
    CreateControls();
    ConnectHandlers();
    Guarded([this] { FormCreate(this); });
}

template <class Handler>
void TTExpCalcForm::Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

void TTExpCalcForm::ReportError(const QString& text) noexcept {
    try {
        if (reportError_) {
            reportError_(ErrorMessageText(text));
        }
    } catch (...) {
        // Showing the fault failed too; the window goes on regardless.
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
                raise(deselected, false);
                raise(selected, true);
            });
    ListView1->installEventFilter(this);
    connect(ListView1, &QWidget::customContextMenuRequested, this, &TTExpCalcForm::ShowChartMenu);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { Guarded([this] { PopupMenu1Popup(PopupMenu1); }); });
    connect(Copy1, &QAction::triggered, this, [this] { Guarded([this] { Copy1Click(Copy1); }); });

    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        QLineEdit* current = Edit[3 + 4 * row];
        current->installEventFilter(this);
        connect(current, &QLineEdit::textChanged, this, [this, current] { Guarded([&] { Edit3Change(current); }); });
        UpDown[row]->SetOnChangingEx(
            [this](TUpDown* sender, bool& allow, std::int16_t newValue, TUpDownDirection direction) {
                Guarded([&] { UpDown1ChangingEx(sender, allow, newValue, direction); });
            });
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
}

// --- Start-up and data --------------------------------------------------------

void TTExpCalcForm::FormCreate(QObject*) {
    // The shared handlers find their row only through these links, so they
    // come before anything else.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        editLinks_[row] = {static_cast<TCurrentEdit*>(Edit[3 + 4 * row]), UpDown[row]};
    }
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        upDownLinks_[row] = {UpDown[row], static_cast<TTagEdit*>(Edit[4 + 4 * row])};
    }
    LoadGameData();
    const TRaceData* race = SelectedRace();
    const TClassData* cls = SelectedClass();
    if (race != nullptr && cls != nullptr) {
        BuildExpList(WrapSub(WrapAdd(race->Chart, cls->Chart), 100));
    }
    UpdateInfo();
}

namespace {

// Reads one data file into a table and hands what it holds to the window's
// array and list, also when the file is faulty: then the fault goes on to
// the caller. The list is left without a selection.
template <class Record, class Reader>
void LoadTable(Reader read, const char* fileName, std::vector<Record>& records, QComboBox* list) {
    DataTable<Record> table;
    const auto take = [&] {
        list->clear();
        records = std::move(table.records);
        for (const std::string& name : table.names) {
            list->addItem(QString::fromStdString(DisplayName(name)));
        }
        list->setCurrentIndex(-1);
    };
    try {
        read(fileName, table);
    } catch (...) {
        take();
        throw;
    }
    take();
}

}  // namespace

void TTExpCalcForm::LoadGameData() {
    // A faulty race file leaves the class file unread.
    LoadTable(LoadRaceFile, kRaceFileName, Races, ComboBox1);
    LoadTable(LoadClassFile, kClassFileName, Classes, ComboBox2);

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

const TRaceData* TTExpCalcForm::SelectedRace() const {
    const int index = ComboBox1->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < Races.size() ? &Races[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

const TClassData* TTExpCalcForm::SelectedClass() const {
    const int index = ComboBox2->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < Classes.size()
               ? &Classes[static_cast<std::size_t>(index)]
               : nullptr;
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
        Label18->setText(PercentText(WrapAdd(race->Chart, cls->Chart)));
    }
    std::int32_t baseTotal = 0;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const std::int32_t base = race->*kAttributeRowInfo[row].Base;
        const std::int32_t max = race->*kAttributeRowInfo[row].Max;
        Edit[1 + 4 * row]->setText(QString::number(base));
        Edit[2 + 4 * row]->setText(QString::number(max));
        // The range keeps the low 16 bits; the position is left where it is.
        UpDown[row]->SetMin(Low16(base));
        UpDown[row]->SetMax(Low16(max));
        baseTotal = WrapAdd(baseTotal, base);
    }
    Edit[25]->setText(QString::number(baseTotal));
    // The rebuild re-selects the current level, which brings "CP's Available",
    // "CP's Remaining" and the Info page up to the new race.
    if (cls != nullptr) {
        BuildExpList(WrapSub(WrapAdd(race->Chart, cls->Chart), 100));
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
    const std::int32_t total = WrapAdd(race->Chart, cls->Chart);
    Label18->setText(PercentText(total));
    BuildExpList(WrapSub(total, 100));
    UpdateInfo();
}

// --- Experience chart -----------------------------------------------------------

void TTExpCalcForm::BuildExpList(std::int32_t ChartAdjust) {
    const std::string separator = QLocale().groupSeparator().toStdString();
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
        auto* first = pending.Add({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}, 1);

        // The amounts carried level to level: the same digits as asking
        // CalcLevelExp for each level afresh, at a hundredth of the work.
        const TExpChart amounts = CalcExpChart(ChartAdjust);
        std::int64_t before = 0;
        for (std::int32_t level = 2; level <= kChartLevels; ++level) {
            const std::int64_t amount = ExpAmount(amounts[static_cast<std::size_t>(level - 1)]);
            auto* item = pending.Add(
                {QString::number(level), ExpText(amount, separator), ExpText(amount - before, separator)}, level);
            if (level == CurrentLevel) {
                pending.MoveInto(*ListView1);
                selectRow(item);  // runs ListView1SelectItem now, before the next row
            }
            before = amount;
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
    CPAvailable = WrapAdd(race->CP, CPForLevel(Level));
    Edit[28]->setText(QString::number(CPAvailable));
}

void TTExpCalcForm::ListView1SelectItem(QObject*, QTreeWidgetItem* Item, bool Selected) {
    if (!Selected || Item == nullptr || SelectedRace() == nullptr) {
        return;
    }
    SetLevel(Item->data(0, kLevelRole).toInt());
    Edit[29]->setText(QString::number(WrapSub(CPAvailable, static_cast<TTagEdit*>(Edit[26])->Tag)));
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
    const TClassData* cls = SelectedClass();
    const TRaceData* race = SelectedRace();
    if (cls == nullptr || race == nullptr) {
        return;
    }
    // Attribute values come from the up-downs, not from the edits' texts.
    const std::int16_t hea = UpDown[4]->Position();
    const std::int32_t low = CalcMinHP(CurrentLevel, cls->MinHP, cls->MaxHP, hea);
    const std::int32_t high = CalcMaxHP(CurrentLevel, cls->MinHP, cls->MaxHP, hea);
    Edit[30]->setText(QString::number(low));
    Edit[31]->setText(QString::number(high));
    Edit[32]->setText(QString::number(CalcHPAverage(low, high)));
    Edit[33]->setText(QString::number(CalcManaKai(CurrentLevel, *cls, *race)));
    Edit[34]->setText(QString::number(
        CalcManaRegen(CurrentLevel, *cls, UpDown[1]->Position(), UpDown[2]->Position(), UpDown[5]->Position())));
    const TEncumbrance encumbrance = CalcEncumbrance(UpDown[0]->Position(), *race);
    Edit[35]->setText(QString::number(encumbrance.Total));
    Edit[36]->setText(QString::number(encumbrance.Light));
    Edit[37]->setText(QString::number(encumbrance.Medium));
    Edit[38]->setText(QString::number(encumbrance.Heavy));
}

// --- Attribute editor ---------------------------------------------------------

TUpDown* TTExpCalcForm::LinkedUpDown(const QObject* currentEdit) const {
    for (const auto& [edit, upDown] : editLinks_) {
        if (edit == currentEdit) {
            return upDown;
        }
    }
    return nullptr;
}

TTagEdit* TTExpCalcForm::LinkedUsedEdit(const TUpDown* upDown) const {
    for (const auto& [linked, used] : upDownLinks_) {
        if (linked == upDown) {
            return used;
        }
    }
    return nullptr;
}

void TTExpCalcForm::Edit3KeyPress(QObject*, QChar& Key) {
    // Digits and backspace only; Key becomes none to discard the character.
    if (Key != QChar(8) && (Key < QLatin1Char('0') || Key > QLatin1Char('9'))) {
        Key = QChar();
    }
}

void TTExpCalcForm::Edit3Change(QObject* Sender) {
    const auto* edit = qobject_cast<const QLineEdit*>(Sender);
    TUpDown* upDown = LinkedUpDown(Sender);
    if (edit == nullptr || upDown == nullptr) {
        return;
    }
    // Text that is no integer (the empty text too) stands for the up-down's value.
    const std::optional<std::int32_t> typed = ParseIntegerText(edit->text().toStdString());
    const std::int32_t value = typed.value_or(upDown->Position());
    // The up-down takes the value only inside its range (asking
    // UpDown1ChangingEx first); the value is costed either way.
    upDown->SetPosition(value);
    UpdateCPUsed(upDown, value);
}

void TTExpCalcForm::UpDown1ChangingEx(QObject* Sender, bool& AllowChange, std::int16_t NewValue,
                                      TUpDownDirection) {
    AllowChange = false;
    auto* upDown = qobject_cast<TUpDown*>(Sender);
    if (upDown != nullptr && upDown->Min() <= NewValue && NewValue <= upDown->Max()) {
        AllowChange = true;
        UpdateCPUsed(upDown, NewValue);
    }
}

void TTExpCalcForm::UpdateCPUsed(TUpDown* Sender, std::int32_t Value) {
    const TRaceData* race = SelectedRace();
    TTagEdit* used = LinkedUsedEdit(Sender);
    if (race == nullptr || used == nullptr) {
        return;
    }
    // Costed from the base of the race selected now.
    const std::int32_t cost = CPCost(Sender->Min(), Value);
    used->setText(QString::number(cost));
    used->Tag = cost;

    std::int32_t total = 0;
    for (const auto& [upDown, usedEdit] : upDownLinks_) {
        total = WrapAdd(total, usedEdit->Tag);
    }
    auto* totalEdit = static_cast<TTagEdit*>(Edit[26]);
    totalEdit->Tag = total;
    totalEdit->setText(QString::number(total));
    Edit[27]->setText(QString::number(LevelForCP(total, race->CP)));
    Edit[29]->setText(QString::number(WrapSub(CPAvailable, total)));
    UpdateInfo();
}

// --- Keys -----------------------------------------------------------------------

bool TTExpCalcForm::eventFilter(QObject* watched, QEvent* event) {
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!isKey) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);

    if (LinkedUpDown(watched) != nullptr) {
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
        const bool menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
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
    close();
}

}  // namespace expcalc
