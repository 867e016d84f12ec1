// The window's controls at their design places (pixels at 96 dpi; Qt scales
// them on high-dpi screens) and the anchoring of the chart and the OK button.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "controls/chart_view.h"
#include "controls/current_edit.h"
#include "controls/figure_label.h"
#include "controls/fitted_edit.h"
#include "controls/group_box.h"
#include "controls/list_popup.h"
#include "form/Unit1.h"
#include "text/figure_text.h"

namespace expcalc {

namespace {

constexpr int kEditWidth = 33;
constexpr int kEditHeight = 21;
constexpr int kUpDownWidth = 15;
constexpr int kLabelHeight = 13;

// Chart list and OK button at design size; they follow the window's
// right and bottom edges.
constexpr QRect kListDesign{300, 8, 287, 348};
constexpr QRect kButtonDesign{512, 363, 75, 25};

// The width of a caption as the label's size hint has it. For a caption of
// plain text with no mnemonic or tab, on a label with no margin, indent or frame
// (as all of the form's are), that is the one layout below; sizeHint lays
// the text out three times, the minimum size's two included, and the form's
// 28 captions are a noticeable part of its start-up.
int CaptionWidth(QLabel& label) {
    const QString& caption = label.text();
    if (caption.contains(u'&') || caption.contains(u'\t') || Qt::mightBeRichText(caption) || label.margin() != 0 ||
        label.indent() >= 0 || label.frameWidth() != 0 || !label.contentsMargins().isNull() || label.wordWrap()) {
        return label.sizeHint().width();
    }
    label.ensurePolished();
    constexpr int kRoom = 2000;  // what a label gives a caption with no width to keep to
    return label.fontMetrics().boundingRect(0, 0, kRoom, kRoom, Qt::AlignLeft, caption).width();
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->resize(CaptionWidth(*label), kLabelHeight);
    return label;
}

// A label that names an edit for assistive tools and points at it.
void AddBuddyLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, QWidget* buddy) {
    AddLabel(parent, name, caption, left, top)->setBuddy(buddy);
}

QLineEdit* AddReadOnlyEdit(QWidget* parent, int number, int left, int top, const QString& accessibleName) {
    // Made with its first figure: a text set afterwards is laid out twice.
    auto* edit = new TFittedEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setGeometry(left, top, kEditWidth, kEditHeight);
    // Figures line up by place, as in a column of sums.
    edit->setAlignment(Qt::AlignRight);
    // Shown in the button-face colour.
    edit->setReadOnly(true);
    // Reachable by the mouse for copying, skipped by Tab; assistive tools
    // reach it by its name, its caption's label and its value.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// A read-only figure with a caption to its left (4 pixels lower, like every
// caption of the pages).
struct TFigure {
    int Number;
    int Left, Top;
    const char* Caption;  // nullptr: none of its own
    int CaptionLeft;
    const char* AccessibleName;
};

template <std::size_t N>
void AddFigures(QWidget* parent, std::array<QLineEdit*, N>& edits, std::initializer_list<TFigure> figures) {
    for (const TFigure& figure : figures) {
        const auto n = static_cast<std::size_t>(figure.Number);
        edits.at(n) =
            AddReadOnlyEdit(parent, figure.Number, figure.Left, figure.Top, QString::fromUtf8(figure.AccessibleName));
        if (figure.Caption == nullptr) {
            continue;
        }
        const QString caption = QString::fromUtf8(figure.Caption);
        const QString name = QStringLiteral("Edit%1Label").arg(figure.Number);
        // A caption of words names its figure for assistive tools; a sign
        // between two figures ("-") would be read in place of the figure's
        // own name.
        if (std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); })) {
            AddBuddyLabel(parent, name, caption, figure.CaptionLeft, figure.Top + 4, edits.at(n));
        } else {
            AddLabel(parent, name, caption, figure.CaptionLeft, figure.Top + 4);
        }
    }
}

}  // namespace

void TTExpCalcForm::CreateControls() {
    setObjectName(QStringLiteral("TExpCalcForm"));
    if (isWindow()) {
        // On its own the form is the window: close button and system menu
        // only. Inside the program's window that window says so.
        setWindowTitle(QStringLiteral("Experience Calculator"));
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    }
    // A face with the metrics of the design's 8 point sans serif (13 pixel lines).
    QFont face(QStringLiteral("Liberation Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    setFont(face);
    setMinimumSize(kMinClientWidth, kMinClientHeight);
    resize(kDesignClientWidth, kDesignClientHeight);

    // --- Experience chart group: race, class and their percentages ---------
    auto* GroupBox2 = new TGroupBox(QStringLiteral("Experience Chart"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(4, 4, 289, 93);

    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(52, 16, 145, 21);
    ComboBox1->setMaxVisibleItems(14);
    ComboBox1->setAccessibleName(QStringLiteral("Race"));
    AddBuddyLabel(GroupBox2, QStringLiteral("Label1"), QStringLiteral("Race"), 12, 20, ComboBox1);

    ComboBox2 = new QComboBox(GroupBox2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(52, 40, 145, 21);
    ComboBox2->setMaxVisibleItems(16);
    KeepDropDownShort({ComboBox1, ComboBox2}, this);
    ComboBox2->setAccessibleName(QStringLiteral("Class"));
    AddBuddyLabel(GroupBox2, QStringLiteral("Label2"), QStringLiteral("Class"), 12, 44, ComboBox2);

    const auto percentLabel = [GroupBox2](const QString& name, int top, const QString& caption) {
        auto* label = new TFigureLabel(caption, QStringLiteral("0 %"), GroupBox2);
        label->setObjectName(name);
        label->setGeometry(236, top, 41, kLabelHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };
    Label3 = percentLabel(QStringLiteral("Label3"), 20, QStringLiteral("Race percent"));
    Label4 = percentLabel(QStringLiteral("Label4"), 44, QStringLiteral("Class percent"));
    Label18 = percentLabel(QStringLiteral("Label18"), 68, QStringLiteral("Total percent"));

    QFont bold = face;
    bold.setBold(true);
    AddLabel(GroupBox2, QStringLiteral("Label20"), QStringLiteral("+"), 204, 44)->setFont(bold);
    AddLabel(GroupBox2, QStringLiteral("Label21"), QStringLiteral("="), 204, 68)->setFont(bold);
    AddLabel(GroupBox2, QStringLiteral("Label22"), QStringLiteral("Total"), 12, 68);
    // The rule under the class percent: race plus class equals total.
    auto* bevel = new QFrame(GroupBox2);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(204, 62, 77, 2);

    // --- Pages ----------------------------------------------------------------
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 104, 289, 285);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("CP's"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Info"));

    // "CP's": column headings, then one row per attribute.
    AddLabel(TabSheet1, QStringLiteral("Label5"), QStringLiteral("Base"), 108, 8);
    AddLabel(TabSheet1, QStringLiteral("Label6"), QStringLiteral("Max"), 152, 8);
    AddLabel(TabSheet1, QStringLiteral("Label7"), QStringLiteral("Current"), 180, 8);
    AddLabel(TabSheet1, QStringLiteral("Label8"), QStringLiteral("Used"), 244, 8);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, PageControl1);
    QWidget* previousInTabOrder = PageControl1;
    for (std::size_t row = 0; row < kAttributeRows; ++row) {
        const int n = static_cast<int>(row);
        const int top = 28 + 24 * n;
        const TAttributeEdits edits = AttributeEdits(row);
        const QString caption = QString::fromUtf8(kAttributeRowInfo[row].Caption);

        Edit[edits.Base] = AddReadOnlyEdit(TabSheet1, edits.Base, 100, top, caption + QStringLiteral(" Base"));
        Edit[edits.Max] = AddReadOnlyEdit(TabSheet1, edits.Max, 140, top, caption + QStringLiteral(" Max"));

        auto* current = new TCurrentEdit(QStringLiteral("0"), TabSheet1);
        current->setObjectName(QStringLiteral("Edit%1").arg(edits.Current));
        current->setGeometry(180, top, kEditWidth, kEditHeight);
        current->setAccessibleName(caption + QStringLiteral(" Current"));
        Edit[edits.Current] = current;

        auto* upDown = new TUpDown(TabSheet1);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(n + 1));
        upDown->setGeometry(213, top, kUpDownWidth, kEditHeight);
        upDown->setAccessibleName(caption + QStringLiteral(" Current up-down"));
        upDown->SetAssociate(current);
        UpDown[row] = upDown;

        Edit[edits.Used] = AddReadOnlyEdit(TabSheet1, edits.Used, 236, top, caption + QStringLiteral(" Used"));

        AddBuddyLabel(TabSheet1, QStringLiteral("Label%1").arg(9 + n), caption, 8, top + 4, current);
        setTabOrder(previousInTabOrder, current);
        previousInTabOrder = current;
    }

    AddFigures(TabSheet1, Edit,
               {{kBaseTotalEdit, 100, 172, "Totals", 8, "Totals Base"},
                {kUsedTotalEdit, 236, 172, nullptr, 0, "Totals Used"},
                {kLevelRequiredEdit, 100, 196, "Level Required", 8, "Level Required"},
                {kCPAvailableEdit, 100, 220, "CP's Available", 8, "CP's Available"},
                {kCPRemainingEdit, 236, 220, "CP's Remaining", 140, "CP's Remaining"}});
    // The "Info" page's figures are made when it is first shown
    // (BuildInfoPage): most users never open it, and its fourteen controls
    // are a noticeable part of the start-up.

    // --- Experience chart -----------------------------------------------------
    // Its columns fit the amounts (the design's 44, 105 and 100 pixels cut
    // the long ones) and share the width the list gains.
    ListView1 = new TChartView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Experience chart"));
    ListView1->setGeometry(kListDesign);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels(ChartColumnCaptions());
    // The amounts' headings stand over their right-aligned figures.
    for (int column = 1; column < ListView1->columnCount(); ++column) {
        ListView1->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setIndentation(0);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setSectionsMovable(false);
    // The selection keeps its colour when the list loses the focus.
    QPalette listPalette = ListView1->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
    }
    ListView1->setPalette(listPalette);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(ListView1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(QStringLiteral("&Copy"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    // Shown in the menu; the chart's own Ctrl+C is handled in its key filter.
    Copy1->setShortcut(QKeySequence::Copy);
    Copy1->setShortcutContext(Qt::WidgetShortcut);

    // The pages' own menu holds the window's commands; their edits keep
    // their own menus.
    pageMenu_ = new QMenu(this);
    pageMenu_->setObjectName(QStringLiteral("PageMenu"));
    TabSheet1->setContextMenuPolicy(Qt::CustomContextMenu);
    TabSheet2->setContextMenuPolicy(Qt::CustomContextMenu);
    TabSheet2->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kButtonDesign);
    Button1->setAutoDefault(false);
    // "OK" alone does not say that the whole program ends.
    Button1->setAccessibleDescription(QStringLiteral("Closes the calculator"));

    setTabOrder(previousInTabOrder, ListView1);
    setTabOrder(ListView1, Button1);
}

void TTExpCalcForm::BuildInfoPage() {
    if (Edit[kHPLowEdit] != nullptr) {
        return;
    }
    // "Info": hit points, mana, regeneration and encumbrance.
    AddFigures(TabSheet2, Edit,
               {{kHPLowEdit, 100, 4, "HP Range", 8, "HP Range"},
                {kHPHighEdit, 152, 4, "-", 140, "HP Range upper end"},
                {kHPAverageEdit, 240, 4, "Average", 192, "Average"},
                {kManaKaiEdit, 100, 28, "Mana / Kai", 8, "Mana / Kai"},
                {kManaRegenEdit, 100, 52, "Mana Regen", 8, "Mana Regen"}});
    auto* GroupBox1 = new TGroupBox(QStringLiteral("Encumberance"), TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(4, 80, 273, 73);
    AddFigures(GroupBox1, Edit,
               {{kEncumbranceTotalEdit, 96, 16, "Total", 8, "Encumberance Total"},
                {kEncumbranceLightEdit, 232, 16, "Light", 144, "Encumberance Light"},
                {kEncumbranceMediumEdit, 96, 40, "Medium", 8, "Encumberance Medium"},
                {kEncumbranceHeavyEdit, 232, 40, "Heavy", 144, "Encumberance Heavy"}});
    // The figures of the plan on show, before anyone sees the page.
    WriteInfoFigures();
    // Children made after their page was shown stay hidden until shown;
    // a page never shown shows them with itself.
    if (TabSheet2->isVisible()) {
        for (QWidget* child : TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->show();
        }
    }
}

QWidget* TTExpCalcForm::InfoPage() {
    BuildInfoPage();
    return TabSheet2;
}

void TTExpCalcForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (ListView1 == nullptr) {
        return;
    }
    const int dw = width() - kDesignClientWidth;
    const int dh = height() - kDesignClientHeight;
    ListView1->setGeometry(kListDesign.adjusted(0, 0, dw, dh));
    Button1->setGeometry(kButtonDesign.translated(dw, dh));
}

}  // namespace expcalc
