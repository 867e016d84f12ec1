# Runs at install time, after everything is copied: brings the prefix's MIME
# database and launcher index up to date, so that file managers know plan
# files and open them in the calculator. A staged install (DESTDIR) leaves
# this to the package manager, which runs these tools when the package is
# installed. Set by the install rules: EXPCALC_SHARE_DIR (the share folder
# relative to the prefix, or absolute).

include("${CMAKE_CURRENT_LIST_DIR}/installed_path.cmake")

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

expcalc_installed_path(data_root "${EXPCALC_SHARE_DIR}")
foreach(step IN ITEMS "update-mime-database;mime" "update-desktop-database;applications")
  list(GET step 0 tool)
  list(GET step 1 folder)
  unset(tool_path)
  find_program(tool_path "${tool}" NO_CACHE)
  if(tool_path)
    message(STATUS "Updating: ${data_root}/${folder}")
    execute_process(COMMAND "${tool_path}" "${data_root}/${folder}" RESULT_VARIABLE failed)
    if(failed)
      message(WARNING "${tool} ${data_root}/${folder} failed: ${failed}")
    endif()
  else()
    message(STATUS "${tool} not found: run it on ${data_root}/${folder} "
      "so that plan files open in the calculator")
  endif()
endforeach()
