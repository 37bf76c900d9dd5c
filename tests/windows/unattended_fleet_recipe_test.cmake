# The guide's fleet recipe, run as the guide for the field prints it over the logs of real runs of the
# script for installers on a share: it must list every machine not known to be safe, with its
# code (the first of 9, 10, 7, 6, 3, 2, 1 whose verdict its log holds), and "none" for a log
# without a whole verdict line; machines whose log holds the whole verdict of 0, 4 or 5 are
# left out. Each machine's run uses the stand-in checker (from the script's tests), printing a
# real report or one line alone, and must end with its code. STOREROOM crashes after a report
# at risk: 7. R&D has a name that cmd would otherwise read as two commands. BASEMENT's log is
# one that a full disk cut inside the verdict "nothing to do": it says nothing whole.
set(unattended_reports "${CMAKE_CURRENT_BINARY_DIR}/unattended_reports")
set(fleet_machines
  # name       code stand-in exit code  what it prints (under tests/windows, absolute, or "none")
  FRONTDESK    3    0                   end_to_end/expected/area_too_large.txt
  LAB-2        3    0                   "${unattended_reports}/beyond_installed_memory.txt"
  RECEPTION    1    0                   end_to_end/expected/overlap_both_options.txt
  WAREHOUSE    0    0                   end_to_end/expected/optimal.txt
  OFFICE       4    0                   end_to_end/expected/memory_wasted_both_options.txt
  KIOSK        5    0                   end_to_end/expected/not_installed.txt
  STOREROOM    7    3221225477          end_to_end/expected/memory_probe_fails_overlap.txt
  ARCHIVE      10   0                   end_to_end/expected/memory_probe_fails_overlap.txt
  GARAGE       7    0                   none
  R&D          2    0                   "${unattended_reports}/update_failed.txt"
  ATTIC        9    3221225477          end_to_end/expected/overlap_both_options.txt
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
           --guide "${TVKDMA_GUIDE}"
           --stored-log BASEMENT "${CMAKE_CURRENT_LIST_DIR}/unattended/cut_log.txt" ${fleet_options})
set_tests_properties(unattended_fleet_recipe PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
