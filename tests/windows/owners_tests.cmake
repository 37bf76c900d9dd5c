# The owners of Windows resources (owners/) under Wine, with the automation library's string
# cache off so that the strings they free can be seen (see task_memory_spy_win.h).
add_executable(owners_tests
  "${CMAKE_CURRENT_LIST_DIR}/owners_test_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/task_memory_spy_win.cc")
target_link_libraries(owners_tests PRIVATE owners tvkdma_warnings doctest_headers)

tvkdma_add_wine_test(NAME owners_tests VERSION winxp COMMAND owners_tests ENVIRONMENT "OANOCACHE=1")
