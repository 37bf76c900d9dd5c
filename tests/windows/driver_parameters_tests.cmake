# The registry and version probes against the real registry of a Wine prefix: one run per
# state of the driver's values, each with its fixture imported, and one run per system version.
include("${CMAKE_CURRENT_LIST_DIR}/fixtures/registry/RegistryFixtures.cmake")

add_executable(driver_parameters_test "${CMAKE_CURRENT_LIST_DIR}/driver_parameters_test.cc")
target_link_libraries(driver_parameters_test PRIVATE probes doctest_headers)

# Case name (the fixture's name; key_absent has none), then the prefix's version and the
# major version that it reports.
set(tvkdma_driver_parameter_cases
  "key_absent winxp 5"
  "values_absent winxp 5"
  "dword_all_ones winxp 5"
  "string_seven winxp 5"
  "binary_two_bytes winxp 5"
  "longer_than_four_bytes winxp 5"
  "big_endian_type winxp 5"
  "start_only winxp 5"
  "dword_all_ones win7 6"
)
foreach(row IN LISTS tvkdma_driver_parameter_cases)
  separate_arguments(row)
  list(GET row 0 case_name)
  list(GET row 1 version)
  list(GET row 2 major)
  set(reg_files)
  if(NOT case_name STREQUAL "key_absent")
    tvkdma_registry_fixture(reg_files ${case_name})
  endif()
  tvkdma_add_wine_test(NAME driver_parameters_${case_name}_${version} VERSION ${version}
                       COMMAND driver_parameters_test
                       REG_FILES ${reg_files}
                       ENVIRONMENT "TVKDMA_REGISTRY_CASE=${case_name}" "TVKDMA_EXPECTED_OS_MAJOR=${major}")
endforeach()
