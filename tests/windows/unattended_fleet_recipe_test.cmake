# The guide's fleet recipe, run as the guide for the field prints it over the logs of real runs of the
# script for installers on a share: it must list the machines at risk (3) and no other. Each
# machine's run uses the stand-in checker (from the script's tests), printing a real report
# or one line alone, and must end with its code. STOREROOM crashes after a report at risk, so
# its log holds the risky finding but its verdict is 7: it is not at risk by its verdict.
set(fleet_machines
  # name       code stand-in exit code  what it prints (under tests/windows, absolute, or "none")
  FRONTDESK    3    0                   end_to_end/expected/area_too_large.txt
  LAB-2        3    0                   "${CMAKE_CURRENT_BINARY_DIR}/unattended_reports/beyond_installed_memory.txt"
  RECEPTION    1    0                   end_to_end/expected/overlap_both_options.txt
  WAREHOUSE    0    0                   end_to_end/expected/optimal.txt
  OFFICE       4    0                   end_to_end/expected/memory_wasted_both_options.txt
  STOREROOM    7    3221225477          end_to_end/expected/memory_probe_fails_overlap.txt
  ARCHIVE      3    0                   end_to_end/expected/memory_probe_fails_overlap.txt
  GARAGE       7    0                   none
)
set(fleet_options)
tvkdma_table_row_starts(rows fleet_machines 4)
foreach(first IN LISTS rows)
  tvkdma_table_row(fleet_machines ${first} name code exit_code report)
  if(NOT report STREQUAL "none" AND NOT IS_ABSOLUTE "${report}")
    set(report "${CMAKE_CURRENT_LIST_DIR}/${report}")
  endif()
  list(APPEND fleet_options --machine ${name} ${code} ${exit_code} "${report}")
endforeach()
add_test(NAME unattended_fleet_recipe
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/unattended/run_fleet_recipe.sh"
           --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
           --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/unattended_fleet_recipe"
           --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_fleet_recipe"
           --script "${TVKDMA_UNATTENDED_SCRIPT}" --standin "$<TARGET_FILE:checker_standin>"
           --guide "${TVKDMA_GUIDE}" ${fleet_options})
set_tests_properties(unattended_fleet_recipe PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
