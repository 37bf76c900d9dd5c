# The WMI probes under Wine: against the locator double (tests/windows/wmi_double) and against
# Wine's own WMI.

include("${CMAKE_CURRENT_LIST_DIR}/wmi_double/WmiDouble.cmake")

add_executable(wmi_tests
  "${CMAKE_CURRENT_LIST_DIR}/wmi_test_main_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/wmi_double_run_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/wmi_probes_test_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/wmi_task_memory_test_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/task_memory_spy_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/wmi_wine_test_win.cc")
target_link_libraries(wmi_tests PRIVATE probes doctest_headers)
target_include_directories(wmi_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
add_dependencies(wmi_tests wmi_double)

# Each case writes its own fixture and points the double at it.
tvkdma_add_wine_test(NAME wmi_double_tests VERSION winxp
  COMMAND wmi_tests --test-suite=double
  INSTALL ${TVKDMA_WMI_DOUBLE_INSTALL}
  ENVIRONMENT "WINEDLLOVERRIDES=wbemprox=n")
# The strings the probes are handed, watched through the task allocator with the automation
# library's string cache off (see task_memory_spy_win.h).
tvkdma_add_wine_test(NAME wmi_task_memory_tests VERSION winxp
  COMMAND wmi_tests --test-suite=task_memory
  INSTALL ${TVKDMA_WMI_DOUBLE_INSTALL}
  ENVIRONMENT "WINEDLLOVERRIDES=wbemprox=n" "OANOCACHE=1")
tvkdma_add_wine_test(NAME wmi_wine_tests VERSION winxp COMMAND wmi_tests --test-suite=wine)
tvkdma_add_wine_test(NAME wmi_wine_locator_disabled_tests VERSION winxp
  COMMAND wmi_tests --test-suite=wine_locator_disabled
  ENVIRONMENT "WINEDLLOVERRIDES=wbemprox=d")

# The fixture environment as the end-to-end tests get it: the fixture named by its Unix path.
tvkdma_wmi_fixture_environment(wmi_typical_environment "${CMAKE_CURRENT_LIST_DIR}/fixtures/wmi/typical.txt")
tvkdma_add_wine_test(NAME wmi_fixture_environment_tests VERSION winxp
  COMMAND wmi_tests --test-suite=fixture_environment
  INSTALL ${TVKDMA_WMI_DOUBLE_INSTALL}
  ENVIRONMENT ${wmi_typical_environment})
