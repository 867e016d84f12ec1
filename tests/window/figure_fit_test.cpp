// Every figure is shown whole at the design size: the widest text each edit
// and each chart column can get from the sample data is measured against
// the room the control really gives its text. What cannot fit is cut
// visibly and kept whole in its tooltip, for assistive tools and in copies.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <map>

#include "controls/chart_view.h"
#include "controls/fitted_edit.h"
#include "rules/character_plan.h"
#include "support/form_harness.h"
#include "text/figure_text.h"

namespace expcalc::test {
namespace {

// The width an edit gives its text: inside the style's frame, the text
// margins and QLineEdit's own inner margin of 2 pixels on each side.
int ContentWidth(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    constexpr int kLineEditInnerMargin = 2;
    return contents.width() - 2 * kLineEditInnerMargin;
}

// The width a chart cell gives its text: the column less the item text
// margin (the style's focus frame margin and one pixel) on each side.
int CellContentWidth(const QTreeWidget& list, int column) {
    const int textMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.columnWidth(column) - 2 * textMargin;
}

// Lowest and highest value an edit can show.
struct TSpan {
    std::int64_t Low = std::numeric_limits<std::int64_t>::max();
    std::int64_t High = std::numeric_limits<std::int64_t>::min();

    void Take(std::int64_t value) {
        Low = std::min(Low, value);
        High = std::max(High, value);
    }
};

// Every race and class of the data, every level, each attribute at either
// end of its range (every figure grows or shrinks with each attribute, so
// its extremes lie at the ends): the span of each numbered edit.
std::map<int, TSpan> FigureSpans(const std::vector<TRaceData>& races, const std::vector<TClassData>& classes) {
    std::map<int, TSpan> spans;
    for (const TRaceData& race : races) {
        spans[kBaseTotalEdit].Take(BaseTotal(race));
        for (std::size_t row = 0; row < kAttributeRows; ++row) {
            const TAttributeEdits edits = AttributeEdits(row);
            const TAttributeRange range = AttributeRange(race, row);
            spans[edits.Base].Take(race.*kAttributeRowInfo[row].Base);
            spans[edits.Max].Take(race.*kAttributeRowInfo[row].Max);
            spans[edits.Current].Take(range.Min);
            spans[edits.Current].Take(range.Max);
        }
        for (std::int32_t level = 1; level <= kLastLevel; ++level) {
            for (unsigned ends = 0; ends < (1u << kAttributeRows); ++ends) {
                TAttributeValues values{};
                for (std::size_t row = 0; row < kAttributeRows; ++row) {
                    const TAttributeRange range = AttributeRange(race, row);
                    const std::int16_t value = (ends >> row & 1u) != 0 ? range.Max : range.Min;
                    values[row] = {value, value};
                }
                const TCPFigures cp = CPFigures(race, level, values);
                for (std::size_t row = 0; row < kAttributeRows; ++row) {
                    spans[AttributeEdits(row).Used].Take(cp.Used[row]);
                }
                spans[kUsedTotalEdit].Take(cp.UsedTotal);
                spans[kLevelRequiredEdit].Take(cp.LevelRequired);
                spans[kCPAvailableEdit].Take(cp.Available);
                spans[kCPRemainingEdit].Take(cp.Remaining);
                // AGL (row 3) changes no Info figure.
                if ((ends & 8u) != 0) {
                    continue;
                }
                for (const TClassData& cls : classes) {
                    const TInfoFigures info = InfoFigures(race, cls, level, values);
                    spans[kHPLowEdit].Take(info.HPLow);
                    spans[kHPHighEdit].Take(info.HPHigh);
                    spans[kHPAverageEdit].Take(info.HPAverage);
                    spans[kManaKaiEdit].Take(info.ManaKai);
                    spans[kManaRegenEdit].Take(info.ManaRegen);
                    spans[kEncumbranceTotalEdit].Take(info.Encumbrance.Total);
                    spans[kEncumbranceLightEdit].Take(info.Encumbrance.Light);
                    spans[kEncumbranceMediumEdit].Take(info.Encumbrance.Medium);
                    spans[kEncumbranceHeavyEdit].Take(info.Encumbrance.Heavy);
                }
            }
        }
    }
    return spans;
}

TEST(FigureFit, EveryFigureOfTheSampleDataShowsWholeAtTheDesignSize) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    ASSERT_EQ(h.Window().size(), QSize(TTExpCalcForm::kDesignClientWidth, TTExpCalcForm::kDesignClientHeight));
    const std::map<int, TSpan> spans = FigureSpans(h.Races(), h.Classes());
    ASSERT_EQ(spans.size(), static_cast<std::size_t>(kLastEdit));
    // The figures the issue found cut, among them.
    EXPECT_GE(spans.at(kCPAvailableEdit).High, 11540);
    EXPECT_LT(spans.at(kCPRemainingEdit).Low, -1000);

    for (const auto& [number, span] : spans) {
        QLineEdit* edit = h.Form().Edit.at(static_cast<std::size_t>(number));
        auto* fitted = qobject_cast<TFittedEdit*>(edit);
        ASSERT_NE(fitted, nullptr) << number;
        const bool current = !edit->isReadOnly();
        for (const std::int64_t value : {span.Low, span.High}) {
            // The arrows write grouped text into the Current edits.
            const QString text = current ? GroupedText(value) : FigureText(value);
            edit->setText(text);
            SCOPED_TRACE("Edit" + std::to_string(number) + " " + text.toStdString());
            EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(text), ContentWidth(*edit));
            EXPECT_FALSE(fitted->IsElided());
            EXPECT_EQ(fitted->ShownText(), text);
        }
    }
}

TEST(FigureFit, ChartAmountsShowWholeAtTheDesignSizeAndTakeTheSpareWidth) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTreeWidget* list = h.Form().ListView1;
    const QFontMetrics metrics(list->font());
    int highestPercent = 0;
    for (int race = 0; race < h.Form().ComboBox1->count(); ++race) {
        h.ChooseRace(race);
        for (int cls = 0; cls < h.Form().ComboBox2->count(); ++cls) {
            h.ChooseClass(cls);
            highestPercent = std::max(highestPercent, h.Snapshot().Figures.TotalPercent);
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                for (int column = 0; column < TChartView::kColumns; ++column) {
                    const QString text = list->topLevelItem(row)->text(column);
                    ASSERT_LE(metrics.horizontalAdvance(text), CellContentWidth(*list, column))
                        << h.Snapshot().Figures.TotalPercent << " % level " << row + 1 << " " << text.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(highestPercent, 210);

    const int levelWidth = list->columnWidth(0);
    const auto columnsWidth = [list] { return list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2); };
    EXPECT_EQ(columnsWidth(), list->viewport()->width());
    const int experienceWidth = list->columnWidth(1);
    const int differenceWidth = list->columnWidth(2);
    h.Window().resize(h.Window().width() + 100, h.Window().height());
    EXPECT_EQ(list->columnWidth(0), levelWidth);
    EXPECT_EQ(list->columnWidth(1), experienceWidth + 50);
    EXPECT_EQ(list->columnWidth(2), differenceWidth + 50);
    EXPECT_EQ(columnsWidth(), list->viewport()->width());
}

// A figure edit at the design's size and face, outside the window.
class OverlongFigure : public testing::Test {
protected:
    OverlongFigure() {
        QFont face(QStringLiteral("Liberation Sans"));
        face.setPixelSize(11);
        page.setFont(face);
        edit->setGeometry(0, 0, 33, 21);
        edit->setReadOnly(true);
        page.show();
    }

    QWidget page;
    TFittedEdit* edit = new TFittedEdit(&page);
};

TEST_F(OverlongFigure, IsDrawnSmallerBeforeItIsCut) {
    edit->setText(QStringLiteral("-46414"));
    EXPECT_FALSE(edit->IsElided());
    EXPECT_LT(edit->font().pixelSize(), 11);
    EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), ContentWidth(*edit));
    EXPECT_TRUE(edit->toolTip().isEmpty());

    edit->setText(QStringLiteral("0"));  // back to the window's face
    EXPECT_EQ(edit->font(), page.font());
}

TEST_F(OverlongFigure, IsCutWithAMarkAndKeptWholeInItsTooltipForScreenReadersAndInCopies) {
    const QString whole = QStringLiteral("-2147483648");
    edit->setText(whole);
    ASSERT_TRUE(edit->IsElided());
    const QString shown = edit->ShownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("-2"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(shown), ContentWidth(*edit));
    EXPECT_EQ(edit->toolTip(), whole);
    EXPECT_EQ(edit->text(), whole);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), whole);

    // Any selection takes the whole figure.
    edit->setSelection(1, 2);
    EXPECT_EQ(edit->selectedText(), whole);
    QApplication::clipboard()->clear();
    edit->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), whole);

    // A problem's words follow the whole text.
    edit->SetProblem(QStringLiteral("Too low"));
    EXPECT_EQ(edit->toolTip(), whole + QStringLiteral("\nToo low"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Too low"));
}

TEST(FigureFit, ChartAmountsKeepEveryDigitInANarrowWindowWhichScrollsSideways) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTreeWidget* list = h.Form().ListView1;
    h.Window().resize(h.Window().minimumSize());
    // The sample data's highest percentages, 210 % in all: the widest amounts.
    h.ChooseRace(h.Form().ComboBox1->findText(QStringLiteral("Ashborn")));
    h.ChooseClass(h.Form().ComboBox2->findText(QStringLiteral("Arcanist")));
    h.ClickLevel(200);
    QTreeWidgetItem* row = list->topLevelItem(199);
    const QFontMetrics metrics(list->font());
    const int columns = list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2);
    ASSERT_GT(columns, list->viewport()->width());  // too narrow: the case in question
    for (int column = 0; column < TChartView::kColumns; ++column) {
        EXPECT_LE(metrics.horizontalAdvance(row->text(column)), CellContentWidth(*list, column))
            << row->text(column).toStdString();
    }
    EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), columns - list->viewport()->width());

    // Wide again: the columns fill the list and the scroll bar goes.
    h.Window().resize(h.Window().minimumWidth() + 200, h.Window().height());
    QApplication::processEvents();  // the view lays out its scroll bars late
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// A cell the user narrowed by its heading shows its whole text as tooltip.
TEST(FigureFit, ChartCellsCutByTheUserShowTheirWholeTextAsTooltip) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    QTreeWidget* list = h.Form().ListView1;
    h.ClickLevel(200);
    QTreeWidgetItem* row = list->topLevelItem(199);
    const QString whole = row->text(1);
    list->header()->resizeSection(1, list->columnWidth(1) / 2);
    ASSERT_GT(QFontMetrics(list->font()).horizontalAdvance(whole), CellContentWidth(*list, 1));
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);  // drawn with "…"

    const auto tooltipAt = [list](const QPoint& where) {
        QHelpEvent help(QEvent::ToolTip, where, list->viewport()->mapToGlobal(where));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A cell that fits has none.
    EXPECT_EQ(tooltipAt(list->visualItemRect(row).topLeft() + QPoint(5, 5)), QString());
    EXPECT_EQ(tooltipAt(list->visualItemRect(row).topLeft() + QPoint(list->columnWidth(0) + 5, 5)), whole);
    QToolTip::hideText();

    h.Form().ListView1->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Exp: ") + whole));
}

// The columns of the window's sums line up by place: every figure and
// value and both amount columns are right-aligned, in digits of one width, also
// where a long figure is drawn by the edit itself.
TEST(FigureFit, FiguresAndAmountsAreRightAlignedInDigitsOfOneWidth) {
    TFormHarness h(QStringLiteral(EXPCALC_EXAMPLES_DIR));
    const auto digitsOfOneWidth = [](const QFont& face) {
        const QFontMetrics metrics(face);
        const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '1'; digit <= '9'; ++digit) {
            if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) {
                return false;
            }
        }
        return true;
    };
    for (int n = 1; n <= kLastEdit; ++n) {
        QLineEdit* edit = h.Form().Edit.at(static_cast<std::size_t>(n));
        // The Current values too, beside Base, Max and Used.
        EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << "Edit" << n;
        if (edit->isReadOnly()) {
            EXPECT_TRUE(digitsOfOneWidth(edit->font())) << "Edit" << n;
        }
    }
    QTreeWidget* list = h.Form().ListView1;
    EXPECT_TRUE(digitsOfOneWidth(list->font()));
    for (int column = 1; column < 3; ++column) {
        EXPECT_TRUE(list->headerItem()->textAlignment(column) & Qt::AlignRight) << column;
    }

    // Drawn: a short figure ends at the right of its edit.
    h.Form().PageControl1->setCurrentIndex(0);
    QLineEdit* available = h.Form().Edit.at(kCPAvailableEdit);
    const QImage image = available->grab().toImage();
    const QColor background = image.pixelColor(image.width() / 2, 2);
    int leftmost = image.width();
    int rightmost = -1;
    for (int x = 3; x < image.width() - 3; ++x) {
        for (int y = 3; y < image.height() - 3; ++y) {
            if (image.pixelColor(x, y) != background) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    ASSERT_GE(rightmost, 0) << available->text().toStdString();
    EXPECT_GT(leftmost, image.width() / 3) << available->text().toStdString();
    EXPECT_GE(rightmost, image.width() - 8);
}

}  // namespace
}  // namespace expcalc::test
