# The WMI time limit of the run for installers (unattended/run/wmi_watchdog_win.h) under Wine,
# with limits of a few hundred milliseconds.
add_executable(wmi_watchdog_tests "${CMAKE_CURRENT_LIST_DIR}/watchdog/wmi_watchdog_test_win.cc")
target_link_libraries(wmi_watchdog_tests PRIVATE unattended_win doctest_headers)
tvkdma_add_wine_test(NAME wmi_watchdog_tests VERSION winxp COMMAND wmi_watchdog_tests)
