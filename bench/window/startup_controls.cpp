// A reference for the startup benchmark: the controls the calculator shows
// at start, built plainly with Qt from the appearance test's record of the
// window (class, place and text of every widget), in the calculator's face,
// with a menu bar and a 200-row chart - and nothing else: no data files,
// no rules, no settings, no undo, no program style, no drawing of our own.
// What it takes until idle is what Qt itself needs for those controls; the
// calculator's count less this one is what the program adds to them.
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

#include "run_until_idle.h"

namespace {

struct TRecorded {
    QString Class;
    QRect Place;
    QString Text;
};

// The widgets of the window as first shown, by path, in the record's order.
QList<TRecorded> ReadRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QRegularExpression line(QStringLiteral("^start (\\S+) (geometry|text): (.*)$"));
    const QRegularExpression rect(QStringLiteral("^(-?\\d+),(-?\\d+) (\\d+)x(\\d+)$"));
    QList<TRecorded> widgets;
    QHash<QString, qsizetype> index;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).chopped(1);
        const auto match = line.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const QString path = match.captured(1);
        if (!path.startsWith(QLatin1String("TExpCalcForm:"))) {
            continue;  // the menu bar and the folder label, made below
        }
        if (!index.contains(path)) {
            index.insert(path, widgets.size());
            widgets.append(
                {path.section(QLatin1Char('/'), -1).section(QLatin1Char(':'), 1).section(QLatin1Char('#'), 0, 0),
                 {},
                 {}});
        }
        TRecorded& widget = widgets[index.value(path)];
        if (match.captured(2) == QLatin1String("text")) {
            widget.Text = match.captured(3);
        } else if (const auto r = rect.match(match.captured(3)); r.hasMatch()) {
            widget.Place =
                QRect(r.captured(1).toInt(), r.captured(2).toInt(), r.captured(3).toInt(), r.captured(4).toInt());
        }
    }
    return widgets;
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
    for (const TRecorded& recorded : ReadRecord(QStringLiteral(EXPCALC_APPEARANCE_RECORD))) {
        const QRect place = recorded.Place.translated(-origin);
        QWidget* made = nullptr;
        const QString& kind = recorded.Class;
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
            const QString items = recorded.Text.section(QLatin1Char('['), 1).chopped(1);
            list->addItems(items.split(QStringLiteral(" | ")));
            made = list;
        } else if (kind == QLatin1String("QLabel") || kind == QLatin1String("expcalc::TFigureLabel")) {
            auto* label = new QLabel(recorded.Text, form);
            if (kind != QLatin1String("QLabel")) {
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
            made = label;
        } else if (kind == QLatin1String("expcalc::TFittedEdit") || kind == QLatin1String("expcalc::TCurrentEdit")) {
            auto* edit = new QLineEdit(recorded.Text, form);
            edit->setAlignment(Qt::AlignRight);
            edit->setReadOnly(kind == QLatin1String("expcalc::TFittedEdit"));
            made = edit;
        } else if (kind == QLatin1String("QPushButton")) {
            made = new QPushButton(recorded.Text, form);
        } else if (kind == QLatin1String("QFrame")) {
            auto* rule = new QFrame(form);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            made = rule;
        }
        if (made != nullptr && recorded.Place.isValid()) {
            made->setGeometry(place);
        }
    }
    return runUntilIdle(app, window);
}
