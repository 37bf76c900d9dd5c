# The script for installers under Wine's cmd.exe: one case or more for each exit code, each
# checking the code, the whole verdict line, that standard error is empty and that the log
# holds the checker's whole output. The
# script is the packaged one (CR LF line ends); the machine is made as in the end-to-end tests.

# The stand-in for a checker that prints what it is told and ends with the exit code it is told.
add_executable(checker_standin "${CMAKE_CURRENT_LIST_DIR}/unattended/checker_standin_win.cc")
set_target_properties(checker_standin PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/unattended_programs")

# tvkdma_add_unattended_test(NAME name VERSION winxp|win7 CODE n [REG fixture]
#   [WMI_FIXTURE file] [TOOL] [CHECKER missing|not_startable|standin [STANDIN_EXIT_CODE n]
#   [STANDIN_OUTPUT file]] [LOG windows-path [STALE_LOG]] [CHECKER_ARGS "args"] [NOT_RUN]
#   [ARGS script-args...])
# REG names a registry fixture, WMI_FIXTURE one in end_to_end/wmi (without it Wine's own WMI
# answers); TOOL puts the stand-in management tool beside the checker. STALE_LOG leaves an
# earlier run's log (an update that succeeded) where the log goes. CHECKER_ARGS are the
# options the script must give the checker (default: both); NOT_RUN: the checker must not run.
# CHECKER standin runs the stand-in in the checker's place: it prints STANDIN_OUTPUT (a file
# under tests/windows, or an absolute path; LF line ends; without it nothing) and ends with
# STANDIN_EXIT_CODE (default 0).
function(tvkdma_add_unattended_test)
  cmake_parse_arguments(ARG "TOOL;NOT_RUN;STALE_LOG"
                        "NAME;VERSION;CODE;REG;WMI_FIXTURE;CHECKER;STANDIN_EXIT_CODE;STANDIN_OUTPUT;LOG;CHECKER_ARGS"
                        "ARGS" ${ARGN})
  set(test_name unattended_${ARG_NAME})
  set(options
    --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
    --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}" --version ${ARG_VERSION}
    --script "${TVKDMA_UNATTENDED_SCRIPT}" --code ${ARG_CODE}
    --work "${CMAKE_CURRENT_BINARY_DIR}/unattended/${ARG_NAME}")
  if(NOT ARG_CHECKER)
    list(APPEND options --exe "$<TARGET_FILE:TvkDmaMemoryChecker>")
  elseif(ARG_CHECKER STREQUAL "not_startable")
    list(APPEND options --exe "${CMAKE_CURRENT_LIST_DIR}/unattended/not_a_program.txt" --not-run)
  elseif(ARG_CHECKER STREQUAL "standin")
    if(NOT DEFINED ARG_STANDIN_EXIT_CODE)
      set(ARG_STANDIN_EXIT_CODE 0)
    endif()
    set(standin_output none)
    if(ARG_STANDIN_OUTPUT)
      set(standin_output "${ARG_STANDIN_OUTPUT}")
      if(NOT IS_ABSOLUTE "${standin_output}")
        set(standin_output "${CMAKE_CURRENT_LIST_DIR}/${ARG_STANDIN_OUTPUT}")
      endif()
    endif()
    list(APPEND options --exe "$<TARGET_FILE:checker_standin>" --standin ${ARG_STANDIN_EXIT_CODE} "${standin_output}")
  elseif(ARG_CHECKER STREQUAL "missing")
    list(APPEND options --not-run)
  else()
    message(FATAL_ERROR "unattended test ${ARG_NAME}: unknown CHECKER ${ARG_CHECKER}")
  endif()
  if(ARG_NOT_RUN)
    list(APPEND options --not-run)
  endif()
  if(ARG_REG)
    tvkdma_registry_fixture(reg_file ${ARG_REG})
    list(APPEND options --reg "${reg_file}")
  endif()
  set(environment)
  if(ARG_WMI_FIXTURE)
    tvkdma_wmi_fixture_environment(environment "${tvkdma_e2e_dir}/wmi/${ARG_WMI_FIXTURE}.txt")
    list(APPEND options --install ${TVKDMA_WMI_DOUBLE_INSTALL})
  endif()
  if(ARG_TOOL)
    list(APPEND options --tool "$<TARGET_FILE:hwcontrol_standin>")
  endif()
  if(ARG_LOG)
    list(APPEND options --log "${ARG_LOG}")
  endif()
  if(ARG_STALE_LOG)
    string(REGEX REPLACE "^C:\\\\" "" stale_log_destination "${ARG_LOG}")
    string(REPLACE "\\" "/" stale_log_destination "${stale_log_destination}")
    list(APPEND options --install "${CMAKE_CURRENT_LIST_DIR}/unattended/stale_log.txt" "${stale_log_destination}")
  endif()
  if(ARG_CHECKER_ARGS)
    list(APPEND options --checker-args "${ARG_CHECKER_ARGS}")
  endif()
  add_test(NAME ${test_name}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/unattended/run_script_case.sh" ${options} -- ${ARG_ARGS})
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
  if(environment)
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# A table of cases is a flat list, a row of fields after another.
# tvkdma_table_row_starts(<out-var> <table> <fields-per-row>): the index where each row starts.
function(tvkdma_table_row_starts out_var table fields_per_row)
  list(LENGTH ${table} length)
  math(EXPR last "${length} - 1")
  set(starts)
  foreach(first RANGE 0 ${last} ${fields_per_row})
    list(APPEND starts ${first})
  endforeach()
  set(${out_var} ${starts} PARENT_SCOPE)
endfunction()

# tvkdma_table_row(<table> <first> <field>...): sets each field variable from the row at <first>.
macro(tvkdma_table_row table first)
  set(tvkdma_row_index ${first})
  foreach(tvkdma_row_field ${ARGN})
    list(GET ${table} ${tvkdma_row_index} ${tvkdma_row_field})
    math(EXPR tvkdma_row_index "${tvkdma_row_index} + 1")
  endforeach()
endmacro()

# 0: nothing to do.
tvkdma_add_unattended_test(NAME optimal VERSION winxp CODE 0 REG layout_optimal WMI_FIXTURE four_gb_pci_d0000000
                           TOOL)
tvkdma_add_unattended_test(NAME no_finding VERSION winxp CODE 0 REG layout_overlap TOOL)
# 1: updated. The log goes where it is told, a path with a blank.
tvkdma_add_unattended_test(NAME overlap_updated VERSION winxp CODE 1 REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL LOG "C:\\work\\TvkDma check.log")
tvkdma_add_unattended_test(NAME exceeding_installed_updated VERSION winxp CODE 1 REG layout_exceeds_installed
                           WMI_FIXTURE one_gb_pci_e0000000 TOOL)
# 2: the update failed, for want of the tool.
tvkdma_add_unattended_test(NAME update_failed VERSION winxp CODE 2 REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000)
# 3: a risky layout left as it is: the options given leave the question to the empty input, or
# the settings cannot be computed (a WMI failure gives 10, below).
tvkdma_add_unattended_test(NAME overlap_not_accepted VERSION winxp CODE 3 REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL CHECKER_ARGS "-AutoUpdateOnlyIfOverlap"
                           ARGS -AutoUpdateOnlyIfOverlap)
tvkdma_add_unattended_test(NAME area_does_not_fit VERSION winxp CODE 3 REG layout_area_too_large
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL)
# 4: memory wasted and left so: both options offer nothing for it. The log of an earlier run
# is replaced, not read.
tvkdma_add_unattended_test(NAME memory_wasted VERSION winxp CODE 4 REG layout_memory_wasted
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL LOG "C:\\work\\TvkDma check.log" STALE_LOG)
# Memory wasted with the PCI space above 4 GB: under both options nothing is offered for it, so
# the checker does not get as far as the settings (that pair is in the table below).
tvkdma_add_unattended_test(NAME memory_wasted_ram_end_above_4gb VERSION winxp CODE 4 REG layout_overlap
                           WMI_FIXTURE six_gb_pci_5gb TOOL)
# 5: not judged.
tvkdma_add_unattended_test(NAME not_installed VERSION winxp CODE 5)
tvkdma_add_unattended_test(NAME zero_size VERSION winxp CODE 5 REG start_only)
tvkdma_add_unattended_test(NAME unsupported_system VERSION win7 CODE 5 REG layout_overlap TOOL)
# 6: arguments not understood: the script refuses them and runs nothing.
tvkdma_add_unattended_test(NAME usage VERSION winxp CODE 6 NOT_RUN REG layout_overlap ARGS -autoupdate)
tvkdma_add_unattended_test(NAME log_without_file VERSION winxp CODE 6 NOT_RUN ARGS /log)
# 7: the checker missing, not startable, or ending abnormally before any update.
tvkdma_add_unattended_test(NAME checker_missing VERSION winxp CODE 7 CHECKER missing)
tvkdma_add_unattended_test(NAME checker_not_startable VERSION winxp CODE 7 CHECKER not_startable)
# The stand-in in the checker's place. A non-zero exit code wins over a whole report printed
# before it, and so does a crash's code, negative to cmd: 7 before any update (a report that
# would give 0, or 3), 9 once an update has begun, whether or not its outcome was printed (a
# report that would give 1; the update line alone). Exit code 0 without a report: nothing
# printed, or the banner alone.
set(update_begun_report "${CMAKE_CURRENT_BINARY_DIR}/unattended_reports/update_begun.txt")
set(broken_checker_cases
  # name                         code exit code    what it printed (under tests/windows, "-": nothing)
  exit_1_after_update_report     9    1            end_to_end/expected/overlap_both_options.txt
  crash_after_optimal_report     7    3221225477   end_to_end/expected/optimal.txt
  crash_after_risky_report       7    3221225477   end_to_end/expected/overlap_only_if_overlap_answer_n.txt
  crash_after_update_report      9    3221225477   end_to_end/expected/overlap_both_options.txt
  crash_after_update_line        9    3221225477   "${update_begun_report}"
  exit_0_nothing_printed         7    0            -
  exit_0_banner_only             7    0            unattended/banner_only.txt
)
tvkdma_table_row_starts(rows broken_checker_cases 4)
foreach(first IN LISTS rows)
  tvkdma_table_row(broken_checker_cases ${first} name code exit_code output)
  set(output_option)
  if(NOT output STREQUAL "-")
    set(output_option STANDIN_OUTPUT "${output}")
  endif()
  tvkdma_add_unattended_test(NAME checker_${name} VERSION winxp CODE ${code} CHECKER standin
                             STANDIN_EXIT_CODE ${exit_code} ${output_option})
endforeach()
# 8: the log cannot be written.
tvkdma_add_unattended_test(NAME log_not_writable VERSION winxp CODE 8 NOT_RUN LOG "C:\\no such folder\\check.log")

# Which finding wins when the checker prints two: its finding, then the outcome of what it did
# about it (an update that succeeded or failed, or the settings that cannot be computed), each
# pair on the machine and under the options that make the real checker print it. Pairs shown
# by the cases above are named in their group's comment. Tool "-": no management tool, so an
# update fails; options "both": the script's default, -AutoUpdate -AutoUpdateOnlyIfOverlap.
set(finding_pair_cases
  # name                                 code registry fixture                         WMI fixture          tool options
  # An overlap: the update's outcome wins (overlap_updated 1, update_failed 2), else 3
  # (overlap_cannot_be_computed, area_does_not_fit).
  # Beyond the installed memory: the update's outcome wins (exceeding_installed_updated 1), else 3.
  exceeding_installed_update_failed      2    layout_exceeds_installed                 one_gb_pci_e0000000  -    both
  exceeding_installed_cannot_be_computed 3    layout_exceeds_installed_area_too_large  one_gb_pci_e0000000  TOOL both
  # Memory wasted: only -AutoUpdate offers an update for it; the update's outcome wins, and when
  # the settings cannot be computed it stays 4, as the layout is not risky.
  memory_wasted_updated                  1    layout_memory_wasted                     four_gb_pci_d0000000 TOOL -AutoUpdate
  memory_wasted_update_failed            2    layout_memory_wasted                     four_gb_pci_d0000000 -    -AutoUpdate
  memory_wasted_cannot_be_computed       4    layout_overlap                           six_gb_pci_5gb       TOOL -AutoUpdate
)
tvkdma_table_row_starts(rows finding_pair_cases 6)
foreach(first IN LISTS rows)
  tvkdma_table_row(finding_pair_cases ${first} name code reg wmi tool checker_options)
  set(pair_options)
  if(tool STREQUAL "TOOL")
    list(APPEND pair_options TOOL)
  endif()
  if(NOT checker_options STREQUAL "both")
    separate_arguments(script_arguments UNIX_COMMAND "${checker_options}")
    list(APPEND pair_options CHECKER_ARGS "${checker_options}" ARGS ${script_arguments})
  endif()
  tvkdma_add_unattended_test(NAME ${name} VERSION winxp CODE ${code} REG ${reg} WMI_FIXTURE ${wmi}
                             ${pair_options})
endforeach()

# Every line the script looks for, each alone in a report: the stand-in prints the report's
# banner and first lines (unattended/report_header.txt) and then that one line, whole, as the
# checker prints it. The report's last line, which alone means "no finding", is that row's
# line, so no other row's line is in a case's report: a line the script no longer recognises
# gives 7, also the optimal one, which the last line would otherwise hide behind its own 0.
# (A ";" in a line is written "\;" here.)
set(report_line_cases
  # name                                  code  the one finding, outcome or last line
  update_succeeded                        1     "Update succeded."
  update_failed                           2     "Update failed.  Verify that hwcontrol.exe is present in the current directory."
  not_installed                           5     "Trevok TvkDma is not installed."
  installed_with_0_mb                     5     "Trevok TvkDma is installed with 0 MB of non-paged memory."
  not_windows_xp                          5     "This program is only supported on Windows XP 32-bit"
  memory_wasted                           4     "Trevok TvkDma is not optimaly configured\; 64 MB of memory is wasted."
  overlaps_pci_space                      3     "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption and PC instability."
  beyond_installed_memory                 3     "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory corruption and PC instability."
  cannot_be_computed_unknown_memory       3     "The recommended settings cannot be computed: the installed memory or the start of the PCI address space is unknown."
  cannot_be_computed_above_4gb            3     "The recommended settings cannot be computed: the new end of the usable memory lies above 4 GB."
  cannot_be_computed_area_does_not_fit    3     "The recommended settings cannot be computed: the reserved area does not fit below the new end of the usable memory."
  update_begun                            9     "Updating Trevok TvkDma start address at CC000000 (3264 MB)..."
  wmi_query_failed                        10    "Query for processes failed. Error code = 0x80041017"
  optimal                                 0     "Trevok TvkDma is optimaly configured."
  no_finding                              0     "Start address of PCI address space:    D0000000 (3328 MB)"
)
set(report_header "${CMAKE_CURRENT_LIST_DIR}/unattended/report_header.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${report_header}")
file(READ "${report_header}" report_header_text)
tvkdma_table_row_starts(rows report_line_cases 3)
foreach(first IN LISTS rows)
  tvkdma_table_row(report_line_cases ${first} name code line)
  set(report "${CMAKE_CURRENT_BINARY_DIR}/unattended_reports/${name}.txt")
  file(WRITE "${report}" "${report_header_text}${line}\n")
  tvkdma_add_unattended_test(NAME report_line_${name} VERSION winxp CODE ${code} CHECKER standin
                             STANDIN_OUTPUT "${report}")
endforeach()

# A WMI failure line in the report: 10, whatever the finding, unless the finding does not
# depend on WMI (5) or an update's outcome decides (which no WMI failure lets the checker
# reach). The real checker on machines whose memory or PCI query fails.
set(wmi_failure_cases
  # name                              code registry fixture (- none)  WMI fixture
  wmi_failure_overlap                 10   layout_overlap             memory_probe_fails
  wmi_failure_optimal                 10   layout_optimal             memory_probe_fails
  wmi_failure_memory_walk             10   layout_overlap             memory_walk_breaks_off
  wmi_failure_pci_start_unreadable    10   layout_optimal             pci_start_unreadable
  wmi_failure_not_installed           5    -                          memory_probe_fails
)
tvkdma_table_row_starts(rows wmi_failure_cases 4)
foreach(first IN LISTS rows)
  tvkdma_table_row(wmi_failure_cases ${first} name code reg wmi)
  set(reg_option)
  if(NOT reg STREQUAL "-")
    set(reg_option REG ${reg})
  endif()
  tvkdma_add_unattended_test(NAME ${name} VERSION winxp CODE ${code} ${reg_option} WMI_FIXTURE ${wmi} TOOL)
endforeach()

# When several codes apply: 8 first, then 6, then 7. Bad arguments with the checker missing
# give 6, and with the log not writable as well 8.
tvkdma_add_unattended_test(NAME bad_argument_and_checker_missing VERSION winxp CODE 6 CHECKER missing
                           ARGS -bogus)
tvkdma_add_unattended_test(NAME bad_argument_checker_missing_and_log_not_writable VERSION winxp CODE 8
                           CHECKER missing LOG "C:\\no such folder\\x.log" ARGS -bogus)

# An area that ends at the PCI start but beyond the installed memory is at risk, not optimal:
# the update applies under -AutoUpdate (1), and -AutoUpdateOnlyIfOverlap alone leaves the
# question to the empty input (3).
tvkdma_add_unattended_test(NAME ends_at_pci_beyond_installed_updated VERSION winxp CODE 1 REG layout_optimal
                           WMI_FIXTURE one_gb_pci_d0000000 TOOL CHECKER_ARGS "-AutoUpdate" ARGS -AutoUpdate)
tvkdma_add_unattended_test(NAME ends_at_pci_beyond_installed_not_accepted VERSION winxp CODE 3 REG layout_optimal
                           WMI_FIXTURE one_gb_pci_d0000000 TOOL CHECKER_ARGS "-AutoUpdateOnlyIfOverlap"
                           ARGS -AutoUpdateOnlyIfOverlap)
