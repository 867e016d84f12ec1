#pragma once
// Prints through the print module (app/print_host.h), loading it on the
// first Print from the module folders (app/module_loader.h); a missing or
// unfit module is reported, never fatal.

#include <QString>
#include <functional>

#include "app/print_host.h"

namespace expcalc {

// Shows the print dialog and paints on the printer chosen. False, after
// `report` was told why, when the module cannot be used.
bool PrintWithDialog(QWidget* parent, const QString& documentName, const TPaintOnPrinter& paint,
                     const std::function<void(const QString&)>& report);

// The module's file name.
QString PrintModuleFileName();

}  // namespace expcalc
