/*
 * Checks the plan summary command from end to end. Each test drives the window through a harness,
 * triggers the CopySummary action or presses Ctrl+Shift+C, and compares the clipboard with
 * PlanSummaryText of the window's plan snapshot. The first test then parses that text with the
 * local helpers Blocks, Figure and CellUnder. It checks each figure against the label or edit that
 * shows it, and checks that the lines of each block have equal length. The other tests check where
 * the shortcut and the context menu reach, and that nothing is copied when the data files are
 * missing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "data/attribute_rows.h"
#include "extras/plan_summary.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// The summary's blocks, split at blank lines.
QList<QStringList> Blocks(const QString& text) {
    // The list starts with one empty block so the first line has somewhere to go. Because of the
    // check below, a run of blank lines opens only one new block.
    QList<QStringList> blocks{QStringList()};
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            if (!blocks.back().isEmpty()) {
                blocks.append(QStringList());
            }
        } else {
            blocks.back().append(line);
        }
    }
    // A trailing newline leaves an empty last block. For example, "a\n\nb\n" yields [a], [b], []
    // before this step and [a], [b] after it.
    if (blocks.back().isEmpty()) {
        blocks.removeLast();
    }
    return blocks;
}

// The figure after `key` on the line that starts with it.
QString Figure(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Requiring two spaces after the key stops "Level" from matching the "Level Required"
        // line, whose key is followed by only one space.
        if (line.startsWith(key + QStringLiteral("  "))) {
            return line.mid(key.size()).trimmed();
        }
    }
    // A missing key returns a readable marker instead of an empty string, so a failed comparison
    // names the key.
    return QStringLiteral("(no line for %1)").arg(key);
}

// The cell of `line` that ends where `heading` ends in `headings`.
QString CellUnder(const QString& line, const QString& headings, const QString& heading) {
    // end is one past the heading's last character. The cells of a right-aligned column end at
    // that same position.
    const qsizetype end = headings.indexOf(heading) + heading.size();
    const QString upToEnd = line.left(end);
    // A non-space character right after end means the cell runs past its heading.
    if (end < line.size() && line[end] != QLatin1Char(' ')) {
        return QStringLiteral("(misaligned: %1)").arg(line);
    }
    // The cell is the text after the last two-space gap before end. With headings "      Base"
    // (end 10) and the line "STR     40", the last gap starts at 6, so the cell is "40".
    return upToEnd.mid(upToEnd.lastIndexOf(QStringLiteral("  ")) + 2).trimmed();
}

TEST(PlanSummary, ShowsTheFiguresTheWindowShows) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    harness.ChooseRace(2);   // Crag Troll
    harness.ChooseClass(1);  // Runecaster (a mage: mana and regeneration)
    harness.ClickLevel(10);
    harness.TypeInto(0, QStringLiteral("75"));
    harness.TypeInto(1, QStringLiteral("45"));
    harness.TypeInto(4, QStringLiteral("130"));  // above the maximum: costed as typed
    harness.Step(5, true);
    // The level check confirms that the click reached the chart.
    ASSERT_EQ(form.Window->PlanView().Snapshot().Figures.Level, 10);
    // Edit[19] is row 4's Current edit, and it keeps 130 even though that is above the maximum.
    ASSERT_EQ(form.Edit[19]->text(), QStringLiteral("130"));

    harness.Action(QStringLiteral("CopySummary"))->trigger();
    const QString text = ClipboardText();
    // Once the text is known to equal the function's output, the checks below tie that output to
    // the widgets.
    ASSERT_EQ(text, PlanSummaryText(form.Window->PlanView().Snapshot()));
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));

    // Race, class and the percentages as the labels show them.
    EXPECT_TRUE(Figure(text, QStringLiteral("Race")).startsWith(QStringLiteral("Crag Troll")));
    // The race line holds the name first and the label's percentage last.
    EXPECT_TRUE(Figure(text, QStringLiteral("Race")).endsWith(form.Label3->text()));
    EXPECT_TRUE(Figure(text, QStringLiteral("Class")).startsWith(QStringLiteral("Runecaster")));
    EXPECT_TRUE(Figure(text, QStringLiteral("Class")).endsWith(form.Label4->text()));
    EXPECT_EQ(Figure(text, QStringLiteral("Total")), form.Label18->text());
    EXPECT_EQ(Figure(text, QStringLiteral("Level")), QStringLiteral("10"));
    // The experience figure is column 1 of chart item 9, which is level 10.
    EXPECT_EQ(Figure(text, QStringLiteral("Experience")), form.ListView1->topLevelItem(9)->text(1));

    // The attribute table: each figure under its column's heading.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype headingAt =
        lines.indexOf(QRegularExpression(QStringLiteral("^\\s+Base\\s+Max\\s+Current\\s+Used$")));
    ASSERT_GE(headingAt, 0) << text.toStdString();
    const QString headings = lines[headingAt];
    const QStringList columns{QStringLiteral("Base"), QStringLiteral("Max"), QStringLiteral("Current"),
                              QStringLiteral("Used")};
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        // lines.value returns an empty string past the end, so a short text fails the caption
        // assertion instead of indexing out of range.
        const QString line = lines.value(headingAt + 1 + static_cast<qsizetype>(row));
        const QString caption = QString::fromUtf8(kAttributeRowInfo[row].Caption);
        ASSERT_TRUE(line.startsWith(caption)) << line.toStdString();
        for (int column = 0; column < columns.size(); ++column) {
            // Row 0's Base cell is compared with Edit[1] and its Used cell with Edit[4]. Row 1
            // starts at Edit[5].
            EXPECT_EQ(CellUnder(line, headings, columns[column]),
                      form.Edit[1 + 4 * row + static_cast<std::size_t>(column)]->text())
                << caption.toStdString() << " " << columns[column].toStdString();
        }
    }
    const QString totals = lines.value(headingAt + 7);
    ASSERT_TRUE(totals.startsWith(QStringLiteral("Totals"))) << totals.toStdString();
    EXPECT_EQ(CellUnder(totals, headings, QStringLiteral("Base")), form.Edit[25]->text());
    EXPECT_EQ(CellUnder(totals, headings, QStringLiteral("Used")), form.Edit[26]->text());

    // The CP figures and the Info page.
    EXPECT_EQ(Figure(text, QStringLiteral("Level Required")), form.Edit[27]->text());
    EXPECT_EQ(Figure(text, QStringLiteral("CP's Available")), form.Edit[28]->text());
    EXPECT_EQ(Figure(text, QStringLiteral("CP's Remaining")), form.Edit[29]->text());
    // The HP range joins the minimum and maximum edits with " - ".
    EXPECT_EQ(Figure(text, QStringLiteral("HP Range")),
              form.Edit[30]->text() + QStringLiteral(" - ") + form.Edit[31]->text());
    EXPECT_EQ(Figure(text, QStringLiteral("Average")), form.Edit[32]->text());
    EXPECT_EQ(Figure(text, QStringLiteral("Mana / Kai")), form.Edit[33]->text());
    EXPECT_EQ(Figure(text, QStringLiteral("Mana Regen")), form.Edit[34]->text());
    // The heading keeps the spelling "Encumberance". The line below it holds the four figures,
    // each under its heading on this line.
    const qsizetype encumbranceAt = lines.indexOf(QRegularExpression(QStringLiteral("^Encumberance\\s.*")));
    ASSERT_GE(encumbranceAt, 0);
    const QStringList encumbranceColumns{QStringLiteral("Total"), QStringLiteral("Light"), QStringLiteral("Medium"),
                                         QStringLiteral("Heavy")};
    for (int column = 0; column < encumbranceColumns.size(); ++column) {
        EXPECT_EQ(CellUnder(lines.value(encumbranceAt + 1), lines[encumbranceAt], encumbranceColumns[column]),
                  form.Edit[35 + static_cast<std::size_t>(column)]->text());
    }

    // Within each block the figures end in one column, so every line of a
    // block is as long as the others.
    for (const QStringList& block : Blocks(text)) {
        for (const QString& line : block) {
            EXPECT_EQ(line.size(), block.front().size()) << line.toStdString();
            EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << line.toStdString();
        }
    }
}

TEST(PlanSummary, CtrlShiftCCopiesFromAnywhereInTheWindow) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    harness.TypeInto(2, QStringLiteral("52"));

    struct Place {
        const char* name;
        QWidget* widget;
    };
    // Four widgets of different kinds take focus in turn, and the shortcut must copy the summary
    // from each of them.
    for (const Place& place : {Place{"Current edit", harness.Current(2)}, Place{"chart", form.ListView1},
                               Place{"race list", form.ComboBox1}, Place{"OK button", form.Button1}}) {
        SCOPED_TRACE(place.name);
        place.widget->setFocus();
        // The marker is reset before each press, so a copy made in an earlier pass cannot satisfy
        // this one.
        SetClipboardMarker();
        QTest::keyClick(place.widget, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ClipboardText(), PlanSummaryText(form.Window->PlanView().Snapshot()));
    }
    // The Current edit kept its text, and its own Ctrl+C still copies nothing.
    EXPECT_EQ(harness.Current(2)->text(), QStringLiteral("52"));
    harness.Current(2)->setFocus();
    harness.Current(2)->selectAll();
    SetClipboardMarker();
    // Plain Ctrl+C on the selected Current edit must leave the marker in place and the edit's text
    // unchanged.
    QTest::keyClick(harness.Current(2), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), kClipboardMarker);
    EXPECT_EQ(harness.Current(2)->text(), QStringLiteral("52"));
}

TEST(PlanSummary, PagesOfferItInTheirContextMenuWhileEditsKeepTheirOwn) {
    TFormHarness harness(ExtrasFixture(QStringLiteral("plan")), TExtras::Attached);
    TFormControls& form = harness.Form();
    QAction* copySummary = harness.Action(QStringLiteral("CopySummary"));

    // Right-click on a page's background, on a label of it, and on a Current edit.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    struct Click {
        const char* name;
        QWidget* target;
        QPoint pos;
        bool offersSummary;
    };
    QLabel* label = nullptr;
    // The label is found by its text. If several labels match, the last one found is used.
    for (QLabel* candidate : form.TabSheet1->findChildren<QLabel*>()) {
        if (candidate->text() == QStringLiteral("Level Required")) {
            label = candidate;
        }
    }
    ASSERT_NE(label, nullptr);
    // Each point is chosen to hit the target's own background, as the assertion below requires.
    // The Current edit is the exception, since the edit itself is the target.
    for (const Click& click : {Click{"Info page", form.TabSheet2, QPoint(5, 200), true},
                               Click{"CP's page", form.TabSheet1, QPoint(5, 250), true},
                               Click{"label on CP's page", label, QPoint(2, 2), true},
                               Click{"Current edit", harness.Current(0), QPoint(3, 3), false}}) {
        SCOPED_TRACE(click.name);
        if (click.target == form.TabSheet1 || click.target == label || click.target == harness.Current(0)) {
            form.PageControl1->setCurrentWidget(form.TabSheet1);
        }
        ASSERT_TRUE(click.target->childAt(click.pos) == nullptr || click.target == harness.Current(0));
        QContextMenuEvent event(QContextMenuEvent::Mouse, click.pos, click.target->mapToGlobal(click.pos));
        QApplication::sendEvent(click.target, &event);
        // sendEvent delivers the event at once, so a menu opened by the handler is already the
        // active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().contains(copySummary), click.offersSummary);
        if (!click.offersSummary) {
            EXPECT_FALSE(menu->actions().isEmpty());  // the edit's own menu
        }
        // Closing the menu makes sure the next pass reads the menu that its own click opens.
        menu->close();
    }

    SetClipboardMarker();
    // Triggering the action directly copies the same summary as the shortcut.
    copySummary->trigger();
    EXPECT_EQ(ClipboardText(), PlanSummaryText(form.Window->PlanView().Snapshot()));
}

TEST(PlanSummary, WithoutDataLeavesTheClipboardAlone) {
    // With the no_data fixture the window reports errors, the summary is empty, and the shortcut
    // must leave the marker in place.
    TFormHarness harness(ExtrasFixture(QStringLiteral("no_data")), TExtras::Attached);
    ASSERT_FALSE(harness.Errors().isEmpty());
    EXPECT_TRUE(PlanSummaryText(harness.Snapshot()).isEmpty());
    SetClipboardMarker();
    harness.Form().ComboBox1->setFocus();
    QTest::keyClick(harness.Form().ComboBox1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ClipboardText(), kClipboardMarker);
}

}  // namespace
}  // namespace expcalc::test
