// A second window's settings in a process of its own: adds each path read
// from standard input to the recent plans of the settings file named on
// the command line, and answers "ok" when it is kept.

#include <QCoreApplication>
#include <QString>
#include <iostream>
#include <string>

#include "app/app_settings.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: settings_writer SETTINGS_FILE\n";
        return 2;
    }
    expcalc::TAppSettings settings(QString::fromLocal8Bit(argv[1]));
    for (std::string line; std::getline(std::cin, line);) {
        settings.AddRecentPlan(QString::fromStdString(line));
        std::cout << "ok" << std::endl;
    }
    return 0;
}
