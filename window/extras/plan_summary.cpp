/*
 * Writes the plan as plain text in the order of the window's pages, block by block, each block an
 * AlignedColumns table so that figures line up in a fixed-width font. Blocks are joined with a
 * leading newline, and since each block already ends in one, a blank line falls between them.
 * AttachPlanSummary wires the text to a clipboard command that reads the snapshot when it is
 * triggered.
 */
#include "extras/plan_summary.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "data/display_text.h"
#include "extras/text_table.h"
#include "form/plan_view.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

// The attribute rows under the page's own column headings.
QString AttributeTable(const TPlanFigures& figures) {
    // The first cell of the heading row is empty so the headings sit over the figure columns, not
    // over the captions.
    QList<QStringList> rows{
        {QString(), QStringLiteral("Base"), QStringLiteral("Max"), QStringLiteral("Current"), QStringLiteral("Used")}};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const TAttributeFigures& attribute = figures.Attributes[row];
        rows.append({QString::fromUtf8(kAttributeRowInfo[row].Caption), FigureText(attribute.Base),
                     FigureText(attribute.Max), GroupedText(attribute.Value.Value), FigureText(attribute.Used)});
    }
    // Totals leaves Max and Current blank and puts the total of CP used under Used.
    rows.append({QStringLiteral("Totals"), FigureText(figures.BaseTotal), QString(), QString(),
                 FigureText(figures.CP.UsedTotal)});
    const auto right = TColumnAlign::Right;
    return AlignedColumns(rows, {TColumnAlign::Left, right, right, right, right});
}

// Caption and figure pairs, figures aligned on their right ends.
QString FigureList(const QList<QStringList>& rows) {
    return AlignedColumns(rows, {TColumnAlign::Left, TColumnAlign::Right});
}

}  // namespace

QString PlanSummaryText(const TPlanSnapshot& snapshot) {
    if (!snapshot.HasPlan) {
        return {};
    }
    const TPlanFigures& figures = snapshot.Figures;
    // The Total row has no name, so its percentage falls under the race and class percentages in
    // the third column.
    QString text = AlignedColumns(
        {
            {QStringLiteral("Race"), QString::fromStdString(DisplayName(snapshot.RaceName)),
             PercentText(figures.RacePercent)},
            {QStringLiteral("Class"), QString::fromStdString(DisplayName(snapshot.ClassName)),
             PercentText(figures.ClassPercent)},
            {QStringLiteral("Total"), QString(), PercentText(figures.TotalPercent)},
        },
        {TColumnAlign::Left, TColumnAlign::Left, TColumnAlign::Right});
    text += QLatin1Char('\n') + FigureList({{QStringLiteral("Level"), FigureText(figures.Level)},
                                            {QStringLiteral("Experience"), GroupedText(figures.Experience)}});
    text += QLatin1Char('\n') + AttributeTable(figures);
    text += QLatin1Char('\n') + FigureList({
                                    {QStringLiteral("Level Required"), FigureText(figures.CP.LevelRequired)},
                                    {QStringLiteral("CP's Available"), FigureText(figures.CP.Available)},
                                    {QStringLiteral("CP's Remaining"), FigureText(figures.CP.Remaining)},
                                });
    const TInfoFigures& info = figures.Info;
    // HP Range is a single cell, low and high joined by a dash, so it right-aligns as one figure.
    text += QLatin1Char('\n') +
            FigureList({
                {QStringLiteral("HP Range"), FigureText(info.HPLow) + QStringLiteral(" - ") + FigureText(info.HPHigh)},
                {QStringLiteral("Average"), FigureText(info.HPAverage)},
                {QStringLiteral("Mana / Kai"), FigureText(info.ManaKai)},
                {QStringLiteral("Mana Regen"), FigureText(info.ManaRegen)},
            });
    const TEncumbrance& encumbrance = info.Encumbrance;
    const auto right = TColumnAlign::Right;
    // The heading row doubles as the block's caption row; the figure row leaves the first column
    // empty so each figure sits under its heading.
    text += QLatin1Char('\n') + AlignedColumns(
                                    {
                                        {QStringLiteral("Encumberance"), QStringLiteral("Total"),
                                         QStringLiteral("Light"), QStringLiteral("Medium"), QStringLiteral("Heavy")},
                                        {QString(), FigureText(encumbrance.Total), FigureText(encumbrance.Light),
                                         FigureText(encumbrance.Medium), FigureText(encumbrance.Heavy)},
                                    },
                                    {TColumnAlign::Left, right, right, right, right});
    return text;
}

QAction* AttachPlanSummary(TPlanView& view) {
    // The action is a child of the view, which outlives every use of the lambda's reference to
    // view.
    auto* copySummary = new QAction(QStringLiteral("Copy &summary"), &view);
    copySummary->setObjectName(QStringLiteral("CopySummary"));
    copySummary->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QObject::connect(copySummary, &QAction::triggered, &view, [&view] {
        // The snapshot is read when the command runs, so it copies the plan on show at that
        // moment; an empty text, meaning no plan, leaves the clipboard as it was.
        const QString text = PlanSummaryText(view.Snapshot());
        if (!text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
        }
    });
    view.AddPlanAction(copySummary);
    return copySummary;
}

}  // namespace expcalc
