# The reconfiguration launcher under Wine, against the stand-in management tool.
include("${CMAKE_CURRENT_LIST_DIR}/launcher/HwcontrolStandin.cmake")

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
tvkdma_require_program(TVKDMA_SCRIPT bsdutils script)
set(launcher_console_prefix "${CMAKE_BINARY_DIR}/wine-prefixes/launcher_console_tests")
set(launcher_console_log "${CMAKE_CURRENT_BINARY_DIR}/launcher_console_tests.log")
add_test(NAME launcher_console_tests
  COMMAND "${TVKDMA_SCRIPT}" -qec "bash '${TVKDMA_WINE_PREFIX_SCRIPT}' run --template '${TVKDMA_WINE_TEMPLATE}' --prefix '${launcher_console_prefix}' --version winxp --install '$<TARGET_FILE:hwcontrol_standin>' launcher/hwcontrol.exe --cd launcher -- '$<TARGET_FILE:launcher_tests>' --test-suite=console >'${launcher_console_log}' 2>&1; status=$?; cat '${launcher_console_log}'; exit $status" /dev/null)
set_tests_properties(launcher_console_tests PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
