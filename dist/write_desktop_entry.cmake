# Runs at install time, before the launcher is copied: writes it with Path=
# naming the data folder under the prefix now in force. Set by the install
# rules: EXPCALC_DESKTOP_TEMPLATE, EXPCALC_DESKTOP_OUTPUT and EXPCALC_DATA_DIR
# (relative to the prefix, or absolute).

set(EXPCALC_DESKTOP_PATH "${EXPCALC_DATA_DIR}")
if(NOT IS_ABSOLUTE "${EXPCALC_DESKTOP_PATH}")
  # Joined as the install rules join it: `--prefix /` leaves an empty prefix.
  set(EXPCALC_DESKTOP_PATH "${CMAKE_INSTALL_PREFIX}/${EXPCALC_DESKTOP_PATH}")
endif()
# A relative --prefix counts from the working directory, as in file(INSTALL).
cmake_path(ABSOLUTE_PATH EXPCALC_DESKTOP_PATH NORMALIZE)
# A backslash starts an escape in a desktop entry value.
string(REPLACE "\\" "\\\\" EXPCALC_DESKTOP_PATH "${EXPCALC_DESKTOP_PATH}")

configure_file("${EXPCALC_DESKTOP_TEMPLATE}" "${EXPCALC_DESKTOP_OUTPUT}" @ONLY)
