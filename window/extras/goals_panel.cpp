/*
 * A Goals dialog with two pages built from the plan on show. On the goal page the user collects
 * minimums on figures, kept in minimums_ and shown in list_ in the same order, and picks the
 * lowest level or a fixed level with a figure to raise with the CP left. Solve turns these into a
 * TGoal, asks SolveGoal for the cheapest plan of the race and class on show, keeps it in answer_
 * and shows it; Apply passes a reached answer to the apply callback. The point page fills a table
 * of what the chosen attribute's next points buy. Both pages are redone on every planChanged, and
 * every Solve emits goalChanged.
 */
#include "extras/goals_panel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "extras/point_gain_text.h"
#include "form/plan_view.h"
#include "rules/point_gains.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// Minimums reach from far below zero (a kai figure, a falling encumbrance)
// to beyond any figure the rules make.
constexpr int kLowestMinimum = -1'000'000'000;
// Both ends fit an int, the spin box's value type.
constexpr int kHighestMinimum = 1'000'000'000;
// The point table: To, CP, Level Required, CP's Remaining, then the figures.
constexpr int kFirstFigureColumn = 4;

// Taken as Latin-1 with an explicit length, so the string_view need not end in a null.
QString Name(TGoalFigure figure) {
    const std::string_view name = GoalFigureName(figure);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A minimum as the list shows it, such as "hp_average ≥ 3,000" when GroupedText groups with
// commas.
QString MinimumText(const TGoalMinimum& minimum) {
    return QStringLiteral("%1 \u2265 %2").arg(Name(minimum.Figure), GroupedText(minimum.Value));
}

// An answer out of reach shows only its reason; a reached one shows level and experience, the
// attributes by key, the CP figures, then HP, mana or kai, regeneration and encumbrance.
QString AnswerText(const TGoalAnswer& answer) {
    if (!answer.Reached()) {
        return QStringLiteral("out of reach: %1.").arg(QString::fromStdString(answer.Reason));
    }
    const TPlanFigures& f = answer.Figures;
    QStringList values;
    // One "key value" pair per attribute row, joined with commas into the second line.
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        values << QStringLiteral("%1 %2").arg(QString::fromLatin1(kAttributeRowInfo[row].Key),
                                              FigureText(f.Attributes[row].Value.Value));
    }
    // The multi-argument arg fills the lowest-numbered markers first, so the first call fills %1
    // to %9 and the second %10 to %15.
    return QStringLiteral(
               "Level %1, experience %2\n%3\nCP used %4 of %5 (%6 remaining)\n"
               "HP %7 to %8, average %9; mana or kai %10; regeneration %11\n"
               "Encumbrance %12 (light %13, medium %14, heavy %15)")
        .arg(FigureText(answer.Level), GroupedText(f.Experience), values.join(QStringLiteral(", ")),
             FigureText(f.CP.UsedTotal), FigureText(f.CP.Available), FigureText(f.CP.Remaining),
             FigureText(f.Info.HPLow), FigureText(f.Info.HPHigh), FigureText(f.Info.HPAverage))
        .arg(FigureText(f.Info.ManaKai), FigureText(f.Info.ManaRegen), FigureText(f.Info.Encumbrance.Total),
             FigureText(f.Info.Encumbrance.Light), FigureText(f.Info.Encumbrance.Medium),
             FigureText(f.Info.Encumbrance.Heavy));
}

}  // namespace

// The pages are built before the planChanged connection and the first Solve, because Solve and
// FillPoints read the widgets that CreateGoalPage and CreatePointPage make.
TGoalsPanel::TGoalsPanel(TPlanView& view, std::function<void(const TPlanSelection&)> apply, QWidget* parent)
    : QDialog(parent), view_(view), apply_(std::move(apply)), tabs_(new QTabWidget) {
    setObjectName(QStringLiteral("GoalsPanel"));
    setWindowTitle(QStringLiteral("Goals"));
    tabs_->setObjectName(QStringLiteral("GoalsTabs"));
    tabs_->addTab(CreateGoalPage(), QStringLiteral("&Goal"));
    tabs_->addTab(CreatePointPage(), QStringLiteral("What each &point buys"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    // A new plan on show can change both the answer and the point table, so both are redone.
    connect(&view_, &TPlanView::planChanged, this, [this] {
        Solve();
        FillPoints();
    });
    Solve();
    FillPoints();
    resize(760, 460);
}

QWidget* TGoalsPanel::CreateGoalPage() {
    auto* page = new QWidget;
    name_ = new QComboBox;
    name_->setObjectName(QStringLiteral("GoalName"));
    // Items follow TGoalFigure's order, so the combo's index casts straight back to the figure in
    // AddMinimum.
    for (std::size_t index = 0; index < kGoalFigures; ++index) {
        name_->addItem(Name(static_cast<TGoalFigure>(index)));
    }
    name_->setCurrentIndex(static_cast<int>(TGoalFigure::HPAverage));
    name_->setAccessibleName(QStringLiteral("Figure"));
    value_ = new QSpinBox;
    value_->setObjectName(QStringLiteral("GoalValue"));
    value_->setRange(kLowestMinimum, kHighestMinimum);
    value_->setGroupSeparatorShown(true);
    value_->setAccessibleName(QStringLiteral("At least"));
    auto* add = new QPushButton(QStringLiteral("&Add"));
    add->setObjectName(QStringLiteral("GoalAdd"));
    connect(add, &QPushButton::clicked, this, &TGoalsPanel::AddMinimum);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(name_);
    addRow->addWidget(new QLabel(QStringLiteral("at least")));
    addRow->addWidget(value_, 1);
    addRow->addWidget(add);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("GoalMinimums"));
    list_->setAccessibleName(QStringLiteral("Minimums"));
    auto* remove = new QPushButton(QStringLiteral("&Remove"));
    remove->setObjectName(QStringLiteral("GoalRemove"));
    connect(remove, &QPushButton::clicked, this, &TGoalsPanel::RemoveMinimum);

    lowest_ = new QRadioButton(QStringLiteral("&Lowest level"));
    lowest_->setObjectName(QStringLiteral("GoalLowestLevel"));
    lowest_->setChecked(true);
    atLevel_ = new QRadioButton(QStringLiteral("At l&evel"));
    atLevel_->setObjectName(QStringLiteral("GoalAtLevel"));
    level_ = new QSpinBox;
    level_->setObjectName(QStringLiteral("GoalLevel"));
    level_->setRange(1, kLastLevel);
    // Starts at 50 but stays disabled until At level is chosen.
    level_->setValue(50);
    level_->setAccessibleName(QStringLiteral("Level"));
    raise_ = new QComboBox;
    raise_->setObjectName(QStringLiteral("GoalRaise"));
    // Index 0 is "nothing"; every figure sits one place after its TGoalFigure value, which Goal
    // and SetGoal offset by one.
    raise_->addItem(QStringLiteral("nothing"));
    for (std::size_t index = 0; index < kGoalFigures; ++index) {
        raise_->addItem(Name(static_cast<TGoalFigure>(index)));
    }
    raise_->setAccessibleName(QStringLiteral("Raise with the CP left"));
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(lowest_);
    levelRow->addWidget(atLevel_);
    levelRow->addWidget(level_);
    levelRow->addSpacing(12);
    auto* raiseLabel = new QLabel(QStringLiteral("then &raise with the CP left:"));
    raiseLabel->setBuddy(raise_);
    levelRow->addWidget(raiseLabel);
    levelRow->addWidget(raise_);
    levelRow->addStretch(1);
    // Any change of level mode, level or figure to raise solves again; level and raise count only
    // with At level, so they are enabled only then.
    const auto changed = [this] {
        level_->setEnabled(atLevel_->isChecked());
        raise_->setEnabled(atLevel_->isChecked());
        Solve();
    };
    // Radio buttons under one parent are exclusive, so choosing At level unchecks lowest_ and its
    // toggled signal covers both buttons.
    connect(lowest_, &QRadioButton::toggled, this, changed);
    connect(level_, &QSpinBox::valueChanged, this, changed);
    connect(raise_, &QComboBox::currentIndexChanged, this, changed);
    // Matches the starting choice of Lowest level.
    level_->setEnabled(false);
    raise_->setEnabled(false);

    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("GoalAnswer"));
    result_->setWordWrap(true);
    // Selectable so the answer can be copied.
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    applyButton_ = new QPushButton(QStringLiteral("A&pply"));
    applyButton_->setObjectName(QStringLiteral("GoalApply"));
    applyButton_->setToolTip(QStringLiteral("Put this plan on show (one step to undo)"));
    connect(applyButton_, &QPushButton::clicked, this, &TGoalsPanel::ApplyAnswer);
    auto* answerBox = new QGroupBox(QStringLiteral("Cheapest plan for the race and class on show"));
    auto* answerLayout = new QVBoxLayout(answerBox);
    answerLayout->addWidget(result_, 1);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch(1);
    applyRow->addWidget(applyButton_);
    answerLayout->addLayout(applyRow);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(remove);
    listButtons->addStretch(1);
    listRow->addLayout(listButtons);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(addRow);
    layout->addLayout(listRow, 1);
    layout->addLayout(levelRow);
    layout->addWidget(answerBox, 1);
    return page;
}

QWidget* TGoalsPanel::CreatePointPage() {
    auto* page = new QWidget;
    pointRow_ = new QComboBox;
    pointRow_->setObjectName(QStringLiteral("PointAttribute"));
    for (const TAttributeRowInfo& info : kAttributeRowInfo) {
        pointRow_->addItem(QString::fromLatin1(info.Caption));
    }
    pointRow_->setCurrentIndex(static_cast<int>(TAttribute::Hea));
    auto* label = new QLabel(QStringLiteral("&Attribute:"));
    label->setBuddy(pointRow_);
    connect(pointRow_, &QComboBox::currentIndexChanged, this, &TGoalsPanel::FillPoints);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(pointRow_);
    top->addStretch(1);

    QStringList captions{QStringLiteral("To"), QStringLiteral("CP"), QStringLiteral("Level Required"),
                         QStringLiteral("CP's Remaining")};
    for (std::size_t figure = 0; figure < kGainFigures; ++figure) {
        const std::string_view caption = GainFigureCaption(static_cast<TGainFigure>(figure));
        captions << QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
    }
    // One row per gain step; the four fixed columns come first, so gain figure f sits at column
    // kFirstFigureColumn + f.
    points_ = new QTableWidget(static_cast<int>(kGainSteps.size()), static_cast<int>(captions.size()));
    points_->setObjectName(QStringLiteral("PointTable"));
    points_->setAccessibleName(QStringLiteral("What each point buys"));
    points_->setHorizontalHeaderLabels(captions);
    points_->setVerticalHeaderLabels({QStringLiteral("Next point"), QStringLiteral("Next 5"), QStringLiteral("Next 10"),
                                      QStringLiteral("To the maximum")});
    points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    points_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(points_, 1);
    return page;
}

// No minimums means no goal, and Solve shows its prompt instead. The level and the figure to raise
// enter the goal only with At level; otherwise they keep TGoal's defaults.
std::optional<TGoal> TGoalsPanel::Goal() const {
    if (minimums_.empty()) {
        return std::nullopt;
    }
    TGoal goal;
    goal.Minimums = minimums_;
    if (atLevel_->isChecked()) {
        goal.Level = level_->value();
        if (raise_->currentIndex() > 0) {
            // Minus one undoes the "nothing" entry at index 0.
            goal.Raise = static_cast<TGoalFigure>(raise_->currentIndex() - 1);
        }
    }
    return goal;
}

// Empty when there is no goal.
QString TGoalsPanel::GoalText() const {
    const std::optional<TGoal> goal = Goal();
    return goal ? QString::fromStdString(expcalc::GoalText(*goal)) : QString();
}

// Rebuilds minimums_ and the list in the same order, since AddMinimum and RemoveMinimum find a
// list item by its index in minimums_.
void TGoalsPanel::SetGoal(const TGoal& goal) {
    minimums_ = goal.Minimums;
    list_->clear();
    for (const TGoalMinimum& minimum : minimums_) {
        list_->addItem(MinimumText(minimum));
    }
    // Signals are blocked while the controls are set, so the changed handler does not solve once
    // per control; a single Solve runs at the end.
    const QSignalBlocker a(lowest_), b(atLevel_), c(level_), d(raise_);
    (goal.Level > 0 ? atLevel_ : lowest_)->setChecked(true);
    // A Level above 0 means At level; otherwise the level spin box keeps the value it had.
    if (goal.Level > 0) {
        level_->setValue(goal.Level);
    }
    raise_->setCurrentIndex(goal.Raise ? static_cast<int>(*goal.Raise) + 1 : 0);
    // Set here because the blocked signals never reach the changed handler that would enable them.
    level_->setEnabled(goal.Level > 0);
    raise_->setEnabled(goal.Level > 0);
    Solve();
}

void TGoalsPanel::AddMinimum() {
    // The combo's index is the TGoalFigure, as its items were added in that order.
    const TGoalMinimum minimum{static_cast<TGoalFigure>(name_->currentIndex()), value_->value()};
    // A second minimum on the same figure replaces the first.
    const auto same = std::find_if(minimums_.begin(), minimums_.end(),
                                   [&](const TGoalMinimum& m) { return m.Figure == minimum.Figure; });
    // The list item at the same index shows this minimum, since minimums_ and list_ stay in step.
    if (same != minimums_.end()) {
        *same = minimum;
        list_->item(static_cast<int>(same - minimums_.begin()))->setText(MinimumText(minimum));
    } else {
        minimums_.push_back(minimum);
        list_->addItem(MinimumText(minimum));
    }
    Solve();
}

void TGoalsPanel::RemoveMinimum() {
    // No current row, or one beyond minimums_, removes nothing.
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(minimums_.size())) {
        return;
    }
    minimums_.erase(minimums_.begin() + row);
    // takeItem hands the item over, so it is deleted here.
    delete list_->takeItem(row);
    Solve();
}

// Unlike the cost preview's helper, this also gives an empty plan, with a null Race, when no plan
// is on show, as well as when either index lies outside the view's lists.
TCharacterPlan TGoalsPanel::PlanOnShow() const {
    const TPlanSnapshot snapshot = view_.Snapshot();
    const auto race = static_cast<std::size_t>(snapshot.RaceIndex);
    const auto cls = static_cast<std::size_t>(snapshot.ClassIndex);
    if (!snapshot.HasPlan || snapshot.RaceIndex < 0 || snapshot.ClassIndex < 0 || race >= view_.Races().size() ||
        cls >= view_.Classes().size()) {
        return {};
    }
    return {&view_.Races()[race], &view_.Classes()[cls], snapshot.Figures.Level, SelectionOf(snapshot).Attributes};
}

void TGoalsPanel::Solve() {
    // Cleared first, so a missing goal or plan leaves no earlier answer for Apply.
    answer_.reset();
    const std::optional<TGoal> goal = Goal();
    const TCharacterPlan plan = PlanOnShow();
    if (!goal) {
        result_->setText(QStringLiteral("Add a minimum, such as hp_average at least 3,000."));
    } else if (plan.Race == nullptr) {
        result_->setText(QStringLiteral("No race and class on show."));
    } else {
        // answer_ holds the result whether it is reached or not; only a reached one enables Apply.
        answer_ = SolveGoal(*goal, *plan.Race, *plan.Class);
        result_->setText(QStringLiteral("%1, %2: %3")
                             .arg(QString::fromStdString(plan.Race->Name), QString::fromStdString(plan.Class->Name),
                                  AnswerText(*answer_)));
    }
    applyButton_->setEnabled(answer_ && answer_->Reached());
    // Emitted after every Solve, whatever the outcome.
    emit goalChanged();
}

void TGoalsPanel::ApplyAnswer() {
    // The same rule that enables the button: without a reached answer nothing is applied.
    if (!answer_ || !answer_->Reached()) {
        return;
    }
    const TPlanSnapshot snapshot = view_.Snapshot();
    // Race and class stay those on show; the level and attribute values come from the answer.
    apply_({snapshot.RaceIndex, snapshot.ClassIndex, answer_->Level, answer_->Values});
}

void TGoalsPanel::FillPoints() {
    const TCharacterPlan plan = PlanOnShow();
    // A combo with no current item gives -1, which falls back to the first attribute row.
    const auto row = static_cast<std::size_t>(std::max(0, pointRow_->currentIndex()));
    for (int step = 0; step < points_->rowCount(); ++step) {
        QStringList texts;
        if (plan.Race != nullptr) {
            // Each table row takes the gain step at its own index in kGainSteps.
            const TPointGain gain = PointGain(plan, row, kGainSteps[static_cast<std::size_t>(step)]);
            // An impossible step leaves texts empty, so every cell of that row is blank.
            if (gain.Possible) {
                texts << FigureText(gain.To) << SignedText(gain.CP) << FigureText(gain.LevelRequired)
                      << FigureText(gain.Remaining);
                for (std::size_t figure = 0; figure < kGainFigures; ++figure) {
                    // Figures this attribute does not move for the class stay blank.
                    texts << (RowMoves(row, *plan.Class, static_cast<TGainFigure>(figure))
                                  ? SignedText(gain.Changes[figure])
                                  : QString());
                }
            }
        }
        // Visibility is set once per step with the same result each time; without a class it is
        // not touched, so the columns stay as they were.
        for (std::size_t figure = 0; figure < kGainFigures && plan.Class != nullptr; ++figure) {
            // Only the figures the attribute moves for this class.
            points_->setColumnHidden(kFirstFigureColumn + static_cast<int>(figure),
                                     !RowMoves(row, *plan.Class, static_cast<TGainFigure>(figure)));
        }
        // texts.value gives an empty string past the end, so an empty row still fills every
        // column; each new item replaces the one from the last fill.
        for (int column = 0; column < points_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(texts.value(column));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            points_->setItem(step, column, item);
        }
    }
}

}  // namespace expcalc
