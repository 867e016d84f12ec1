/*
 * Keeps up to kMaxPinnedPlans plans side by side in a table, one column per pin, and stores them
 * in the settings through the host's callbacks. plans_ and extras_ are parallel lists that Pin,
 * Remove, MoveFirst and Load keep at one index per pin. Remove and MoveFirst, and Pin when it
 * succeeds, call Save and then Refresh. Refresh asks Figures to cost each pin against the data on
 * show, or against the plan's own data folder that FindOwnData loaded, and writes each pin's
 * figures into its column, marking those that differ from the first column. The buttons and the
 * table's context menu act on CurrentColumn.
 */
#include "compare/pinned_plans.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data/display_text.h"
#include "rules/plan_resolve.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// The member of a pin's text that keeps its heading; a plan file reader
// passes over it.
constexpr QLatin1StringView kPinNameKey("pinName");

// A pin as the settings keep it: the plan file's text without its
// indentation, which would take most of a route's room, and its heading.
std::string PinText(const TPlanFile& plan, const QString& name) {
    // The formatted plan is read back as a JSON object so the heading can be added as one more
    // member; Compact writes it without whitespace.
    QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(FormatPlanFile(plan))).object();
    if (!name.isEmpty()) {
        object.insert(kPinNameKey, name);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// "second", "third", ... for the entry of a name; a number beyond ten.
QString EntryOrdinal(std::int32_t entry) {
    // Entries count from 1: entry 2 gives "second", while 0, negatives and 11 onward give "entry
    // N", such as "entry 12".
    static const char* const kWords[] = {"first", "second",  "third",  "fourth", "fifth",
                                         "sixth", "seventh", "eighth", "ninth",  "tenth"};
    return entry >= 1 && entry <= 10 ? QString::fromLatin1(kWords[entry - 1]) : QStringLiteral("entry %1").arg(entry);
}

// Says why `name` with its 1-based `entry` cannot be found among `records`, or returns an empty
// text when that entry exists; records match by exact Name. Example: no class of that name at all
// gives "the data on show have no class" followed by the quoted name.
template <class Record>
QString RecordWords(const char* kind, const std::vector<Record>& records, const std::string& name, std::int32_t entry) {
    const auto count =
        std::count_if(records.begin(), records.end(), [&name](const Record& record) { return record.Name == name; });
    const QString quoted = QStringLiteral("\"%1\"").arg(QString::fromStdString(QuotedText(name)));
    if (count == 0) {
        return QStringLiteral("the data on show have no %1 %2").arg(QLatin1String(kind), quoted);
    }
    // The entry lies past the last record of that name; an entry at or below the count falls
    // through to the empty text.
    if (entry > count) {
        const QString held = count == 1 ? QStringLiteral("one %1").arg(QLatin1String(kind))
                                        : QStringLiteral("%1 %2es").arg(count).arg(QLatin1String(kind));
        return QStringLiteral("the data on show hold %1 %2; the plan is of the %3 of that name")
            .arg(held, quoted, EntryOrdinal(entry));
    }
    return {};
}

// One row of the table: its caption and its figure of a pinned plan.
struct TPinnedRow {
    QString Caption;
    // An empty optional leaves the cell blank, which only the Exp. at Level Required row can give.
    std::function<std::optional<std::int64_t>(const TPinnedFigures&)> Figure;
    bool Grouped = false;  // written with the thousands separator
};

// The figure rows in table order, below the name rows: entry r of this list is table row kNameRows
// + r, so reordering here moves a row's caption and its figures together.
std::vector<TPinnedRow> PinnedRows() {
    std::vector<TPinnedRow> rows;
    // Wraps a reader of TPlanFigures into a reader of TPinnedFigures; rows added this way are
    // written with FigureText, not grouped.
    const auto plain = [&rows](const char* caption, auto figure) {
        rows.push_back({QString::fromLatin1(caption),
                        [figure](const TPinnedFigures& f) { return std::optional<std::int64_t>(figure(f.Figures)); }});
    };
    plain("Level", [](const TPlanFigures& f) { return f.Level; });
    // One grouped row per attribute, captioned by its key, reading that attribute's value by the
    // same index.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        rows.push_back({QString::fromLatin1(kAttributeRowInfo[row].Key),
                        [row](const TPinnedFigures& f) {
                            return std::optional<std::int64_t>(f.Figures.Attributes[row].Value.Value);
                        },
                        true});
    }
    plain("Used", [](const TPlanFigures& f) { return f.CP.UsedTotal; });
    plain("Base Total", [](const TPlanFigures& f) { return f.BaseTotal; });
    plain("Level Required", [](const TPlanFigures& f) { return f.CP.LevelRequired; });
    plain("CP's Available", [](const TPlanFigures& f) { return f.CP.Available; });
    plain("CP's Remaining", [](const TPlanFigures& f) { return f.CP.Remaining; });
    plain("Total %", [](const TPlanFigures& f) { return f.TotalPercent; });
    plain("HP Low", [](const TPlanFigures& f) { return f.Info.HPLow; });
    plain("HP High", [](const TPlanFigures& f) { return f.Info.HPHigh; });
    plain("HP Average", [](const TPlanFigures& f) { return f.Info.HPAverage; });
    plain("Mana / Kai", [](const TPlanFigures& f) { return f.Info.ManaKai; });
    plain("Regeneration", [](const TPlanFigures& f) { return f.Info.ManaRegen; });
    plain("Encumbrance", [](const TPlanFigures& f) { return f.Info.Encumbrance.Total; });
    rows.push_back(
        {QStringLiteral("Light"),
         [](const TPinnedFigures& f) { return std::optional<std::int64_t>(f.Figures.Info.Encumbrance.Light); }, true});
    rows.push_back(
        {QStringLiteral("Medium"),
         [](const TPinnedFigures& f) { return std::optional<std::int64_t>(f.Figures.Info.Encumbrance.Medium); }, true});
    rows.push_back(
        {QStringLiteral("Heavy"),
         [](const TPinnedFigures& f) { return std::optional<std::int64_t>(f.Figures.Info.Encumbrance.Heavy); }, true});
    rows.push_back({QStringLiteral("Exp. at Level"),
                    [](const TPinnedFigures& f) { return std::optional<std::int64_t>(f.Figures.Experience); }, true});
    // Empty when Figures found the level required outside 1 to kLastLevel.
    rows.push_back({QStringLiteral("Exp. at Level Required"),
                    [](const TPinnedFigures& f) { return f.ExperienceAtLevelRequired; }, true});
    return rows;
}

constexpr int kNameRows = 2;  // race and class come first

// A folder as the messages show it.
QString FolderText(const QString& folder) {
    // Native separators first, then ShownPath's form of the path.
    return QString::fromStdString(ShownPath(QDir::toNativeSeparators(folder).toStdString()));
}

}  // namespace

QString NotInDataWords(const TPlanFile& plan, const std::vector<TRaceData>& races,
                       const std::vector<TClassData>& classes) {
    // The race is checked first; when it is missing, the class is not reported as well.
    if (QString words = RecordWords("race", races, plan.Race, plan.RaceEntry); !words.isEmpty()) {
        return words;
    }
    return RecordWords("class", classes, plan.Class, plan.ClassEntry);
}

QString SignedDifference(std::int64_t difference) {
    if (difference == 0) {
        return {};
    }
    // Only a positive amount gets a sign added; a negative one keeps the minus GroupedText writes.
    // Example: 1200 gives "+1,200".
    return difference > 0 ? QStringLiteral("+") + GroupedText(difference) : GroupedText(difference);
}

QString DifferenceWords(std::int64_t difference) {
    if (difference == 0) {
        return {};
    }
    // The magnitude without negating INT64_MIN.
    const QString amount = difference > 0 ? GroupedText(difference) : GroupedText(difference).mid(1);
    // Example: -3500 gives "3,500 less".
    return difference > 0 ? amount + QStringLiteral(" more") : amount + QStringLiteral(" less");
}

// The host's callbacks are kept and called later, so the races and classes read are those on show
// at the time of each call.
TPinnedPlans::TPinnedPlans(const TCompareHost& host, QWidget* parent)
    : QWidget(parent),
      races_(host.Races),
      classes_(host.Classes),
      apply_(host.Apply),
      readPins_(host.ReadPins),
      keepPins_(host.KeepPins),
      planData_(host.PlanData),
      report_(host.Report),
      table_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("PinnedPlans"));
    table_->setObjectName(QStringLiteral("PinnedTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole columns are selected because a column is one pin; CurrentColumn reads the current
    // cell's column.
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAccessibleName(QStringLiteral("Pinned plans"));
    table_->setAccessibleDescription(
        QStringLiteral("One column per pinned plan; figures that differ from the first column say by how much."));
    remove_ = new QPushButton(QStringLiteral("&Remove"), this);
    remove_->setObjectName(QStringLiteral("RemovePin"));
    moveFirst_ = new QPushButton(QStringLiteral("Move &First"), this);
    moveFirst_->setObjectName(QStringLiteral("MovePinFirst"));
    applyButton_ = new QPushButton(QStringLiteral("&Apply to Calculator"), this);
    applyButton_->setObjectName(QStringLiteral("ApplyPin"));
    // Each command takes the column current at the click; the commands ignore out-of-range
    // columns, including -1.
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(CurrentColumn()); });
    connect(moveFirst_, &QPushButton::clicked, this, [this] { MoveFirst(CurrentColumn()); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyToCalculator(CurrentColumn()); });
    // The same commands where a right click on a column goes.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QPushButton* button : {remove_, moveFirst_, applyButton_}) {
        // The ampersand marking the shortcut letter is removed for the menu text; the action
        // clicks the button, and a disabled button ignores click(), so the menu does nothing while
        // the button is disabled.
        auto* action = new QAction(button->text().remove(QLatin1Char('&')), table_);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        table_->addAction(action);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove_);
    buttons->addWidget(moveFirst_);
    buttons->addWidget(applyButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    // Load comes before Refresh so the first table shows the kept pins; Refresh also emits
    // pinsChanged.
    Load();
    Refresh();
}

int TPinnedPlans::CurrentColumn() const {
    const int column = table_->currentColumn();
    // With no current cell the first pin is the target, and -1 when there are no pins.
    return column >= 0 ? column : (plans_.isEmpty() ? -1 : 0);
}

QString TPinnedPlans::Pin(const TPlanFile& plan, const QString& name, const QString& path) {
    if (plans_.size() >= kMaxPinnedPlans) {
        return QStringLiteral("%1 plans are pinned already; remove one first").arg(kMaxPinnedPlans);
    }
    TPlanFile kept = plan;
    // Measured as Save will keep it, heading included, so the limit holds for the stored text.
    const auto size = [&name](const TPlanFile& p) { return static_cast<qsizetype>(PinText(p, name).size()); };
    if (size(kept) > kPinnedPlanMaxBytes && !kept.Note.empty()) {
        // A pin is for its figures; a long note would crowd the other pins
        // and the rest of the settings out of the settings file.
        kept.Note = "The note (" + GroupedText(static_cast<std::int64_t>(CharacterCount(plan.Note))).toStdString() +
                    " characters) was too long to keep with the pin.";
    }
    // Measured again after the note is replaced; a plan still too large is refused whole.
    if (const qsizetype bytes = size(kept); bytes > kPinnedPlanMaxBytes) {
        return QStringLiteral("the plan is too large to pin (%1 bytes; a pin keeps at most %2)")
            .arg(GroupedText(bytes), GroupedText(kPinnedPlanMaxBytes));
    }
    // The plan and its extra are pushed together so both lists stay paired; FindOwnData may set
    // this pin's DataFolder before it is saved.
    plans_.push_back(kept);
    extras_.push_back({name, {}, {}, {}});
    FindOwnData(static_cast<int>(plans_.size()) - 1, path);
    if (const QString problem = Save(); !problem.isEmpty()) {
        // The settings refused the pins, so the new pin is taken back and the table is left as it
        // was.
        plans_.pop_back();
        extras_.pop_back();
        return problem;
    }
    Refresh();
    return {};
}

void TPinnedPlans::Remove(int column) {
    if (column < 0 || column >= plans_.size()) {
        return;
    }
    // Both lists lose the same index to stay paired.
    plans_.removeAt(column);
    extras_.erase(extras_.begin() + column);
    Save();
    Refresh();
}

void TPinnedPlans::MoveFirst(int column) {
    // Column 0 is already first, so it returns early.
    if (column <= 0 || column >= plans_.size()) {
        return;
    }
    plans_.move(column, 0);
    // rotate moves the extra at `column` to the front and shifts those before it one place right,
    // as QList::move does with the plans: [A,B,C,D] with column 2 becomes [C,A,B,D].
    std::rotate(extras_.begin(), extras_.begin() + column, extras_.begin() + column + 1);
    Save();
    Refresh();
    // Refresh clears the table, so the moved pin is made current again in its new first column.
    table_->setCurrentCell(0, 0);
}

void TPinnedPlans::ApplyToCalculator(int column) {
    if (column < 0 || column >= plans_.size()) {
        return;
    }
    // Costed afresh, so the selection matches the data on show at this moment.
    const TPinnedFigures figures = Figures()[static_cast<std::size_t>(column)];
    if (!figures.OwnDataFolder.isEmpty()) {
        // Its selection counts entries of other data than those on show.
        if (report_) {
            report_(QStringLiteral("Cannot apply %1: its race and class are in the data of %2, not in the data on "
                                   "show. Open the plan file to put its data on show.")
                        .arg(figures.Name, FolderText(figures.OwnDataFolder)));
        }
        return;
    }
    // A pin whose race or class could not be resolved has no selection and applies nothing.
    if (figures.Selection) {
        apply_(*figures.Selection);
    }
}

std::vector<TPinnedFigures> TPinnedPlans::Figures() const {
    std::vector<TPinnedFigures> result;
    QStringList headings;
    for (int pin = 0; pin < plans_.size(); ++pin) {
        const TPlanFile& plan = plans_[pin];
        const TPinExtra& extra = extras_[static_cast<std::size_t>(pin)];
        TPinnedFigures figures;
        figures.Plan = plan;
        // A pin without a heading of its own is headed by its race and class display names.
        QString heading = extra.Name.isEmpty()
                              ? QString::fromStdString(DisplayName(plan.Race)) + QStringLiteral(" / ") +
                                    QString::fromStdString(DisplayName(plan.Class))
                              : extra.Name;
        // Two pins of one name told apart.
        const auto seen = headings.count(heading);
        headings << heading;
        // Example: three pins headed "A / B" become "A / B", "A / B (2)" and "A / B (3)"; counting
        // compares the headings before their numbers are added.
        figures.Name = seen == 0 ? heading : heading + QStringLiteral(" (%1)").arg(seen + 1);
        // The data on show, unless they lack the plan's race or class and
        // its own data were found.
        const std::vector<TRaceData>* races = &races_();
        const std::vector<TClassData>* classes = &classes_();
        // Own data are used only once FindOwnData loaded them and the data on show still lack the
        // race or class.
        if (extra.Data && !MissingEntry(plan, *races, *classes).empty()) {
            races = &extra.Data->Races.records;
            classes = &extra.Data->Classes.records;
            figures.OwnDataFolder = extra.Folder;
        }
        try {
            // As the last session is taken: values beyond a range stay as
            // they were pinned.
            const TPlanSelection selection = ResolvePlan(plan, *races, *classes, TRangeCheck::Keep);
            // The selection's Race and Class are indices into the same lists it was resolved
            // against, which is why the pointers chosen above are used here.
            const TCharacterPlan resolved{&(*races)[static_cast<std::size_t>(selection.Race)],
                                          &(*classes)[static_cast<std::size_t>(selection.Class)], selection.Level,
                                          selection.Attributes};
            figures.Selection = selection;
            figures.Figures = PlanFigures(resolved);
            const std::int32_t required = figures.Figures.CP.LevelRequired;
            // A level required outside 1 to kLastLevel leaves the optional empty and its cell
            // blank.
            if (required >= 1 && required <= kLastLevel) {
                figures.ExperienceAtLevelRequired = ExperienceAtLevel(figures.Figures.ChartAdjust, required);
            }
        } catch (const std::exception& error) {
            // The problem is not headed as costed on the plan's own data.
            figures.OwnDataFolder.clear();
            QString words = NotInDataWords(plan, *races, *classes);
            // When race and class are both there, something else failed and the exception's text
            // is shown; otherwise the reason the plan's own data were not found, when known, ends
            // the sentence.
            if (words.isEmpty()) {
                words = QString::fromUtf8(error.what());
            } else if (!extra.NotFound.isEmpty()) {
                words += QStringLiteral("; ") + extra.NotFound;
            }
            figures.Problem = words;
        }
        result.push_back(figures);
    }
    return result;
}

void TPinnedPlans::FindOwnData(int pin, const QString& path) {
    // The extra is reset with its name kept, so an earlier search's folder, data or reason does
    // not linger.
    TPinExtra& extra = extras_[static_cast<std::size_t>(pin)];
    extra = {extra.Name, {}, {}, {}};
    const TPlanFile& plan = plans_[pin];
    // Nothing is looked for without a search callback, before any races are loaded, or when the
    // data on show hold the plan's race and class.
    if (!planData_ || races_().empty() || MissingEntry(plan, races_(), classes_()).empty()) {
        return;
    }
    TPlanDataSearch search = planData_(plan, path);
    if (!search.Found.isEmpty()) {
        extra.Folder = search.Found;
        extra.Data = std::make_shared<const TDataFolder>(std::move(search.Data));
        // The pin keeps where they were found as a whole path: a folder
        // found relative to the plan's file is found again without it.
        plans_[pin].DataFolder = search.Found.toStdString();
    } else if (!search.LastFolder.isEmpty()) {
        // The second half of the sentence Figures builds, joined after "; " to the words
        // NotInDataWords gives.
        extra.NotFound =
            search.LastReason.isEmpty()
                ? QStringLiteral("nor do those of %1, where the plan was made").arg(FolderText(search.LastFolder))
                : QStringLiteral("the plan's data folder %1 %2").arg(FolderText(search.LastFolder), search.LastReason);
    }
}

void TPinnedPlans::Refresh() {
    // The whole table is rebuilt from Figures each time, so every cell follows the current pins
    // and data.
    const std::vector<TPinnedFigures> pins = Figures();
    const std::vector<TPinnedRow> rows = PinnedRows();
    // The palette's link colour marks differences, so the mark follows a dark or light palette.
    const QColor differs = palette().color(QPalette::Link);
    table_->clear();
    table_->setColumnCount(static_cast<int>(pins.size()));
    table_->setRowCount(kNameRows + static_cast<int>(rows.size()));
    QStringList captions{QStringLiteral("Race"), QStringLiteral("Class")};
    for (const TPinnedRow& row : rows) {
        captions << row.Caption;
    }
    table_->setVerticalHeaderLabels(captions);
    for (int column = 0; column < static_cast<int>(pins.size()); ++column) {
        const TPinnedFigures& pin = pins[static_cast<std::size_t>(column)];
        auto* heading = new QTableWidgetItem(pin.Name);
        QStringList tip;
        if (!pin.OwnDataFolder.isEmpty()) {
            tip << QStringLiteral("Costed on the plan's own data, in %1.").arg(FolderText(pin.OwnDataFolder));
        }
        if (!pin.Plan.Note.empty()) {
            tip << QString::fromStdString(DisplayText(pin.Plan.Note, kQuotedLength * 4));
        }
        heading->setToolTip(tip.join(QLatin1Char('\n')));
        table_->setHorizontalHeaderItem(column, heading);
        table_->setItem(0, column, new QTableWidgetItem(QString::fromStdString(DisplayName(pin.Plan.Race))));
        table_->setItem(1, column, new QTableWidgetItem(QString::fromStdString(DisplayName(pin.Plan.Class))));
        // An unresolved pin fills only the first two figure rows, the marker and its reason; its
        // other figure cells stay empty.
        if (!pin.Selection) {
            auto* item = new QTableWidgetItem(QStringLiteral("not in the data"));
            item->setToolTip(pin.Problem);
            item->setData(Qt::AccessibleDescriptionRole, pin.Problem);
            table_->setItem(kNameRows, column, item);
            // Why, in words, in the row below: a cell's tooltip is found
            // only by those who know to look.
            auto* why = new QTableWidgetItem(pin.Problem);
            why->setToolTip(pin.Problem);
            table_->setItem(kNameRows + 1, column, why);
            continue;
        }
        const TPinnedFigures& first = pins.front();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::optional<std::int64_t> value = rows[r].Figure(pin);
            QString text = !value ? QString() : rows[r].Grouped ? GroupedText(*value) : FigureText(*value);
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Differences are measured only against a first column that resolved, and the first
            // column itself is never marked.
            const std::optional<std::int64_t> base = first.Selection ? rows[r].Figure(first) : std::nullopt;
            // Example: Level 10 in the first column and 12 here shows "12 (+2)" in bold link
            // colour, read out as "12, 2 more than" followed by the first column's name.
            if (column > 0 && value && base && *value != *base) {
                // Wrap-around free: both are figures the window shows.
                const std::int64_t difference = *value - *base;
                item->setData(Qt::AccessibleTextRole, text + QStringLiteral(", ") + DifferenceWords(difference) +
                                                          QStringLiteral(" than ") + first.Name);
                text += QStringLiteral(" (") + SignedDifference(difference) + QLatin1Char(')');
                item->setForeground(differs);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            item->setText(text);
            table_->setItem(kNameRows + static_cast<int>(r), column, item);
        }
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Commands are enabled only while there is a pin to act on.
    const bool any = !plans_.isEmpty();
    remove_->setEnabled(any);
    moveFirst_->setEnabled(any);
    applyButton_->setEnabled(any);
    emit pinsChanged();
}

QString TPinnedPlans::Save() const {
    QStringList texts;
    for (int pin = 0; pin < plans_.size(); ++pin) {
        // One compact text per pin, in column order, carrying its heading.
        texts << QString::fromStdString(PinText(plans_[pin], extras_[static_cast<std::size_t>(pin)].Name));
    }
    // Without a keepPins_ callback the pins count as kept.
    return keepPins_ ? keepPins_(texts) : QString();
}

void TPinnedPlans::Load() {
    plans_.clear();
    extras_.clear();
    // Without a readPins_ callback there are no pins to load.
    const QStringList texts = readPins_ ? readPins_() : QStringList();
    for (const QString& text : texts) {
        try {
            // Entries past kMaxPinnedPlans are dropped.
            if (plans_.size() < kMaxPinnedPlans) {
                // ParsePlanFile runs before anything is pushed: when it throws, neither list
                // grows, so they stay paired.
                plans_.push_back(ParsePlanFile(text.toStdString()));
                const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
                extras_.push_back({object.value(kPinNameKey).toString(), {}, {}, {}});
                // No path is given, so a folder the pin records is taken as it stands; Pin stores
                // a found folder as a whole path for this reason.
                FindOwnData(static_cast<int>(plans_.size()) - 1, QString());
            }
        } catch (const PlanFileError&) {
            // A damaged entry of the settings is left out, not shown.
        }
    }
}

}  // namespace expcalc
