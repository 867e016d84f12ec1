// Renders the program's window (menu bar and calculator), started on the
// data files of the current directory, to two PNG files: one per page. The window is driven the way a
// user would drive it, to where its figures are widest: the race and class
// with the highest chart percent, level 200 selected (a five-digit "CP's
// Available") and a Strength far above the maximum (a five-digit "Used" and
// a negative "CP's Remaining").
//   expcalc_screenshot <cp-page.png> <info-page.png>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "screenshot_session.h"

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
    expcalc::TScreenshotSession session(argc, argv, "<cp-page.png> <info-page.png>");
    if (!session.Started()) {
        return 2;
    }
    expcalc::TMainWindow& form = session.Window();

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

    if (!session.SaveTabs(form, *Find<QTabWidget>(form, "PageControl1"))) {
        return 1;
    }
    return session.ExitCode();
}
