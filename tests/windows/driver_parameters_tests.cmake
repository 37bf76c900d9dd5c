# The registry and version probes against the real registry of a Wine prefix.
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/fixtures/registry/RegistryFixtures.cmake")

add_executable(driver_parameters_test "${CMAKE_CURRENT_LIST_DIR}/driver_parameters_test.cc")
target_link_libraries(driver_parameters_test PRIVATE probes doctest_headers)

# Every fixture in fixtures/registry is a case of its own, named after it: the prefix imports
# it, and the test program is told what the file writes and what its "Read as" line says the
# probe must read (see RegistryFixtures.cmake). A fixture added there is a case added.
file(GLOB registry_fixtures CONFIGURE_DEPENDS "${TVKDMA_REGISTRY_FIXTURE_SOURCES}/*.reg")
foreach(fixture IN LISTS registry_fixtures)
  get_filename_component(case_name "${fixture}" NAME_WE)
  tvkdma_registry_fixture(reg_file ${case_name})
  tvkdma_registry_fixture_contents(contents ${case_name})
  tvkdma_add_wine_test(NAME driver_parameters_${case_name} VERSION winxp
                       COMMAND driver_parameters_test --test-suite=registry
                       REG_FILES "${reg_file}"
                       ENVIRONMENT ${contents})
endforeach()

# The version probe in a prefix set to each version.
set(os_version_cases
  # prefix's version   major version that it reports
  winxp                5
  win7                 6
)
function(tvkdma_add_os_version_test version major)
  tvkdma_add_wine_test(NAME os_version_${version} VERSION ${version}
                       COMMAND driver_parameters_test --test-suite=os_version
                       ENVIRONMENT "TVKDMA_EXPECTED_OS_MAJOR=${major}")
endfunction()
tvkdma_for_each_case(os_version_cases 2 tvkdma_add_os_version_test)
