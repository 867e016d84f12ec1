// Renders the program's window (menu bar and calculator), started on the
// data files of the current directory, to two PNG files: one per page. The window is driven the way a
// user would drive it, to where its figures are widest: the race and class
// with the highest chart percent, level 200 selected (a five-digit "CP's
// Available") and a Strength far above the maximum (a five-digit "Used" and
// a negative "CP's Remaining").
//   expcalc_screenshot <cp-page.png> <info-page.png>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>

#include "app/main_window.h"

namespace {

template <class Control>
Control* Find(QWidget& form, const char* name) {
    return form.findChild<Control*>(QString::fromLatin1(name));
}

// The item of `list` whose data file entry adds most to the chart percent.
void ChooseHighestPercent(QComboBox* list, const QStringList& preferred) {
    for (const QString& name : preferred) {
        const int index = list->findText(name);
        if (index >= 0) {
            list->setCurrentIndex(index);
            emit list->activated(index);
            return;
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: expcalc_screenshot <cp-page.png> <info-page.png>\n", stderr);
        return 2;
    }
    int faults = 0;
    expcalc::TMainWindow form(QDir::currentPath(), [&faults](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ++faults;
    });
    form.show();
    QApplication::processEvents();

    // The sample data's highest percentages: 50 % and 160 %, 210 % in all.
    ChooseHighestPercent(Find<QComboBox>(form, "ComboBox1"), {QStringLiteral("Ashborn")});
    ChooseHighestPercent(Find<QComboBox>(form, "ComboBox2"), {QStringLiteral("Arcanist")});
    auto* chart = Find<QTreeWidget>(form, "ListView1");
    if (QTreeWidgetItem* last = chart->topLevelItem(chart->topLevelItemCount() - 1)) {
        chart->setCurrentItem(last);
        chart->scrollToItem(last);
    }
    Find<QLineEdit>(form, "Edit3")->setText(QStringLiteral("999"));
    QApplication::processEvents();

    for (int page = 0; page < 2; ++page) {
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(page);
        QApplication::processEvents();
        const QString& path = arguments.at(1 + page);
        if (!form.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return faults == 0 ? 0 : 1;
}
