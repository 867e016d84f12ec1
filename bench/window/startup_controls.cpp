// A reference for the startup benchmark: the controls the calculator shows
// at start, built plainly with Qt from the appearance test's record of the
// window (class, place and text of every widget, compiled in; the six
// up-downs as pairs of arrow buttons), in the calculator's face,
// with a menu bar and a 200-row chart - and nothing else: no data files,
// no rules, no settings, no undo, no program style, no drawing of our own.
// What it takes until idle is what Qt itself needs for those controls; the
// calculator's count less this one is what the program adds to them.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "run_until_idle.h"

namespace {

struct TRecorded {
    const char* Class;
    int X, Y, Width, Height;
    bool HasPlace;
    const char* Text;
};

// The widgets of the window as first shown, in the record's order
// (appearance_record.awk writes them from the appearance test's record).
constexpr TRecorded kRecord[] = {
#include "appearance_record.inc"
};

// An up-down as plainly as Qt builds one: two arrow buttons, one above the other.
QWidget* UpDown(QWidget* parent, const QRect& place) {
    auto* pair = new QWidget(parent);
    pair->setGeometry(place);
    const int half = place.height() / 2;
    auto* up = new QToolButton(pair);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    up->setGeometry(0, 0, place.width(), half);
    auto* down = new QToolButton(pair);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    down->setGeometry(0, half, place.width(), place.height() - half);
    return pair;
}

QString Grouped(long long value) {
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Experience Calculator"));
    for (const char* title : {"&File", "&Edit", "&View", "&Data", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i) {
            menu->addAction(QStringLiteral("Command %1").arg(i));
        }
    }
    auto* form = new QWidget;
    QFont face(QStringLiteral("Liberation Sans"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    form->setFont(face);
    window.setCentralWidget(form);
    const int menuHeight = window.menuBar()->sizeHint().height();
    window.resize(592, 392 + menuHeight);
    auto* folder = new QLabel(QStringLiteral("Data: /home/player/expcalc"), &window);
    folder->setGeometry(400, 0, 191, menuHeight);

    const QPoint origin(0, menuHeight);
    for (const TRecorded& entry : kRecord) {
        const QString kind = QString::fromLatin1(entry.Class);
        const QString text = QString::fromUtf8(entry.Text);
        const QRect recordedPlace(entry.X, entry.Y, entry.Width, entry.Height);
        const QRect place = recordedPlace.translated(-origin);
        QWidget* made = nullptr;
        if (kind == QLatin1String("expcalc::TGroupBox")) {
            made = new QGroupBox(QStringLiteral("Experience Chart"), form);
        } else if (kind == QLatin1String("QTabWidget")) {
            auto* tabs = new QTabWidget(form);
            tabs->addTab(new QWidget, QStringLiteral("CP's"));
            tabs->addTab(new QWidget, QStringLiteral("Info"));
            made = tabs;
        } else if (kind == QLatin1String("expcalc::TChartView")) {
            auto* chart = new QTreeWidget(form);
            chart->setHeaderLabels(
                {QStringLiteral("Level"), QStringLiteral("Experience"), QStringLiteral("Difference")});
            chart->setRootIsDecorated(false);
            chart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            chart->setUniformRowHeights(true);
            long long total = 0;
            for (int level = 1; level <= 200; ++level) {
                const long long step = level == 1 ? 0 : 1000LL * level * level / 3;
                total += step;
                chart->addTopLevelItem(new QTreeWidgetItem({QString::number(level), Grouped(total), Grouped(step)}));
            }
            chart->setCurrentItem(chart->topLevelItem(0));
            made = chart;
        } else if (kind == QLatin1String("QComboBox")) {
            auto* list = new QComboBox(form);
            const QString items = text.section(QLatin1Char('['), 1).chopped(1);
            list->addItems(items.split(QStringLiteral(" | ")));
            made = list;
        } else if (kind == QLatin1String("QLabel") || kind == QLatin1String("expcalc::TFigureLabel")) {
            auto* label = new QLabel(text, form);
            if (kind != QLatin1String("QLabel")) {
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
            made = label;
        } else if (kind == QLatin1String("expcalc::TFittedEdit") || kind == QLatin1String("expcalc::TCurrentEdit")) {
            auto* edit = new QLineEdit(text, form);
            edit->setAlignment(Qt::AlignRight);
            edit->setReadOnly(kind == QLatin1String("expcalc::TFittedEdit"));
            made = edit;
        } else if (kind == QLatin1String("QPushButton")) {
            made = new QPushButton(text, form);
        } else if (kind == QLatin1String("expcalc::TUpDown")) {
            made = UpDown(form, place);
        } else if (kind == QLatin1String("QFrame")) {
            auto* rule = new QFrame(form);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            made = rule;
        }
        if (made != nullptr && entry.HasPlace && recordedPlace.isValid()) {
            made->setGeometry(place);
        }
    }
    return runUntilIdle(app, window);
}
