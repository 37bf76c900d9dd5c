# What the run for installers reads of Windows for the last update that its log remembers: the
# boot time and the earlier log, under Wine.
add_executable(unattended_system_tests "${CMAKE_CURRENT_LIST_DIR}/unattended_system_test_win.cc")
target_link_libraries(unattended_system_tests PRIVATE unattended_win tvkdma_warnings doctest_headers)
tvkdma_add_wine_test(NAME unattended_system_tests VERSION winxp COMMAND unattended_system_tests)
