/*
 * Builds a plain-text summary of the plan by reading the form's widgets as they are displayed:
 * combo texts, labels, numbered edits and the chart row of CurrentLevel. Each block is aligned by
 * AlignedColumns, and every block after the first starts with a newline. AttachPlanSummary wires
 * this to one action that copies the text to the clipboard. The action is reachable by a
 * window-wide shortcut and by a context menu on both pages, and an event filter on the Current
 * edits keeps them from swallowing the shortcut. The action, filter and menu are parented to the
 * form or to the action, so Qt deletes them with it.
 */
#include "plan_summary.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "Unit1.h"
#include "text_table.h"

namespace expcalc {

namespace {

// The chart row of the current level as the list shows it, or none.
const QTreeWidgetItem* CurrentLevelRow(const TTExpCalcForm& form) {
    // Matches on the text of column 0, so this relies on the list writing levels as plain
    // QString::number decimals. The first match wins, and no match gives nullptr.
    const QString level = QString::number(form.CurrentLevel);
    for (int row = 0; row < form.ListView1->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = form.ListView1->topLevelItem(row);
        if (item->text(0) == level) {
            return item;
        }
    }
    return nullptr;
}

QString Shown(const TTExpCalcForm& form, int editNumber) {
    // editNumber must be a valid index into form.Edit; the value is the edit's text as shown, not
    // a recomputed figure.
    return form.Edit[static_cast<std::size_t>(editNumber)]->text();
}

// The attribute rows under the page's own column headings.
QString AttributeTable(const TTExpCalcForm& form) {
    QList<QStringList> rows{{QString(), QStringLiteral("Base"), QStringLiteral("Max"), QStringLiteral("Current"),
                             QStringLiteral("Used")}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // Each attribute row owns four consecutive edits starting at 1: row 0 uses Edit[1] to
        // Edit[4] (Base, Max, Current, Used), and row 1 uses Edit[5] to Edit[8].
        const int first = 1 + 4 * static_cast<int>(row);
        rows.append({QString::fromUtf8(kAttributeRowInfo[row].Caption), Shown(form, first), Shown(form, first + 1),
                     Shown(form, first + 2), Shown(form, first + 3)});
    }
    // Totals fill only Base and Used; the empty strings keep the Max and Current cells so the
    // figures stay under their headings.
    rows.append({QStringLiteral("Totals"), Shown(form, 25), QString(), QString(), Shown(form, 26)});
    const auto right = TColumnAlign::Right;
    return AlignedColumns(rows, {TColumnAlign::Left, right, right, right, right});
}

// Caption and figure pairs, figures aligned on their right ends.
QString FigureList(const QList<QStringList>& rows) {
    return AlignedColumns(rows, {TColumnAlign::Left, TColumnAlign::Right});
}

// Ctrl+Shift+C in a Current edit: the edit discards the control character
// it types and claims the key for that, which would keep the command from
// running there. Passing the key on unclaimed lets the command run; the
// edit's text stays as it was either way.
class TShortcutPassThrough : public QObject {
public:
    TShortcutPassThrough(QAction* command, QObject* parent) : QObject(parent), command_(command) {}

protected:
    // Only a ShortcutOverride for the enabled command's own key is swallowed, so the edit never
    // sees or accepts it and the window shortcut fires. Every other key and event goes to the base
    // filter, and the edit behaves normally.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (command_->isEnabled() && QKeySequence(key->keyCombination()) == command_->shortcut()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction* command_;
};

}  // namespace

QString PlanSummaryText(const TTExpCalcForm& form) {
    // currentIndex is -1 on an empty combo, so a form with nothing loaded yields the empty text
    // that the copy command checks for.
    if (form.ComboBox1->currentIndex() < 0 || form.ComboBox2->currentIndex() < 0) {
        return {};
    }
    // The Total row leaves the name column empty so its figure lines up under the race and class
    // percentages.
    QString text = AlignedColumns(
        {
            {QStringLiteral("Race"), form.ComboBox1->currentText(), form.Label3->text()},
            {QStringLiteral("Class"), form.ComboBox2->currentText(), form.Label4->text()},
            {QStringLiteral("Total"), QString(), form.Label18->text()},
        },
        {TColumnAlign::Left, TColumnAlign::Left, TColumnAlign::Right});

    // The level block is left out when no chart row shows the current level.
    if (const QTreeWidgetItem* row = CurrentLevelRow(form); row != nullptr) {
        text += QLatin1Char('\n') +
                FigureList({{QStringLiteral("Level"), row->text(0)}, {QStringLiteral("Experience"), row->text(1)}});
    }

    text += QLatin1Char('\n') + AttributeTable(form);
    text += QLatin1Char('\n') + FigureList({
                                    {QStringLiteral("Level Required"), Shown(form, 27)},
                                    {QStringLiteral("CP's Available"), Shown(form, 28)},
                                    {QStringLiteral("CP's Remaining"), Shown(form, 29)},
                                });
    // Edits 30 and 31 are joined into one cell, e.g. "120 - 180", so the range is right-aligned as
    // a single figure.
    text += QLatin1Char('\n') + FigureList({
                                    {QStringLiteral("HP Range"), Shown(form, 30) + QStringLiteral(" - ") + Shown(form, 31)},
                                    {QStringLiteral("Average"), Shown(form, 32)},
                                    {QStringLiteral("Mana / Kai"), Shown(form, 33)},
                                    {QStringLiteral("Mana Regen"), Shown(form, 34)},
                                });
    // The heading row names the five columns, and the figure row leaves its first cell empty so
    // each figure sits under its heading.
    text += QLatin1Char('\n') + AlignedColumns(
                                    {
                                        {QStringLiteral("Encumberance"), QStringLiteral("Total"),
                                         QStringLiteral("Light"), QStringLiteral("Medium"), QStringLiteral("Heavy")},
                                        {QString(), Shown(form, 35), Shown(form, 36), Shown(form, 37), Shown(form, 38)},
                                    },
                                    {TColumnAlign::Left, TColumnAlign::Right, TColumnAlign::Right,
                                     TColumnAlign::Right, TColumnAlign::Right});
    return text;
}

QAction* AttachPlanSummary(TTExpCalcForm& form) {
    auto* copySummary = new QAction(QStringLiteral("Copy &summary"), &form);
    copySummary->setObjectName(QStringLiteral("CopySummary"));
    // With WindowShortcut the key works from any widget in the form's window; the edits that would
    // claim it are handled by the filter below.
    copySummary->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copySummary->setShortcutContext(Qt::WindowShortcut);
    form.addAction(copySummary);
    QObject::connect(copySummary, &QAction::triggered, &form, [&form] {
        const QString text = PlanSummaryText(form);
        // Empty text means no race or class is selected, and the clipboard then keeps what it had.
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
    });

    // One filter serves all the Current edits and is owned by the action, so it is destroyed with
    // the command.
    auto* passThrough = new TShortcutPassThrough(copySummary, copySummary);
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // 3 + 4 * row is the third edit of each attribute row (Edit[3], Edit[7], ...), the Current
        // column; only these get the filter.
        form.Edit[3 + 4 * row]->installEventFilter(passThrough);
    }

    // The pages' background; their edits keep their own menus.
    auto* pageMenu = new QMenu(&form);
    pageMenu->setObjectName(QStringLiteral("PageMenu"));
    pageMenu->addAction(copySummary);
    for (QWidget* page : {form.TabSheet1, form.TabSheet2}) {
        // CustomContextMenu makes the page emit customContextMenuRequested instead of showing a
        // default menu; child edits keep their own policy.
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        // pos is in page coordinates, so it is mapped to global ones for popup. The connection's
        // context is pageMenu, so it ends if the menu is destroyed.
        QObject::connect(page, &QWidget::customContextMenuRequested, pageMenu,
                         [page, pageMenu](const QPoint& pos) { pageMenu->popup(page->mapToGlobal(pos)); });
    }
    return copySummary;
}

}  // namespace expcalc
