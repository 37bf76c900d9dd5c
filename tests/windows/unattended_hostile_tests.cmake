# The script for installers against hostile paths, arguments and surroundings, under Wine's
# cmd.exe. Each case in unattended/hostile/ is a caller batch file holding the exact command
# line, with what the run must do written above it (see run_hostile_case.sh). The machine is
# the same for every case: the driver's area overlaps the PCI space and the management tool
# stands beside the checker, so a run that goes as usual applies the update and says 1.
#
# A "%" in a path cannot be tried here: Wine's cmd.exe drops it from %~dp0 and %~f1, which
# XP's does not. Nor can a caller with command extensions off: Wine's cmd.exe ignores /e:off,
# so the script's own "setlocal enableextensions" makes no difference here.

add_executable(file_holder "${CMAKE_CURRENT_LIST_DIR}/unattended/file_holder_win.cc")
add_executable(planted_program "${CMAKE_CURRENT_LIST_DIR}/unattended/planted_program_win.cc")
target_include_directories(file_holder PRIVATE "${PROJECT_SOURCE_DIR}")
target_include_directories(planted_program PRIVATE "${PROJECT_SOURCE_DIR}")

tvkdma_registry_fixture(tvkdma_hostile_registry layout_overlap)
tvkdma_wmi_fixture_environment(tvkdma_hostile_environment "${tvkdma_e2e_dir}/wmi/four_gb_pci_d0000000.txt")

# tvkdma_add_hostile_unattended_test(name [case-file]): the case file defaults to
# unattended/hostile/<name>.txt.
function(tvkdma_add_hostile_unattended_test name)
  set(test_name unattended_hostile_${name})
  set(case_file "${CMAKE_CURRENT_LIST_DIR}/unattended/hostile/${name}.txt")
  if(ARGC GREATER 1)
    set(case_file "${ARGV1}")
  endif()
  add_test(NAME ${test_name}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/unattended/run_hostile_case.sh"
             --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
             --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}"
             --case "${case_file}"
             --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_hostile/${name}"
             --script "${TVKDMA_UNATTENDED_SCRIPT}" --exe "$<TARGET_FILE:TvkDmaMemoryChecker>"
             --tool "$<TARGET_FILE:hwcontrol_standin>" --holder "$<TARGET_FILE:file_holder>"
             --planted "$<TARGET_FILE:planted_program>" --standin "$<TARGET_FILE:checker_standin>"
             --reg "${tvkdma_hostile_registry}"
             --install ${TVKDMA_WMI_DOUBLE_INSTALL})
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300
                       ENVIRONMENT "${tvkdma_hostile_environment}")
endfunction()

# The log: one plain file that can be written, or 8 with nothing run and every file as it was.
foreach(name IN ITEMS
    log_names_folder log_names_folder_with_backslash log_holds_star log_holds_question_mark
    log_is_device log_is_device_with_extension log_in_device_namespace
    log_in_device_namespace_on_share log_folder_missing log_on_read_only_medium
    log_held_open default_log_is_folder log_is_checker
    log_is_script)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Paths are data: odd characters in the script's folder, the log and TEMP, also under a caller
# with delayed expansion on; quoted arguments and a TEMP holding what cmd would otherwise run.
foreach(name IN ITEMS
    awkward_characters_in_script_folder awkward_characters_in_log awkward_characters_in_temp
    temp_holds_quote system_root_holds_quote system_root_holds_quote_in_its_name
    delayed_expansion_caller_default_log delayed_expansion_caller_relative_log
    quoted_arguments_run_nothing quoted_log_holding_quote semicolon_in_script_folder)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Only the checker and Windows' own tools run: planted find programs stay unused, and a PATH
# without the system folder changes nothing; the management tool never comes from the caller's
# current directory.
foreach(name IN ITEMS
    planted_find_in_current_and_script_folder path_without_system_folder
    hwcontrol_only_in_current_directory)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Arguments: the three are understood in any order; anything else, an empty argument
# included, gives 6 and runs nothing. Without TEMP the log goes to the Windows folder's Temp.
foreach(name IN ITEMS
    empty_argument_first empty_argument_last lone_quote_argument log_with_empty_file
    log_given_twice arguments_in_any_order temp_unset)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# The files the run needs, by any name: by name, or as an existing file that is not a log of
# this script (an 8.3 short name, another drive letter or share, a link to the file or its
# folder), a stream, a trailing dot; each file stays as it was (find.exe in a copy of its own,
# so that nothing can write into the template).
foreach(name IN ITEMS
    log_is_checker_short_name log_is_script_short_name log_is_checker_on_other_drive
    log_is_checker_on_share log_is_checker_through_folder_link log_is_hwcontrol log_is_find
    log_is_checker_with_trailing_dot log_is_stream_of_checker log_is_link_to_checker
    log_is_link_to_script)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Any length: an argument too long to be an option gives 6, a FILE of 260 characters or more 8.
foreach(name IN ITEMS
    argument_of_4100_characters argument_of_8100_characters log_of_260_characters_or_more
    log_of_8100_characters)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# tvkdma_add_written_hostile_unattended_test(name text): a case whose file is written here, from
# a row of a table.
function(tvkdma_add_written_hostile_unattended_test name text)
  set(case_file "${CMAKE_CURRENT_BINARY_DIR}/unattended_hostile_cases/${name}.txt")
  file(WRITE "${case_file}" "${text}")
  tvkdma_add_hostile_unattended_test(${name} "${case_file}")
endfunction()

# tvkdma_add_log_hostile_unattended_test(name code directives file): a case whose caller runs
# the script with /log "file" alone, under the directives ("KEY value" lines) and CODE.
function(tvkdma_add_log_hostile_unattended_test name code directives file)
  tvkdma_add_written_hostile_unattended_test(${name}
    "CODE ${code}\n${directives}---\n@\"C:\\checker\\TvkDmaMemoryCheckerUnattended.cmd\" /log \"${file}\"\n")
endfunction()

set(tvkdma_verdict_1 "TvkDmaMemoryCheckerUnattended: exit code 1: updated: hwcontrol.exe was run with the new settings; reboot the PC, then run this script again to confirm")
set(tvkdma_verdict_6 "TvkDmaMemoryCheckerUnattended: exit code 6: arguments not understood")
set(tvkdma_verdict_9 "TvkDmaMemoryCheckerUnattended: exit code 9: the report could not be read back: an update may have been applied")

# An existing file is replaced only when it is empty or holds a log of this script (its first
# line); any other stays as it was, whatever its name: 8. Each row names the file given to
# /log and how it is made (directives of run_hostile_case.sh; "LINK" targets a file of the run,
# find.exe in a copy of its own, so that nothing can write into the template).
set(existing_file_cases
  # name                      code file given to /log            how the file is made
  a_program                   8    "C:\\work\\setup.exe"        "PLANT C:\\work\\setup.exe"
  a_script                    8    "C:\\work\\install.cmd"      "FILE C:\\work\\install.cmd @echo off"
  a_document                  8    "C:\\boot.ini"                "FILE C:\\boot.ini [boot loader]"
  the_readme_beside_the_script 8   "C:\\checker\\README.txt"    "FILE C:\\checker\\README.txt TvkDmaMemoryChecker"
  a_banner_and_more           8    "C:\\work\\notes.txt"        "FILE C:\\work\\notes.txt Trevok TvkDma memory checker. Notes"
  a_quoted_mark               8    "C:\\work\\check.log"        "FILE C:\\work\\check.log \"TvkDmaMemoryCheckerUnattended: the log can be written\""
  a_blank_line                8    "C:\\work\\check.log"        "FILE C:\\work\\check.log"
  a_mark_holding_percent_a    8    "C:\\work\\check.log"        "FILE C:\\work\\check.log TvkDmaMemoryCheckerUnattended: 100%A"
  a_link_to_hwcontrol         8    "C:\\work\\check.log"        "LINK C:\\work\\check.log C:\\checker\\hwcontrol.exe"
  a_link_to_find              8    "C:\\work\\check.log"        "LINK C:\\work\\check.log C:\\windows\\system32\\find.exe\nCOPY C:\\windows\\system32\\find.exe"
  an_earlier_report           1    "C:\\work\\check.log"        "FILE C:\\work\\check.log Trevok TvkDma memory checker."
  an_earlier_wmi_failure      1    "C:\\work\\check.log"        "FILE C:\\work\\check.log Failed to create IWbemLocator object. Error code = 0x8007000e"
  an_earlier_verdict          1    "C:\\work\\check.log"        "FILE C:\\work\\check.log ${tvkdma_verdict_6}"
  an_earlier_mark             1    "C:\\work\\check.log"        "FILE C:\\work\\check.log TvkDmaMemoryCheckerUnattended: the log can be written again"
  an_empty_file               1    "C:\\work\\check.log"        "EMPTY C:\\work\\check.log"
)
tvkdma_table_row_starts(rows existing_file_cases 4)
foreach(first IN LISTS rows)
  tvkdma_table_row(existing_file_cases ${first} name code file making)
  if(code EQUAL 8)
    set(expected "VERDICT TvkDmaMemoryCheckerUnattended: exit code 8: the log file exists and is not a log of this script: ${file}\nTOOL no\n")
  else()
    set(expected "VERDICT ${tvkdma_verdict_1}\nLOG ${file}\nRUN -AutoUpdate -AutoUpdateOnlyIfOverlap\nTOOL yes\n")
  endif()
  tvkdma_add_log_hostile_unattended_test(existing_file_is_${name} ${code} "${expected}${making}\n" "${file}")
endforeach()

# A full disk: the caller runs with a file-size limit that cuts the log (the report and the
# verdict after it) at each place where the report alone would have said that nothing was
# applied, or lost its verdict; the checker has applied the update by then. Sizes in bytes of
# the report on this machine: the PCI line ends at 337, the finding at 448, the update line at
# 517, the report at 564, and the verdict follows. A limit too small for the first mark (56
# bytes) or the second (61) gives 8, and nothing runs.
set(full_disk_cases
  # name                      limit code
  inside_the_report           150   9
  after_the_pci_line          337   9
  inside_the_finding          400   9
  after_the_update_line       519   9
  at_the_end_of_the_report    564   9
  inside_the_verdict          614   9
  inside_the_first_mark       30    8
  inside_the_second_mark      58    8
)
tvkdma_table_row_starts(rows full_disk_cases 3)
foreach(first IN LISTS rows)
  tvkdma_table_row(full_disk_cases ${first} name limit code)
  set(expected "VERDICT TvkDmaMemoryCheckerUnattended: exit code 8: the log file cannot be written: C:\\work\\check.log\nTOOL no\n")
  if(code EQUAL 9)
    set(expected "VERDICT ${tvkdma_verdict_9}\nRUN -AutoUpdate -AutoUpdateOnlyIfOverlap\nLOGGED ${tvkdma_verdict_1}\nTOOL yes\n")
  endif()
  tvkdma_add_log_hostile_unattended_test(full_disk_${name} ${code}
    "${expected}LOG C:\\work\\check.log\nLIMIT ${limit}\n" "C:\\work\\check.log")
endforeach()

# A FILE that is an option, /log, or begins with "-" or "/" is not understood: 6, nothing runs,
# and the verdict goes to the default log (a caller's empty variable between /log and an option
# would otherwise make the option the log's name and run the default options).
set(log_file_like_option_cases
  # name                      the script's arguments
  only_if_overlap             "/log -AutoUpdateOnlyIfOverlap"
  auto_update                 "-AutoUpdateOnlyIfOverlap /log -AutoUpdate"
  log_twice                   "/log /log"
  log_twice_with_file         "/log /LOG C:\\work\\x.log"
  begins_with_minus           "/log -x.log"
  begins_with_slash           "/log \"/x.log\""
  empty_variable              "/log %EMPTY_LOG% -AutoUpdateOnlyIfOverlap"
)
tvkdma_table_row_starts(rows log_file_like_option_cases 2)
foreach(first IN LISTS rows)
  tvkdma_table_row(log_file_like_option_cases ${first} name arguments)
  tvkdma_add_written_hostile_unattended_test(log_file_like_option_${name}
    "CODE 6\nVERDICT ${tvkdma_verdict_6}\nLOG C:\\work\\temp\\TvkDmaMemoryChecker.log\nRUN none\nTOOL no\nMKDIR C:\\work\\temp\n---\n@set \"TEMP=C:\\work\\temp\"\n@set \"EMPTY_LOG=\"\n@\"C:\\checker\\TvkDmaMemoryCheckerUnattended.cmd\" ${arguments}\n")
endforeach()

# A verdict for every path: without SystemRoot, or with one that is no full path, nothing runs
# (7) and an existing log stays as it is; without TEMP too there is no log (8); a find.exe that
# fails is never read as "found" or "not found" (7 before the run, 9 after it); a caller's
# cmd /u is refused (6).
foreach(name IN ITEMS
    system_root_unset system_root_unset_log_exists system_root_relative system_root_and_temp_unset
    find_fails_before_the_run find_fails_on_the_report find_fails_after_the_update
    find_cannot_read_the_report cmd_u_caller)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# The environment is data: variables hiding the dynamic ones, the script's own names, COMSPEC,
# a SystemRoot or TEMP too long to be held twice on one line.
foreach(name IN ITEMS
    dynamic_variables_hidden script_variables_preset comspec_planted system_root_of_4100_characters
    temp_of_4100_characters)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Precedence: 8, then 6, then 7. (The guide's example of a caller that goes on after the script
# is run as the guide prints it: unattended_call_example_test.cmake.)
foreach(name IN ITEMS
    bad_argument_and_log_not_writable bad_argument_and_system_root_unset
    bad_argument_system_root_unset_log_exists)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()
