#pragma once
// What the program and its print module share. Printing (the platform's
// print dialog and the printer) lives in a module loaded on the first
// Print: linking Qt's print support into the program made every start about
// 2 M instructions dearer in dynamic linking alone.

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace expcalc {

// Paints the sheet on the printer the user chose.
using TPaintOnPrinter = std::function<void(QPagedPaintDevice&)>;

// The module's entry: asks for a printer with the print dialog and, when
// the user accepts, paints on it.
using TPrintWithDialog = void (*)(QWidget* parent, const QString& documentName, const TPaintOnPrinter& paint);

inline constexpr int kPrintInterfaceVersion = 1;
inline constexpr const char* kPrintInterfaceVersionSymbol = "expcalc_print_interface_version";
inline constexpr const char* kPrintWithDialogSymbol = "expcalc_print_with_dialog";

}  // namespace expcalc
