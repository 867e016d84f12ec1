// The print module: the print dialog and the printer, out of the program's
// start (app/print_host.h).
#include <QPrintDialog>
#include <QPrinter>

#include "app/print_host.h"

extern "C" __attribute__((visibility("default"))) const int expcalc_print_interface_version =
    expcalc::kPrintInterfaceVersion;

extern "C" __attribute__((visibility("default"))) void expcalc_print_with_dialog(
    QWidget* parent, const QString& documentName, const expcalc::TPaintOnPrinter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        paint(printer);
    }
}
