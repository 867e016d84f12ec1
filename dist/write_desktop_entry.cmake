# Runs at install time, before the launcher is copied: writes it with Exec=
# naming the installed program and Path= its data folder, under the prefix
# now in force. A menu session's PATH often lacks the prefix's bin folder
# (~/.local/bin), so Exec= never relies on it. Set by the install rules:
# EXPCALC_DESKTOP_TEMPLATE, EXPCALC_DESKTOP_OUTPUT, EXPCALC_BIN_DIR,
# EXPCALC_PROGRAM_NAME and EXPCALC_DATA_DIR (directories relative to the
# prefix, or absolute).

include("${CMAKE_CURRENT_LIST_DIR}/installed_path.cmake")

# A backslash starts an escape in any desktop entry value.
function(escape_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

expcalc_installed_path(data_dir "${EXPCALC_DATA_DIR}")
escape_desktop_string(EXPCALC_DESKTOP_PATH "${data_dir}")

# Exec= is split into arguments like a shell line: a program path holding a
# reserved character is quoted, and within the quotes " ` $ \ are escaped.
# A literal % is written %% everywhere, as % starts a field code (%f).
expcalc_installed_path(bin_dir "${EXPCALC_BIN_DIR}")
set(program "${bin_dir}/${EXPCALC_PROGRAM_NAME}")
if(program MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" program "${program}")
escape_desktop_string(EXPCALC_DESKTOP_EXEC "${program}")

configure_file("${EXPCALC_DESKTOP_TEMPLATE}" "${EXPCALC_DESKTOP_OUTPUT}" @ONLY)
