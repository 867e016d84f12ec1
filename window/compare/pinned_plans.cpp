#include "compare/pinned_plans.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/display_text.h"
#include "rules/plan_resolve.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// A pin as the settings keep it: the plan file's text without its
// indentation, which would take most of a route's room.
std::string PinText(const TPlanFile& plan) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(FormatPlanFile(plan)))
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// One row of the table: its caption and its figure of a pinned plan.
struct TPinnedRow {
    QString Caption;
    std::function<std::optional<std::int64_t>(const TPinnedFigures&)> Figure;
    bool Grouped = false;  // written with the thousands separator
};

std::vector<TPinnedRow> PinnedRows() {
    std::vector<TPinnedRow> rows;
    const auto plain = [&rows](const char* caption, auto figure) {
        rows.push_back({QString::fromLatin1(caption),
                        [figure](const TPinnedFigures& f) { return std::optional<std::int64_t>(figure(f.Figures)); }});
    };
    plain("Level", [](const TPlanFigures& f) { return f.Level; });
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
    rows.push_back({QStringLiteral("Exp. at Level Required"),
                    [](const TPinnedFigures& f) { return f.ExperienceAtLevelRequired; }, true});
    return rows;
}

constexpr int kNameRows = 2;  // race and class come first

}  // namespace

QString SignedDifference(std::int64_t difference) {
    if (difference == 0) {
        return {};
    }
    return difference > 0 ? QStringLiteral("+") + GroupedText(difference) : GroupedText(difference);
}

QString DifferenceWords(std::int64_t difference) {
    if (difference == 0) {
        return {};
    }
    // The magnitude without negating INT64_MIN.
    const QString amount = difference > 0 ? GroupedText(difference) : GroupedText(difference).mid(1);
    return difference > 0 ? amount + QStringLiteral(" more") : amount + QStringLiteral(" less");
}

TPinnedPlans::TPinnedPlans(const TCompareHost& host, QWidget* parent)
    : QWidget(parent),
      races_(host.Races),
      classes_(host.Classes),
      apply_(host.Apply),
      readPins_(host.ReadPins),
      keepPins_(host.KeepPins),
      table_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("PinnedPlans"));
    table_->setObjectName(QStringLiteral("PinnedTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(CurrentColumn()); });
    connect(moveFirst_, &QPushButton::clicked, this, [this] { MoveFirst(CurrentColumn()); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyToCalculator(CurrentColumn()); });
    // The same commands where a right click on a column goes.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QPushButton* button : {remove_, moveFirst_, applyButton_}) {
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

    Load();
    Refresh();
}

int TPinnedPlans::CurrentColumn() const {
    const int column = table_->currentColumn();
    return column >= 0 ? column : (plans_.isEmpty() ? -1 : 0);
}

QString TPinnedPlans::Pin(const TPlanFile& plan) {
    if (plans_.size() >= kMaxPinnedPlans) {
        return QStringLiteral("%1 plans are pinned already; remove one first").arg(kMaxPinnedPlans);
    }
    TPlanFile kept = plan;
    const auto size = [](const TPlanFile& p) { return static_cast<qsizetype>(PinText(p).size()); };
    if (size(kept) > kPinnedPlanMaxBytes && !kept.Note.empty()) {
        // A pin is for its figures; a long note would crowd the other pins
        // and the rest of the settings out of the settings file.
        kept.Note = "The note (" + GroupedText(static_cast<std::int64_t>(CharacterCount(plan.Note))).toStdString() +
                    " characters) was too long to keep with the pin.";
    }
    if (const qsizetype bytes = size(kept); bytes > kPinnedPlanMaxBytes) {
        return QStringLiteral("the plan is too large to pin (%1 bytes; a pin keeps at most %2)")
            .arg(GroupedText(bytes), GroupedText(kPinnedPlanMaxBytes));
    }
    plans_.push_back(kept);
    if (const QString problem = Save(); !problem.isEmpty()) {
        plans_.pop_back();
        return problem;
    }
    Refresh();
    return {};
}

void TPinnedPlans::Remove(int column) {
    if (column < 0 || column >= plans_.size()) {
        return;
    }
    plans_.removeAt(column);
    Save();
    Refresh();
}

void TPinnedPlans::MoveFirst(int column) {
    if (column <= 0 || column >= plans_.size()) {
        return;
    }
    plans_.move(column, 0);
    Save();
    Refresh();
    table_->setCurrentCell(0, 0);
}

void TPinnedPlans::ApplyToCalculator(int column) {
    if (column < 0 || column >= plans_.size()) {
        return;
    }
    const TPinnedFigures figures = Figures()[static_cast<std::size_t>(column)];
    if (figures.Selection) {
        apply_(*figures.Selection);
    }
}

std::vector<TPinnedFigures> TPinnedPlans::Figures() const {
    std::vector<TPinnedFigures> result;
    for (const TPlanFile& plan : plans_) {
        TPinnedFigures figures;
        figures.Plan = plan;
        try {
            // As the last session is taken: values beyond a range stay as
            // they were pinned.
            const std::vector<TRaceData>& races = races_();
            const std::vector<TClassData>& classes = classes_();
            const TPlanSelection selection = ResolvePlan(plan, races, classes, TRangeCheck::Keep);
            const TCharacterPlan resolved{&races[static_cast<std::size_t>(selection.Race)],
                                          &classes[static_cast<std::size_t>(selection.Class)], selection.Level,
                                          selection.Attributes};
            figures.Selection = selection;
            figures.Figures = PlanFigures(resolved);
            const std::int32_t required = figures.Figures.CP.LevelRequired;
            if (required >= 1 && required <= kLastLevel) {
                figures.ExperienceAtLevelRequired = ExperienceAtLevel(figures.Figures.ChartAdjust, required);
            }
        } catch (const std::exception& error) {
            figures.Problem = QString::fromUtf8(error.what());
        }
        result.push_back(figures);
    }
    return result;
}

void TPinnedPlans::Refresh() {
    const std::vector<TPinnedFigures> pins = Figures();
    const std::vector<TPinnedRow> rows = PinnedRows();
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
        auto* heading = new QTableWidgetItem(QStringLiteral("Plan %1").arg(column + 1));
        if (!pin.Plan.Note.empty()) {
            heading->setToolTip(QString::fromStdString(DisplayText(pin.Plan.Note, kQuotedLength * 4)));
        }
        table_->setHorizontalHeaderItem(column, heading);
        table_->setItem(0, column, new QTableWidgetItem(QString::fromStdString(DisplayName(pin.Plan.Race))));
        table_->setItem(1, column, new QTableWidgetItem(QString::fromStdString(DisplayName(pin.Plan.Class))));
        if (!pin.Selection) {
            auto* item = new QTableWidgetItem(QStringLiteral("not in the data"));
            item->setToolTip(pin.Problem);
            item->setData(Qt::AccessibleDescriptionRole, pin.Problem);
            table_->setItem(kNameRows, column, item);
            continue;
        }
        const TPinnedFigures& first = pins.front();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::optional<std::int64_t> value = rows[r].Figure(pin);
            QString text = !value ? QString() : rows[r].Grouped ? GroupedText(*value) : FigureText(*value);
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const std::optional<std::int64_t> base = first.Selection ? rows[r].Figure(first) : std::nullopt;
            if (column > 0 && value && base && *value != *base) {
                // Wrap-around free: both are figures the window shows.
                const std::int64_t difference = *value - *base;
                item->setData(Qt::AccessibleTextRole, text + QStringLiteral(", ") + DifferenceWords(difference) +
                                                          QStringLiteral(" than plan 1"));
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
    const bool any = !plans_.isEmpty();
    remove_->setEnabled(any);
    moveFirst_->setEnabled(any);
    applyButton_->setEnabled(any);
    emit pinsChanged();
}

QString TPinnedPlans::Save() const {
    QStringList texts;
    for (const TPlanFile& plan : plans_) {
        texts << QString::fromStdString(PinText(plan));
    }
    return keepPins_ ? keepPins_(texts) : QString();
}

void TPinnedPlans::Load() {
    plans_.clear();
    const QStringList texts = readPins_ ? readPins_() : QStringList();
    for (const QString& text : texts) {
        try {
            if (plans_.size() < kMaxPinnedPlans) {
                plans_.push_back(ParsePlanFile(text.toStdString()));
            }
        } catch (const PlanFileError&) {
            // A damaged entry of the settings is left out, not shown.
        }
    }
}

}  // namespace expcalc
