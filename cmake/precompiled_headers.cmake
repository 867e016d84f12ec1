# Precompiled headers for the targets that spend most of their compile time
# in Qt's headers: each of their sources would otherwise parse QtWidgets
# anew. The lists hold only system and library headers, never the project's
# own, so that editing a project header does not rebuild the whole header.
#
# EXPCALC_PCH=OFF builds without them: every source must still name what it
# includes (clang-tidy runs that way, see scripts/tidy.sh).
option(EXPCALC_PCH "Precompile the Qt headers of the window library, the comparison module and the GUI tests" ON)

# What most window sources include (the standard library and QtWidgets).
set(EXPCALC_PCH_WINDOW_HEADERS
  <algorithm> <cstdint> <filesystem> <functional> <memory> <optional> <string> <vector>
  <QAction> <QApplication> <QClipboard> <QComboBox> <QCoreApplication> <QDir> <QEvent> <QFile>
  <QFileInfo> <QGuiApplication> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QLocale> <QMainWindow>
  <QMenu> <QMenuBar> <QMessageBox> <QObject> <QPainter> <QPushButton> <QSettings> <QString>
  <QStringList> <QStyle> <QTabWidget> <QTimer> <QTreeWidget> <QUndoStack> <QVBoxLayout> <QWidget>)

# The comparison module adds the chart classes.
set(EXPCALC_PCH_COMPARE_HEADERS ${EXPCALC_PCH_WINDOW_HEADERS}
  <QChart> <QChartView> <QLineSeries> <QValueAxis> <QTableView> <QSortFilterProxyModel>)

# The GUI tests add the test frameworks.
set(EXPCALC_PCH_GUI_TEST_HEADERS ${EXPCALC_PCH_WINDOW_HEADERS}
  <QTemporaryDir> <gtest/gtest.h>)

# expcalc_precompile_headers(TARGET HEADERS...): TARGET builds its own
# precompiled header of HEADERS.
function(expcalc_precompile_headers target)
  if(EXPCALC_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# expcalc_add_precompiled_header(NAME LIBRARIES libs... HEADERS headers...):
# a target that only builds a precompiled header of HEADERS with the flags
# that LIBRARIES give, for other targets to reuse. It has no definitions of
# its own: GCC refuses a header built with a macro the user lacks.
function(expcalc_add_precompiled_header name)
  if(NOT EXPCALC_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;HEADERS")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

# expcalc_reuse_precompiled_headers(TARGET FROM): TARGET uses FROM's
# precompiled header instead of building one. GCC takes a header only when
# it was built with the same code generation flags (PIC, sanitizers,
# visibility) and the same command-line macros (TARGET may have more);
# -Winvalid-pch (with -Werror) reports a mismatch.
function(expcalc_reuse_precompiled_headers target from)
  if(EXPCALC_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# A compiler cache can only store sources compiled against a precompiled
# header when told to trust its defines and time macros; without this it
# compiles every such source again.
if(EXPCALC_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
