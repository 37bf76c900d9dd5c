# The fleet summary's Windows pieces under Wine: the folder walk (summary/log_folder_win.cc)
# and the CSV's output.
add_executable(summary_tests "${CMAKE_CURRENT_LIST_DIR}/summary/log_folder_test_win.cc")
target_link_libraries(summary_tests PRIVATE unattended_win tvkdma_warnings doctest_headers)
# Its files with letters beyond ASCII need Wine to name Unix files in UTF-8, whatever the
# caller's locale (none on a fresh machine).
tvkdma_add_wine_test(NAME summary_tests VERSION winxp COMMAND summary_tests ENVIRONMENT "LC_ALL=C.UTF-8")
