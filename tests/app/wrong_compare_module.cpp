// Stand-ins for the comparison module, each wrong in one way the program
// must refuse in words: another interface version, no entry point, an
// entry point that makes no window.

#include "app/compare_host.h"

extern "C" __attribute__((visibility("default"))) const int expcalc_compare_interface_version =
    expcalc::kCompareInterfaceVersion + EXPCALC_VERSION_OFFSET;

#ifdef EXPCALC_WITH_ENTRY
extern "C" __attribute__((visibility("default"))) expcalc::TCompareWindowApi* expcalc_create_compare_window(
    const expcalc::TCompareHost* /*host*/, QWidget* /*parent*/) {
    return nullptr;
}
#endif
