// Renders the calculator, started on the data files of the current
// directory, to two PNG files: one per page.
//   expcalc_screenshot <cp-page.png> <info-page.png>

#include <QApplication>
#include <QTabWidget>
#include <cstdio>

#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Experience Calculator"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: expcalc_screenshot <cp-page.png> <info-page.png>\n", stderr);
        return 2;
    }
    int faults = 0;
    expcalc::TTExpCalcForm form([&faults](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        ++faults;
    });
    form.show();
    QApplication::processEvents();
    for (int page = 0; page < 2; ++page) {
        form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
        QApplication::processEvents();
        const QString& path = arguments.at(1 + page);
        if (!form.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return faults == 0 ? 0 : 1;
}
