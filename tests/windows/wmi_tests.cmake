# The WMI probes under Wine: against the locator double (tests/windows/wmi_double) and against
# Wine's own WMI.

# The INSTALL pair that puts the double where the prefix's locator registration points.
set(TVKDMA_WMI_DOUBLE_INSTALL "$<TARGET_FILE:wmi_double>" windows/system32/wbem/wbemprox.dll)

# tvkdma_wmi_fixture_environment(<out-var> <fixture-path>): the ENVIRONMENT list of a test that
# runs against the double with the given fixture file (a Unix path). CTest splits ENVIRONMENT
# at every ';', so the DLL overrides hold the one entry the double needs.
function(tvkdma_wmi_fixture_environment out_var fixture_path)
  set(${out_var} "WINEDLLOVERRIDES=wbemprox=n" "TVKDMA_WMI_FIXTURE=Z:${fixture_path}" PARENT_SCOPE)
endfunction()

add_subdirectory("${CMAKE_CURRENT_LIST_DIR}/wmi_double" "${CMAKE_CURRENT_BINARY_DIR}/wmi_double")
