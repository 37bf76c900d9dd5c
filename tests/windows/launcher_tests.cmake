# The reconfiguration launcher under Wine, and the stand-in management tool that the launcher's
# tests and the end-to-end tests start in its place.

# Built into a folder of its own: a hwcontrol.exe beside a test program would be found there
# before the current directory is searched.
add_executable(hwcontrol_standin "${CMAKE_CURRENT_LIST_DIR}/launcher/hwcontrol_standin_win.cc")
set_target_properties(hwcontrol_standin PROPERTIES
  OUTPUT_NAME hwcontrol
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/standin")
target_include_directories(hwcontrol_standin PRIVATE "${PROJECT_SOURCE_DIR}")

add_executable(launcher_tests
  "${CMAKE_CURRENT_LIST_DIR}/launcher/launcher_test_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/launcher/standin_fixture_win.cc")
target_link_libraries(launcher_tests PRIVATE reconfigure doctest_headers)
add_dependencies(launcher_tests hwcontrol_standin)

tvkdma_add_wine_test(NAME launcher_tests VERSION winxp
  COMMAND launcher_tests --test-suite-exclude=console
  INSTALL $<TARGET_FILE:hwcontrol_standin> launcher/hwcontrol.exe
  WORKING_DIRECTORY launcher)

# The console case needs a terminal as standard input, which the plain harness run has not: the
# same harness run goes through script(1), its output to a log that is shown afterwards.
set(launcher_console_prefix "${CMAKE_BINARY_DIR}/wine-prefixes/launcher_console_tests")
set(launcher_console_log "${CMAKE_CURRENT_BINARY_DIR}/launcher_console_tests.log")
add_test(NAME launcher_console_tests
  COMMAND script -qec "bash '${TVKDMA_WINE_PREFIX_SCRIPT}' run --template '${TVKDMA_WINE_TEMPLATE}' --prefix '${launcher_console_prefix}' --version winxp --install '$<TARGET_FILE:hwcontrol_standin>' launcher/hwcontrol.exe --cd launcher -- '$<TARGET_FILE:launcher_tests>' --test-suite=console >'${launcher_console_log}' 2>&1; status=$?; cat '${launcher_console_log}'; exit $status" /dev/null)
set_tests_properties(launcher_console_tests PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
