// The chart paints its plain figures itself rather than through the style:
// every pixel must stay what the style paints. Two charts side by side, one
// with the chart's own cell painting and one with Qt's stock delegate (and
// the chart's alignment), are grabbed in each state and compared.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/app_style.h"
#include "controls/chart_cell_painter.h"
#include "controls/chart_view.h"

namespace expcalc::test {
namespace {

// Qt's own painting of every cell, aligned as the chart aligns its amounts.
class TStockDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() > 0) {
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
};

QFont Face(qreal pixels) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(static_cast<int>(pixels));
    return face;
}

// Every colour group and role a cell's text or background can take differs,
// so that a text drawn in the wrong one shows.
QPalette TellingPalette() {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorGroup group, QColor text, QColor highlight, QColor highlighted,
                                QColor base) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlighted);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, base.darker(110));
    };
    set(QPalette::Active, Qt::black, QColor(0, 90, 200), Qt::white, Qt::white);
    set(QPalette::Inactive, QColor(90, 0, 0), QColor(120, 150, 190), QColor(255, 255, 170), QColor(250, 250, 240));
    set(QPalette::Disabled, QColor(150, 150, 150), QColor(200, 200, 200), QColor(60, 60, 60), QColor(240, 240, 240));
    return palette;
}

// Rows as the chart holds them, with cells the chart never shows in
// between: texts that are not plain ASCII, a space at the end, two lines,
// a check box, an icon, a colour and a face of their own.
void FillRows(QTreeWidget& chart) {
    static const char* const kAmounts[] = {"0",       "12", "81,123",    "1,234,567", "-4,120",
                                           "111,111", "10", "987,654,3", "12 345",    "7,777,777"};
    for (int row = 0; row < 30; ++row) {
        auto* item = new QTreeWidgetItem(&chart);
        item->setText(0, QString::number(row * 7 + 1));
        item->setText(1, QString::fromLatin1(kAmounts[row % 10]));
        item->setText(2, QString::fromLatin1(kAmounts[(row * 3 + 1) % 10]));
    }
    chart.topLevelItem(4)->setText(1, QStringLiteral("1\u00a0234\u00a0567"));
    chart.topLevelItem(5)->setText(2, QStringLiteral("\u0661\u0662\u0663,\u0664\u0665\u0666"));
    chart.topLevelItem(6)->setText(1, QStringLiteral("42 "));
    chart.topLevelItem(7)->setText(2, QStringLiteral("12\n34"));
    chart.topLevelItem(8)->setCheckState(0, Qt::Checked);
    QPixmap square(8, 8);
    square.fill(Qt::darkGreen);
    chart.topLevelItem(9)->setIcon(1, QIcon(square));
    chart.topLevelItem(10)->setForeground(2, QColor(200, 40, 40));
    QFont bold = chart.font();
    bold.setBold(true);
    chart.topLevelItem(11)->setFont(1, bold);
    chart.topLevelItem(12)->setTextAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    QFont underlined = chart.font();
    underlined.setUnderline(true);
    chart.topLevelItem(13)->setFont(2, underlined);
    chart.topLevelItem(14)->setTextAlignment(0, Qt::AlignBottom | Qt::AlignRight);
}

enum class TStyle { Fusion, Program };

// One chart painted either way, in one window, on one style: a Fusion style
// of their own, or the program's style, a proxy over the platform's.
struct TChartPair {
    explicit TChartPair(TStyle which) {
        if (which == TStyle::Program) {
            InstallApplicationStyle();
        } else {
            style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        }
        for (TChartView* chart : {ours, stock}) {
            if (style) {
                chart->setStyle(style.get());
            }
            chart->setPalette(TellingPalette());
            chart->setFont(Face(11));
            chart->setColumnCount(3);
            chart->setHeaderLabels({QStringLiteral("Lv"), QStringLiteral("Exp"), QStringLiteral("Diff")});
            chart->setRootIsDecorated(false);
            chart->setIndentation(0);
            chart->setUniformRowHeights(true);
            chart->setAllColumnsShowFocus(true);
            chart->setSelectionBehavior(QAbstractItemView::SelectRows);
            FillRows(*chart);
        }
        stock->setItemDelegate(new TStockDelegate(stock));
        focusTaker->setGeometry(320, 10, 70, 24);
        host.resize(400, 700);
        host.show();
        QApplication::setActiveWindow(&host);
    }

    // Applies `change` to both charts.
    void Both(const std::function<void(TChartView&)>& change) {
        change(*ours);
        change(*stock);
    }

    void Resize(int width, int height) {
        ours->setGeometry(0, 0, width, height);
        stock->setGeometry(0, height + 4, width, height);
    }

    // Grabs each chart in turn, each holding the keyboard focus if asked.
    void ExpectSamePixels(bool focused) {
        QImage images[2];
        int n = 0;
        for (TChartView* chart : {ours, stock}) {
            // An item view shows itself active only while it has the focus.
            (focused ? static_cast<QWidget*>(chart) : focusTaker)->setFocus();
            if (host.isActiveWindow()) {
                ASSERT_EQ(chart->hasFocus(), focused);
            }
            images[n++] = chart->grab().toImage();
        }
        ASSERT_EQ(images[0].size(), images[1].size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < images[0].height(); ++y) {
            for (int x = 0; x < images[0].width(); ++x) {
                if (images[0].pixel(x, y) != images[1].pixel(x, y)) {
                    if (differing++ == 0) {
                        first = QPoint(x, y);
                    }
                }
            }
        }
        // For a look at a difference: CHART_PAINT_DUMP=<folder> keeps the last pair.
        if (differing > 0 && qEnvironmentVariableIsSet("CHART_PAINT_DUMP")) {
            images[0].save(qEnvironmentVariable("CHART_PAINT_DUMP") + "/ours.png");
            images[1].save(qEnvironmentVariable("CHART_PAINT_DUMP") + "/stock.png");
        }
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
    }

    std::unique_ptr<QStyle> style;
    QWidget host;
    TChartView* ours = new TChartView(&host);
    TChartView* stock = new TChartView(&host);
    QWidget* focusTaker = new QPushButton(QStringLiteral("Elsewhere"), &host);
    QWidget elsewhere;  // takes the activation from the charts' window
};

std::function<void(TChartView&)> Select(int row) {
    return [row](TChartView& chart) { chart.setCurrentItem(chart.topLevelItem(row)); };
}

struct TScene {
    const char* Name;
    std::function<void(TChartView&)> Set;
    bool Focused = false;
    bool Active = true;
};

TEST(ChartPaint, EveryStateLooksAsTheStylePaintsIt) {
    const auto currentOnly = [](int selectedRow, int currentRow) {
        return [=](TChartView& chart) {
            chart.setCurrentItem(chart.topLevelItem(selectedRow));
            chart.setCurrentItem(chart.topLevelItem(currentRow), 0, QItemSelectionModel::NoUpdate);
        };
    };
    const std::vector<TScene> scenes = {
        {"nothing selected", [](TChartView& chart) { chart.clearSelection(); }},
        {"a selected row", Select(3)},
        {"the focused row selected", Select(2), true},
        {"the focused row beside the selected one", currentOnly(2, 3), true},
        {"an inactive window", Select(3), false, false},
        {"a row under the mouse",
         [](TChartView& chart) {
             Select(2)(chart);
             chart.viewport()->setAttribute(Qt::WA_Hover);
             const QPointF over = chart.visualItemRect(chart.topLevelItem(5)).center();
             QHoverEvent hover(QEvent::HoverEnter, over, chart.viewport()->mapToGlobal(over), QPointF(-1, -1));
             QApplication::sendEvent(chart.viewport(), &hover);
         }},
        {"a disabled chart", [](TChartView& chart) { Select(4)(chart), chart.setEnabled(false); }},
        {"alternating rows", [](TChartView& chart) { chart.setAlternatingRowColors(true), Select(5)(chart); }},
        {"a larger face", [](TChartView& chart) { chart.setFont(Face(17)), Select(1)(chart); }, true},
        {"a smaller face", [](TChartView& chart) { chart.setFont(Face(8)), Select(1)(chart); }},
        {"a face in points",
         [](TChartView& chart) {
             QFont face = Face(11);
             face.setPointSizeF(9.5);
             chart.setFont(face);
             Select(2)(chart);
         }},
        {"right to left", [](TChartView& chart) { chart.setLayoutDirection(Qt::RightToLeft), Select(3)(chart); }},
        {"scrolled", [](TChartView& chart) { Select(20)(chart), chart.scrollToItem(chart.topLevelItem(27)); }},
    };
    for (const TStyle style : {TStyle::Fusion, TStyle::Program}) {
        SCOPED_TRACE(style == TStyle::Fusion ? "Fusion" : "the program's style");
        for (const TScene& scene : scenes) {
            SCOPED_TRACE(scene.Name);
            TChartPair pair(style);
            pair.Resize(260, 300);
            pair.Both(scene.Set);
            if (!scene.Active) {
                pair.elsewhere.show();
                QApplication::setActiveWindow(&pair.elsewhere);
                ASSERT_FALSE(pair.host.isActiveWindow());
            }
            pair.ExpectSamePixels(scene.Focused && scene.Active);
        }
    }
}

// Narrowed a pixel at a time, every cell passes the point where its text
// no longer fits and the style cuts it with "…".
TEST(ChartPaint, NarrowingChartsCutTheirTextsAsTheStyleDoes) {
    for (const int pixels : {8, 11, 15}) {
        SCOPED_TRACE(pixels);
        TChartPair pair(TStyle::Program);
        pair.Both([pixels](TChartView& chart) {
            chart.setFont(Face(pixels));
            chart.setCurrentItem(chart.topLevelItem(1));
        });
        for (int width = 150; width >= 20; --width) {
            SCOPED_TRACE(width);
            pair.Resize(width, 160);
            pair.ExpectSamePixels(false);
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

// The chart's own painting is what keeps its first frame cheap: its plain
// figures skip the style, and only cells it paints as the style does.
TEST(ChartPaint, OnlyPlainCellsSkipTheStyle) {
    TChartPair pair(TStyle::Fusion);
    pair.Resize(260, 300);
    QTreeWidget& chart = *pair.ours;
    QImage canvas(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const auto cell = [&chart](int row, int column) {
        QStyleOptionViewItem option;
        option.initFrom(chart.viewport());
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.widget = &chart;
        option.showDecorationSelected = true;
        option.rect = chart.visualItemRect(chart.topLevelItem(row));
        option.rect.setWidth(chart.columnWidth(column));
        option.font = chart.font();
        option.text = chart.topLevelItem(row)->text(column);
        option.displayAlignment = column > 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        option.features = QStyleOptionViewItem::HasDisplay;
        return option;
    };
    struct TCase {
        const char* Name;
        std::function<void(QStyleOptionViewItem&)> Change;
        bool Plain;
    };
    const std::vector<TCase> cases = {
        {"a figure", [](QStyleOptionViewItem&) {}, true},
        {"a selected figure", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_Selected; }, true},
        {"a level", [](QStyleOptionViewItem& o) { o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter; }, true},
        {"right to left", [](QStyleOptionViewItem& o) { o.direction = Qt::RightToLeft; }, true},
        {"no text", [](QStyleOptionViewItem& o) { o.text.clear(); }, true},
        {"too wide to fit", [](QStyleOptionViewItem& o) { o.rect.setWidth(12); }, false},
        {"two lines", [](QStyleOptionViewItem& o) { o.text.replace(QLatin1Char(','), QChar::LineSeparator); }, false},
        {"with the focus frame", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_HasFocus; }, false},
        {"being edited", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_Editing; }, false},
        {"with an icon", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasDecoration; }, false},
        {"with a check box", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasCheckIndicator; },
         false},
        {"wrapped", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::WrapText; }, false},
        {"selected only under its text", [](QStyleOptionViewItem& o) { o.showDecorationSelected = false; }, false},
        {"no widget", [](QStyleOptionViewItem& o) { o.widget = nullptr; }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStyleOptionViewItem option = cell(3, 1);
        ASSERT_EQ(option.text, "1,234,567");
        c.Change(option);
        EXPECT_EQ(PaintPlainCell(&painter, option), c.Plain);
    }
    // Under the program's style, a proxy over Fusion, the same; on another
    // style the chart leaves every cell to the style.
    InstallApplicationStyle();
    chart.setStyle(nullptr);
    const auto* program = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(PaintPlainCell(&painter, cell(3, 1)),
              program->baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0);
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    chart.setStyle(windows.get());
    EXPECT_FALSE(PaintPlainCell(&painter, cell(3, 1)));
}

}  // namespace
}  // namespace expcalc::test
