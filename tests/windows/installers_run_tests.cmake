# The Windows pieces of the run for installers under Wine, each on its own: the output to log
# and console (RunOutput), the log's opening (OpenLogFile) and closing, the file identity, the
# text in the ANSI code page, the paths' forms, the error mode.
add_executable(installers_run_win_tests "${CMAKE_CURRENT_LIST_DIR}/installers_run/installers_run_test_win.cc")
target_link_libraries(installers_run_win_tests PRIVATE unattended_win doctest_headers)
target_include_directories(installers_run_win_tests PRIVATE "${PROJECT_SOURCE_DIR}")
tvkdma_add_wine_test(NAME installers_run_win_tests VERSION winxp COMMAND installers_run_win_tests
                     WORKING_DIRECTORY work)
