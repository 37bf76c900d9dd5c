# The fleet summary's Windows pieces under Wine: the folder walk (summary/log_folder_win.cc)
# and the CSV's output.
add_executable(summary_tests "${CMAKE_CURRENT_LIST_DIR}/summary/log_folder_test_win.cc")
target_link_libraries(summary_tests PRIVATE unattended_win tvkdma_warnings doctest_headers)
tvkdma_add_wine_test(NAME summary_tests VERSION winxp COMMAND summary_tests)
