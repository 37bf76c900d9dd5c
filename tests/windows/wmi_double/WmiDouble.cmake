# The WMI locator double (see README.md beside this file), for every test file that runs a
# probe or the checker against it: the target wmi_double, the INSTALL pair that puts it in a
# prefix, and the environment that points it at a fixture.
include_guard(DIRECTORY)

add_subdirectory("${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/wmi_double")

# The INSTALL pair that puts the double where the prefix's locator registration points.
set(TVKDMA_WMI_DOUBLE_INSTALL "$<TARGET_FILE:wmi_double>" windows/system32/wbem/wbemprox.dll)

# tvkdma_wmi_fixture_environment(<out-var> <fixture-path>): the ENVIRONMENT list of a test that
# runs against the double with the given fixture file (a Unix path). CTest splits ENVIRONMENT
# at every ';', so the DLL overrides hold the one entry the double needs.
function(tvkdma_wmi_fixture_environment out_var fixture_path)
  set(${out_var} "WINEDLLOVERRIDES=wbemprox=n" "TVKDMA_WMI_FIXTURE=Z:${fixture_path}" PARENT_SCOPE)
endfunction()
