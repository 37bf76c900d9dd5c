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

function(tvkdma_add_hostile_unattended_test name)
  set(test_name unattended_hostile_${name})
  add_test(NAME ${test_name}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/unattended/run_hostile_case.sh"
             --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
             --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}"
             --case "${CMAKE_CURRENT_LIST_DIR}/unattended/hostile/${name}.txt"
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
    log_is_device log_is_device_with_extension log_folder_missing log_on_read_only_medium
    log_held_open default_log_is_folder log_is_checker log_is_script)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Paths are data: odd characters in the script's folder, the log and TEMP, also under a caller
# with delayed expansion on; quoted arguments and a TEMP holding what cmd would otherwise run.
foreach(name IN ITEMS
    awkward_characters_in_script_folder awkward_characters_in_log awkward_characters_in_temp
    temp_holds_quote system_root_holds_quote
    delayed_expansion_caller_default_log delayed_expansion_caller_relative_log
    quoted_arguments_run_nothing quoted_log_holding_quote semicolon_in_script_folder)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Only the checker and Windows' own tools run: planted find programs stay unused, and a PATH
# without the system folder changes nothing.
foreach(name IN ITEMS planted_find_in_current_and_script_folder path_without_system_folder)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# Arguments: the three are understood in any order; anything else, an empty argument
# included, gives 6 and runs nothing. Without TEMP the log goes to the Windows folder's Temp.
foreach(name IN ITEMS
    empty_argument_first empty_argument_last lone_quote_argument log_with_empty_file
    log_given_twice arguments_in_any_order temp_unset)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()

# The files the run needs, by any name: by kind (a program's extension; an existing file that
# has the size and time of last change of one of them, as a link named .log to the checker or
# the script has), a stream, a trailing dot; each file stays as it was (find.exe in a copy of
# its own, so that nothing can write into the template).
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

# A verdict for every path: without SystemRoot, or with one that is no full path, nothing runs
# (7) and an existing log stays as it is; without TEMP too there is no log (8); a find.exe that
# fails is never read as "found" or "not found" (7 before the run, 9 after it); a caller's
# cmd /u is refused (6).
foreach(name IN ITEMS
    system_root_unset system_root_unset_log_exists system_root_relative system_root_and_temp_unset
    find_fails_before_the_run find_fails_after_the_update find_cannot_read_the_report cmd_u_caller)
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
    bad_argument_and_log_not_writable bad_argument_and_system_root_unset)
  tvkdma_add_hostile_unattended_test(${name})
endforeach()
