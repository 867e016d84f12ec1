# Registering GoogleTest programs with CTest.
#
# Each case is a test of its own (one process per case), so that a failure
# names its case and `ctest -R` picks single cases. Under the sanitizers a
# process costs about a third of a CPU second before its first case runs
# (loading and relocating a large instrumented program, the sanitizer
# run-times, Qt), which adds up to more than the cases themselves; with
# EXPCALC_TEST_SUITES each suite is registered once more as one test that
# runs all its cases in one process. The per-case tests carry the label
# `case` and the per-suite ones the label `suite`; the `sanitize` test preset
# runs the cases, `sanitize-suites` the suites (and the tests that are no
# GoogleTest program), so every case runs in either. A suite's cases share
# their process as they do when the program is run by hand; cases of
# different suites never do.
option(EXPCALC_TEST_SUITES "Also register each GoogleTest suite as one test (label suite)" OFF)

include(GoogleTest)

# expcalc_discover_tests(TARGET [NO_PRETTY_VALUES] [TIMEOUT <seconds per case>]
#                        [ENVIRONMENT <VAR=value>...])
function(expcalc_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES" "TIMEOUT" "ENVIRONMENT")
  set(pretty)
  if(arg_NO_PRETTY_VALUES)
    set(pretty NO_PRETTY_VALUES)
  endif()
  set(properties)
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(EXPCALC_TEST_SUITES)
    list(APPEND properties LABELS case)
  endif()
  # Discovery runs each program once at build time; under the sanitizers
  # and on a busy machine that can take longer than CMake's 5 seconds.
  gtest_discover_tests(${target} ${pretty} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)

  # Read by CTest after the file gtest_discover_tests wrote, whose list of
  # case names (<target>_TESTS) it takes: gtest_discover_tests hands a
  # property only one value, so the environment (a list) is set here.
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_more_tests.cmake)
  file(GENERATE OUTPUT ${tests_file} CONTENT "\
set(program [==[$<TARGET_FILE:${target}>]==])
set(cases \"\${${target}_TESTS}\")
set(environment [==[${arg_ENVIRONMENT}]==])
set(case_timeout [==[${arg_TIMEOUT}]==])
set(by_suite ${EXPCALC_TEST_SUITES})
${_expcalc_more_tests_body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${tests_file})
endfunction()

# The part of each <target>_more_tests.cmake that does not depend on the
# target. A suite is the name before the first dot ("Prefix/Suite.Case/param").
set(_expcalc_more_tests_body [==[
if(environment AND cases)
  set_tests_properties(${cases} PROPERTIES ENVIRONMENT "${environment}")
endif()
if(NOT by_suite)
  return()
endif()
set(suites)
foreach(case IN LISTS cases)
  string(FIND "${case}" "." dot)
  if(dot GREATER 0)
    string(SUBSTRING "${case}" 0 ${dot} suite)
    list(APPEND suites "${suite}")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  set(count_${suite} 0)
endforeach()
foreach(suite IN LISTS suites)
  math(EXPR count_${suite} "${count_${suite}} + 1")
endforeach()
list(REMOVE_DUPLICATES suites)
foreach(suite IN LISTS suites)
  add_test("${suite}.*" "${program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}.*" PROPERTIES LABELS suite ENVIRONMENT "${environment}")
  # A hang still fails, in the time its cases would have had one by one.
  if(case_timeout)
    math(EXPR timeout "${case_timeout} * ${count_${suite}}")
    set_tests_properties("${suite}.*" PROPERTIES TIMEOUT ${timeout})
  endif()
endforeach()
]==])
