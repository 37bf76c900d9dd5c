# The physical memory map that Windows keeps in the registry, under Wine: the reader and the PCI
# probe with a map that each case puts into the prefix, and the fixture program that puts one
# there for the end-to-end tests (tvkdma_add_end_to_end_test's MEMORY_MAP).
include("${CMAKE_CURRENT_LIST_DIR}/wmi_double/WmiDouble.cmake")
set(tvkdma_memory_map_dir "${CMAKE_CURRENT_LIST_DIR}/memory_map")

add_library(memory_map_key STATIC "${tvkdma_memory_map_dir}/physical_memory_map_key_win.cc")
target_include_directories(memory_map_key PUBLIC "${tvkdma_memory_map_dir}" "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(memory_map_key PUBLIC probes)

add_executable(set_physical_memory_map "${tvkdma_memory_map_dir}/set_physical_memory_map_win.cc")
target_link_libraries(set_physical_memory_map PRIVATE memory_map_key)
target_link_options(set_physical_memory_map PRIVATE -municode)

add_executable(memory_map_tests
  "${tvkdma_memory_map_dir}/memory_map_test_win.cc"
  "${CMAKE_CURRENT_LIST_DIR}/wmi_double_run_win.cc")
target_link_libraries(memory_map_tests PRIVATE memory_map_key probes doctest_headers)
target_include_directories(memory_map_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
add_dependencies(memory_map_tests wmi_double)

tvkdma_add_wine_test(NAME memory_map_tests VERSION winxp COMMAND memory_map_tests
  INSTALL ${TVKDMA_WMI_DOUBLE_INSTALL}
  ENVIRONMENT "WINEDLLOVERRIDES=wbemprox=n")
