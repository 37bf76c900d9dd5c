# The guide's example of a batch file that calls the script for installers, run as the guide
# for the field prints it, from a current directory that is not the script's folder: each code
# reaches its own line, and no other. The real script runs where a report of the stand-in
# checker (from the script's tests) gives the code; a batch file that only ends with the code
# stands in for it where none does (6, 8, and 11, which the script does not give).
set(call_example_cases
  # name          code stand-in exit code  report (under tests/windows, or "none", or "exit")  the example's line
  optimal         0    0                   end_to_end/expected/optimal.txt                     "TvkDma: nothing to do"
  updated         1    0                   end_to_end/expected/overlap_both_options.txt        "TvkDma: reboot, then run again"
  update_failed   2    0                   end_to_end/expected/overlap_tool_absent.txt         "TvkDma: the update failed"
  at_risk         3    0                   end_to_end/expected/area_too_large.txt              "TvkDma: AT RISK, see the log"
  wasted          4    0                   end_to_end/expected/memory_wasted_both_options.txt  "TvkDma: memory wasted"
  not_judged      5    0                   end_to_end/expected/not_installed_both_options.txt  "TvkDma: not judged on this PC"
  call_wrong      6    0                   exit                                                "TvkDma: the call is wrong"
  no_report       7    0                   none                                                "TvkDma: the checker failed"
  crashed         7    3221225477          end_to_end/expected/area_too_large.txt              "TvkDma: the checker failed"
  no_log          8    0                   exit                                                "TvkDma: no log"
  update_crashed  9    3221225477          end_to_end/expected/overlap_both_options.txt        "TvkDma: read the log"
  wmi_failed      10   0                   end_to_end/expected/memory_probe_fails_overlap.txt  "TvkDma: WMI failed"
  unknown_code    11   0                   exit                                                "TvkDma: an unknown code, see the log"
)
set(call_example_options)
tvkdma_table_row_starts(rows call_example_cases 5)
foreach(first IN LISTS rows)
  tvkdma_table_row(call_example_cases ${first} name code exit_code report line)
  if(NOT report STREQUAL "none" AND NOT report STREQUAL "exit")
    set(report "${CMAKE_CURRENT_LIST_DIR}/${report}")
  endif()
  list(APPEND call_example_options --case ${name} ${code} ${exit_code} "${report}" "${line}")
endforeach()
add_test(NAME unattended_call_example
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/unattended/run_call_example.sh"
           --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
           --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/unattended_call_example"
           --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_call_example"
           --script "${TVKDMA_UNATTENDED_SCRIPT}" --standin "$<TARGET_FILE:checker_standin>"
           --guide "${TVKDMA_GUIDE}" ${call_example_options})
set_tests_properties(unattended_call_example PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
