# The run for installers, TvkDmaMemoryCheckerUnattended.exe, under Wine: each case a caller batch
# file that holds the exact command line, on a machine that the registry and WMI fixtures make
# as in the checker's end-to-end tests (see unattended_program/run_case.sh for the directives).
# The program, the checker and the stand-in tool are in C:\checker; the caller runs in C:\work
# with TEMP set to C:\work\temp.
# The end-to-end helpers bring the registry fixtures, the WMI double, the stand-in tool and
# tvkdma_e2e_dir (its WMI fixtures); case_table.cmake the reader of the tables below.
include("${CMAKE_CURRENT_LIST_DIR}/end_to_end/EndToEndTest.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
set(tvkdma_unattended_dir "${CMAKE_CURRENT_LIST_DIR}/unattended_program")
# The full disk's cases limit the caller's file size with prlimit.
tvkdma_require_program(TVKDMA_PRLIMIT util-linux prlimit)
# Wine names the Unix files by the locale's character set: UTF-8, as the cases' paths beyond
# ASCII are written on the Unix side, whatever locale the caller has (none at all on a fresh
# machine, where Wine cannot make C:\work\{u}ber.log).
set(tvkdma_unattended_locale "LC_ALL=C.UTF-8")

add_executable(file_holder "${tvkdma_unattended_dir}/file_holder_win.cc")
add_executable(planted_program "${tvkdma_unattended_dir}/planted_program_win.cc")
add_executable(exit_code_standin "${tvkdma_unattended_dir}/exit_code_standin_win.cc")
target_include_directories(file_holder PRIVATE "${PROJECT_SOURCE_DIR}")
target_include_directories(planted_program PRIVATE "${PROJECT_SOURCE_DIR}")
# The real program with a fault put into its platform after the management tool has run.
add_executable(unattended_crash_after_update "${tvkdma_unattended_dir}/crash_after_update_win.cc")
target_link_libraries(unattended_crash_after_update PRIVATE unattended_program)
target_link_options(unattended_crash_after_update PRIVATE -municode)
# The real program with limits of 2 s on WMI and 3 s on the tool and a console grace period of
# 0.2 s, for the cases of the limits.
add_executable(unattended_short_limits "${tvkdma_unattended_dir}/short_limits_win.cc")
target_link_libraries(unattended_short_limits PRIVATE unattended_program)
target_link_options(unattended_short_limits PRIVATE -municode)
# The real program with a short grace period for its console, and an end of the kind and at the
# moment that the caller's environment names (see the file).
add_executable(unattended_variant "${tvkdma_unattended_dir}/unattended_variant_win.cc")
target_link_libraries(unattended_variant PRIVATE unattended_program)
target_link_options(unattended_variant PRIVATE -municode)
# A caller whose pipe for the program's output nobody reads.
add_executable(console_pipe "${tvkdma_unattended_dir}/console_pipe_win.cc")
target_include_directories(console_pipe PRIVATE "${PROJECT_SOURCE_DIR}")
# The real program with the boot time given to it (or none that can be read).
add_executable(unattended_given_boot_time "${tvkdma_unattended_dir}/given_boot_time_win.cc")
target_link_libraries(unattended_given_boot_time PRIVATE unattended_program)
target_link_options(unattended_given_boot_time PRIVATE -municode)

# tvkdma_add_unattended_case(NAME name CODE n [DIRECTIVES line...] [CALLER line...]
#   [ARGUMENTS text] [VERSION winxp|win7] [REG fixture] [WMI fixture | WMI_DISABLED]
#   [PROGRAM target] [TIMEOUT s] [LAUNCHER text] [STARTED_AS path])
# DIRECTIVES: run_case.sh's directives, a line each ("KEY value"); CALLER: the caller's lines
# before the program's, a line each; ARGUMENTS: the program's command line after its name, as
# the caller types it; LAUNCHER: what the caller's line has before the program's path (a program
# that starts it); STARTED_AS: the program's path on that line (C:\checker\... by default).
# REG names a registry fixture, WMI one in end_to_end/wmi or a path; without either WMI option
# Wine's own WMI answers. PROGRAM: a target run in the program's place. Each line reaches
# run_case.sh as it is written here, in one --directive word, the caller's lines as CALLER ones.
function(tvkdma_add_unattended_case)
  cmake_parse_arguments(ARG "WMI_DISABLED" "NAME;CODE;ARGUMENTS;VERSION;REG;WMI;PROGRAM;TIMEOUT;LAUNCHER;STARTED_AS"
                        "DIRECTIVES;CALLER" ${ARGN})
  set(test_name unattended_${ARG_NAME})
  if(NOT ARG_VERSION)
    set(ARG_VERSION winxp)
  endif()
  if(NOT ARG_PROGRAM)
    set(ARG_PROGRAM TvkDmaMemoryCheckerUnattended)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_STARTED_AS)
    set(ARG_STARTED_AS [[C:\checker\TvkDmaMemoryCheckerUnattended.exe]])
  endif()
  set(program_line "@")
  if(ARG_LAUNCHER)
    string(APPEND program_line "${ARG_LAUNCHER} ")
  endif()
  string(APPEND program_line "\"${ARG_STARTED_AS}\"")
  if(NOT ARG_ARGUMENTS STREQUAL "")
    string(APPEND program_line " ${ARG_ARGUMENTS}")
  endif()
  set(lines "CODE ${ARG_CODE}" [[MKDIR C:\work\temp]] ${ARG_DIRECTIVES})
  set(callers [[@set "TEMP=C:\work\temp"]] ${ARG_CALLER} "${program_line}")
  set(directives)
  foreach(line IN LISTS lines)
    list(APPEND directives --directive "${line}")
  endforeach()
  foreach(line IN LISTS callers)
    list(APPEND directives --directive "CALLER ${line}")
  endforeach()

  set(options
    --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
    --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}" --version ${ARG_VERSION}
    --work "${CMAKE_CURRENT_BINARY_DIR}/unattended/${ARG_NAME}"
    --program "$<TARGET_FILE:${ARG_PROGRAM}>" --checker "$<TARGET_FILE:TvkDmaMemoryChecker>"
    --tool "$<TARGET_FILE:hwcontrol_standin>" --holder "$<TARGET_FILE:file_holder>"
    --planted "$<TARGET_FILE:planted_program>" --program-version ${PROJECT_VERSION}
    --console-pipe "$<TARGET_FILE:console_pipe>" ${directives})
  if(ARG_REG)
    tvkdma_registry_fixture(reg_file ${ARG_REG})
    list(APPEND options --reg "${reg_file}")
  endif()
  set(environment ${tvkdma_unattended_locale})
  if(ARG_WMI_DISABLED)
    list(APPEND environment "WINEDLLOVERRIDES=wbemprox=d")
  elseif(ARG_WMI)
    set(fixture "${ARG_WMI}")
    if(NOT IS_ABSOLUTE "${fixture}")
      set(fixture "${tvkdma_e2e_dir}/wmi/${fixture}.txt")
    endif()
    tvkdma_wmi_fixture_environment(wmi_environment "${fixture}")
    list(APPEND environment ${wmi_environment})
    list(APPEND options --install ${TVKDMA_WMI_DOUBLE_INSTALL})
  endif()
  add_test(NAME ${test_name} COMMAND bash "${tvkdma_unattended_dir}/run_case.sh" ${options})
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT ${ARG_TIMEOUT}
                       LABELS program ENVIRONMENT "${environment}")
endfunction()

# A mistyped directive would check nothing: the runner refuses a key it does not read.
add_test(NAME unattended_case_unknown_directive
         COMMAND bash "${tvkdma_unattended_dir}/run_case.sh" --harness - --template - --prefix - --version winxp
                 --work - --program - --checker - --tool - --holder - --planted - --program-version -
                 --console-pipe - --directive "CODE 0" --directive "TOLL yes")
set_tests_properties(unattended_case_unknown_directive PROPERTIES
                     PASS_REGULAR_EXPRESSION "run_case.sh: unknown directive TOLL")

set(tvkdma_default_log [[C:\work\temp\TvkDmaMemoryChecker.log]])

# Every exit code from a real run. The options given, or both when none is; the log is the
# default one. The management tool starts where an update is applied (3010), and for 2 there is
# none: it is removed from the program's folder.
# tvkdma_unattended_code(name code version registry-fixture wmi-fixture|-|disabled arguments)
function(tvkdma_unattended_code name code version reg wmi arguments)
  set(options "${arguments}")
  if(options STREQUAL "")
    set(options "-AutoUpdate -AutoUpdateOnlyIfOverlap")
  endif()
  set(tool no)
  if(code EQUAL 3010)
    set(tool yes)
  endif()
  set(directives "RUN ${options}" "LOG ${tvkdma_default_log}" "TOOL ${tool}")
  if(code EQUAL 2)
    list(APPEND directives [[REMOVE C:\checker\hwcontrol.exe]])
  endif()
  set(machine VERSION ${version})
  if(NOT reg STREQUAL "-")
    list(APPEND machine REG ${reg})
  endif()
  if(wmi STREQUAL "disabled")
    list(APPEND machine WMI_DISABLED)
  elseif(NOT wmi STREQUAL "-")
    list(APPEND machine WMI ${wmi})
  endif()
  tvkdma_add_unattended_case(NAME code_${name} CODE ${code} DIRECTIVES "${directives}" ARGUMENTS "${arguments}"
                             ${machine})
endfunction()
set(unattended_code_cases
  # name                          code  version registry fixture          WMI fixture             arguments
  optimal                         0     winxp   layout_optimal            four_gb_pci_d0000000    ""
  no_finding                      0     winxp   layout_overlap            -                       ""
  overlap_updated                 3010  winxp   layout_overlap            four_gb_pci_d0000000    ""
  beyond_installed_updated        3010  winxp   layout_exceeds_installed  one_gb_pci_e0000000     ""
  memory_wasted_updated           3010  winxp   layout_memory_wasted      four_gb_pci_d0000000    "-AutoUpdate"
  update_failed                   2     winxp   layout_overlap            four_gb_pci_d0000000    ""
  beyond_installed_update_failed  2     winxp   layout_exceeds_installed  one_gb_pci_e0000000     ""
  # 3: the empty input answers the question that -AutoUpdateOnlyIfOverlap alone leaves open, or
  # the settings cannot be computed.
  overlap_not_accepted            3     winxp   layout_overlap            four_gb_pci_d0000000    "-AutoUpdateOnlyIfOverlap"
  ends_at_pci_beyond_installed    3     winxp   layout_optimal            one_gb_pci_d0000000     "-AutoUpdateOnlyIfOverlap"
  area_does_not_fit               3     winxp   layout_area_too_large     four_gb_pci_d0000000    ""
  beyond_installed_cannot_compute 3     winxp   layout_exceeds_installed_area_too_large one_gb_pci_e0000000 ""
  # 4 also when -AutoUpdate offers settings that cannot be computed: the layout is not risky.
  memory_wasted                   4     winxp   layout_memory_wasted      four_gb_pci_d0000000    ""
  memory_wasted_above_4gb         4     winxp   layout_overlap            six_gb_pci_5gb          "-AutoUpdate"
  not_installed                   5     winxp   -                         -                       ""
  zero_size                       5     winxp   start_only                -                       ""
  not_installed_wmi_failed        5     winxp   -                         memory_probe_fails      ""
  wmi_query_failed                10    winxp   layout_overlap            memory_probe_fails      ""
  wmi_walk_breaks_off             10    winxp   layout_overlap            memory_walk_breaks_off  "-AutoUpdate"
  wmi_unavailable                 10    winxp   layout_overlap            disabled                ""
  unsupported_system              11    win7    layout_overlap            four_gb_pci_d0000000    ""
)
tvkdma_for_each_case(unattended_code_cases 6 tvkdma_unattended_code)

# 6: a command line not understood gives the usage text, and nothing runs, on a machine where
# a run would apply an update. /? gives it with 0.
# tvkdma_unattended_arguments(name code arguments directives)
function(tvkdma_unattended_arguments name code arguments more)
  set(directives "USAGE" "TOOL no")
  if(NOT more STREQUAL "")
    list(APPEND directives "${more}")
  endif()
  tvkdma_add_unattended_case(NAME arguments_${name} CODE ${code} DIRECTIVES "${directives}" ARGUMENTS "${arguments}"
                             REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
string(REPEAT "-AutoUpdate" 400 long_argument)
set(unattended_arguments_cases
  # name                            code arguments, as the caller types them          directives
  help                              0    [[/?]]                                             "VERDICT -"
  lower_case_option                 6    [[-autoupdate]]                                    ""
  look_alike_option                 6    [[-AutoUpd{u}te]]                                  ""
  empty_argument                    6    [[""]]                                             ""
  empty_argument_last               6    [[-AutoUpdate ""]]                                 ""
  log_without_file                  6    [[/log]]                                           ""
  log_with_empty_file               6    [[/log ""]]                                        ""
  log_given_twice                   6    [[/log "C:\work\a.log" /LOG "C:\work\b.log"]]      ""
  log_file_like_an_option           6    [[/log -AutoUpdateOnlyIfOverlap]]                  ""
  log_file_beginning_with_slash     6    [[/log "/x.log"]]                                  ""
  # A caller's empty variable between /log and an option would otherwise name the log after it.
  log_file_an_empty_variable        6    [[/log %EMPTY_LOG% -AutoUpdateOnlyIfOverlap]]      ""
  summary_without_folder            6    [[/summary]]                                       ""
  summary_and_an_option             6    [[/summary "C:\work" -AutoUpdate]]                 ""
  help_and_an_option                6    [[/? -AutoUpdate]]                                 ""
  # The command line is read first: a bad one gives 6 whatever the log would be.
  bad_argument_and_unwritable_log   6    [[-bogus /log "C:\no such folder\x.log"]]        ""
  # Any length: an argument too long to be an option is not one.
  argument_of_4400_characters       6    "${long_argument}"                                 ""
  # Quoted, cmd passes it on whole: one argument, not understood, and nothing runs it.
  quoted_command                    6    [["-AutoUpdate&echo X>C:\work\x"]]                 ""
  # No log is written: an earlier one stays as it was.
  earlier_log_kept                  6    [[-bogus]]                                         [[HEADER C:\work\temp\TvkDmaMemoryChecker.log]]
)
tvkdma_for_each_case(unattended_arguments_cases 4 tvkdma_unattended_arguments)

# 8: a log that is refused, and every file stays as it was. The line before the verdict names
# the log as the system resolved it (a device name becomes a path in \\.\) and says why.
# tvkdma_unattended_refused(name file-as-typed holds more-holds why)
function(tvkdma_unattended_refused name file holds more why)
  set(all "LINE TvkDmaMemoryCheckerUnattended: ${why}" "TOOL no")
  foreach(line IN ITEMS "${holds}" "${more}")
    if(NOT line STREQUAL "")
      list(APPEND all "${line}")
    endif()
  endforeach()
  set(arguments "/log ${file}")
  if(file STREQUAL "-")
    set(arguments "")
  endif()
  tvkdma_add_unattended_case(NAME refused_${name} CODE 8 DIRECTIVES "${all}" ARGUMENTS "${arguments}"
                             REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
set(empty_log [[EMPTY C:\work\check.log]])
set(empty_tool [[EMPTY C:\checker\hwcontrol.exe]])
set(checker_drive [[DRIVE d: ../drive_c/checker]])
set(checker_share [[DRIVE unc/server/share ../../../drive_c/checker]])
string(REPEAT "x" 300 long_name)
string(REPEAT "y" 2000 longer_name)
string(REPEAT "z" 2100 longest_name)
string(SUBSTRING "C:\\work\\${longest_name}.log" 0 2044 longest_cut)
set(unattended_refused_cases
  # name                      FILE as the caller types it                     what the machine holds, a line a column                                 why
  folder                      [["C:\work"]]                                   ""                                   ""                                 [[the log "C:\work" is a folder]]
  # The C runtime reads a backslash before a quote as a quote: the program is given C:\work".
  folder_with_backslash       [["C:\work\"]]                                  ""                                   ""                                 [[the log "C:\work"" cannot be opened for writing]]
  relative_folder             [[..]]                                          ""                                   ""                                 [[the log "C:\" is a folder]]
  default_log_a_folder        -                                               [[MKDIR C:\work\temp\TvkDmaMemoryChecker.log]] ""                                 [[the log "C:\work\temp\TvkDmaMemoryChecker.log" is a folder]]
  nul                         [[NUL]]                                         ""                                   ""                                 [[the log "\\.\NUL" is not a plain file on a disk]]
  con                         [[CON]]                                         ""                                   ""                                 [[the log "\\.\CON" is not a plain file on a disk]]
  device_with_extension       [["C:\work\COM1.log"]]                          ""                                   ""                                 [[the log "\\.\COM1" is not a plain file on a disk]]
  device_namespace            [["\\.\C:\work\check.log"]]                     "${empty_log}"                       ""                                 [[the log "\\.\C:\work\check.log" is not a plain file on a disk]]
  win32_namespace             [["\\?\C:\work\check.log"]]                     "${empty_log}"                       ""                                 [[the log "\\?\C:\work\check.log" is not a plain file on a disk]]
  win32_namespace_on_share    [["\\?\UNC\server\share\check.log"]]            [[DRIVE unc/server/share ../../../drive_c/work]] [[EMPTY C:\work\check.log]]        [[the log "\\?\UNC\server\share\check.log" is not a plain file on a disk]]
  stream                      [["C:\work\check.log::$DATA"]]                  "${empty_log}"                       ""                                 [[the log "C:\work\check.log::$DATA" is not a plain file on a disk]]
  stream_of_a_new_file        [[x::$DATA]]                                    ""                                   ""                                 [[the log "x::$DATA" is not a plain file on a disk]]
  stream_of_the_checker       [["C:\checker\TvkDmaMemoryChecker.exe::$DATA"]] ""                                   ""                                 [[the log "C:\checker\TvkDmaMemoryChecker.exe::$DATA" is not a plain file on a disk]]
  # The files the run needs, under any of their names: the program itself (running, it cannot be
  # opened for writing), the checker and the tool beside it, also when the tool is an empty file,
  # which the rule for existing files alone would let the log replace.
  the_program                 [["C:\checker\TvkDmaMemoryCheckerUnattended.exe"]] ""                                   ""                                 [[the log "C:\checker\TvkDmaMemoryCheckerUnattended.exe" cannot be opened for writing]]
  the_checker                 [["C:\checker\TvkDmaMemoryChecker.exe"]]        ""                                   ""                                 [[the log "C:\checker\TvkDmaMemoryChecker.exe" is a file that this program needs]]
  the_checker_with_a_trailing_dot [["C:\checker\TvkDmaMemoryChecker.exe."]]       ""                                   ""                                 [[the log "C:\checker\TvkDmaMemoryChecker.exe" is a file that this program needs]]
  the_checker_by_short_name   [["C:\checker\TVKD~GK2.EXE"]]                   ""                                   ""                                 [[the log "C:\checker\TVKD~GK2.EXE" is a file that this program needs]]
  the_checker_on_other_drive  [["D:\TvkDmaMemoryChecker.exe"]]                "${checker_drive}"                   ""                                 [[the log "D:\TvkDmaMemoryChecker.exe" is a file that this program needs]]
  the_checker_on_share        [["\\server\share\TvkDmaMemoryChecker.exe"]]    "${checker_share}"                   ""                                 [[the log "\\server\share\TvkDmaMemoryChecker.exe" is a file that this program needs]]
  the_checker_through_link    [["C:\work\kit\TvkDmaMemoryChecker.exe"]]       [[LINK C:\work\kit C:\checker]]      ""                                 [[the log "C:\work\kit\TvkDmaMemoryChecker.exe" is a file that this program needs]]
  the_tool                    [["C:\checker\hwcontrol.exe"]]                  ""                                   ""                                 [[the log "C:\checker\hwcontrol.exe" is a file that this program needs]]
  empty_tool_on_other_drive   [["D:\hwcontrol.exe"]]                          "${empty_tool}"                      "${checker_drive}"                 [[the log "D:\hwcontrol.exe" is a file that this program needs]]
  empty_tool_on_share         [["\\server\share\hwcontrol.exe"]]              "${empty_tool}"                      "${checker_share}"                 [[the log "\\server\share\hwcontrol.exe" is a file that this program needs]]
  empty_tool_by_short_name    [["C:\checker\HWCO~43V.EXE"]]                   "${empty_tool}"                      ""                                 [[the log "C:\checker\HWCO~43V.EXE" is a file that this program needs]]
  empty_tool_through_link     [["C:\work\check.log"]]                         [[EMPTY C:\checker\hwcontrol.exe]]   [[LINK C:\work\check.log C:\checker\hwcontrol.exe]] [[the log "C:\work\check.log" is a file that this program needs]]
  empty_tool_found_by_search  [["C:\windows\hwcontrol.exe"]]                  [[REMOVE C:\checker\hwcontrol.exe]]  [[EMPTY C:\windows\hwcontrol.exe]] [[the log "C:\windows\hwcontrol.exe" is a file that this program needs]]
  # An existing file that is not empty and does not begin with a header line of this program.
  a_program                   [["C:\work\setup.exe"]]                         [[PLANT C:\work\setup.exe]]          ""                                 [[the log "C:\work\setup.exe" exists and is not a log of this program]]
  a_document                  [["C:\boot.ini"]]                               [=[FILE C:\boot.ini [boot loader]]=] ""                                 [[the log "C:\boot.ini" exists and is not a log of this program]]
  a_blank_line                [["C:\work\check.log"]]                         [[FILE C:\work\check.log]]           ""                                 [[the log "C:\work\check.log" exists and is not a log of this program]]
  a_cut_header                [["C:\work\check.log"]]                         [[FILE C:\work\check.log TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25]] ""                                 [[the log "C:\work\check.log" exists and is not a log of this program]]
  a_log_of_the_retired_script [["C:\work\check.log"]]                         [[FILE C:\work\check.log TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do]] ""                                 [[the log "C:\work\check.log" exists and is not a log of this program]]
  # A file that cannot be opened for writing.
  folder_missing              [["C:\no such folder\check.log"]]               ""                                   ""                                 [[the log "C:\no such folder\check.log" cannot be opened for writing]]
  read_only_medium            [["R:\check.log"]]                              [[DRIVE r: /sys/kernel]]             ""                                 [[the log "R:\check.log" cannot be opened for writing]]
  wildcard_star               [["C:\work\*.log"]]                             ""                                   ""                                 [[the log "C:\work\*.log" cannot be opened for writing]]
  wildcard_question_mark      [["C:\work\check?.log"]]                        ""                                   ""                                 [[the log "C:\work\check?.log" cannot be opened for writing]]
  path_of_300_characters      "\"C:\\work\\${long_name}.log\""                ""                                   ""                                 "the log \"C:\\work\\${long_name}.log\" cannot be opened for writing"
  path_of_2000_characters     "\"C:\\work\\${longer_name}.log\""              ""                                   ""                                 "the log \"C:\\work\\${longer_name}.log\" cannot be opened for writing"
  # Cut to fit the line's buffer (2,048 bytes), with a mark, never emptied.
  path_of_2100_characters     "\"C:\\work\\${longest_name}.log\""             ""                                   ""                                 "the log \"${longest_cut}...\" cannot be opened for writing"
  held_open                   [["C:\work\check.log"]]                         [[EMPTY C:\work\check.log]]          [[HOLD C:\work\check.log]]         [[the log "C:\work\check.log" cannot be opened for writing]]
  # An earlier log that cannot be opened stays as it was.
  held_open_earlier_log       [["C:\work\check.log"]]                         [[HEADER C:\work\check.log]]         [[HOLD C:\work\check.log]]         [[the log "C:\work\check.log" cannot be opened for writing]]
)
tvkdma_for_each_case(unattended_refused_cases 5 tvkdma_unattended_refused)
# A TEMP too long for any path: the default log is named by its variable. (Without TEMP and
# SystemRoot there is no log at all, which Wine cannot show: it gives every process a
# SystemRoot.)
string(REPEAT "x" 1100 long_folder)
tvkdma_add_unattended_case(NAME refused_temp_too_long CODE 8 CALLER "@set \"TEMP=C:\\${long_folder}\""
  DIRECTIVES [[LINE TvkDmaMemoryCheckerUnattended: the log "%TEMP%\TvkDmaMemoryChecker.log" cannot be opened for writing]]
             "TOOL no"
  REG layout_overlap WMI four_gb_pci_d0000000)

# A log that is written: a new file, an empty one or an earlier log of this program, under any
# path; the run goes on and applies the update (3010). The log is FILE as resolved against the
# caller's folder, before the run makes its own folder current.
# tvkdma_unattended_written(name arguments log holds more-holds)
function(tvkdma_unattended_written name arguments log holds more)
  set(all "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${log}" "TOOL yes")
  foreach(line IN ITEMS "${holds}" "${more}")
    if(NOT line STREQUAL "")
      list(APPEND all "${line}")
    endif()
  endforeach()
  tvkdma_add_unattended_case(NAME written_${name} CODE 3010 DIRECTIVES "${all}" ARGUMENTS "${arguments}"
                             REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
set(unattended_written_cases
  # name             arguments                                            the log                 what the machine holds, a line a column
  new_file           [[/log "C:\work\check.log"]]                         [[C:\work\check.log]]   ""                           ""
  empty_file         [[/log "C:\work\check.log"]]                         [[C:\work\check.log]]   [[EMPTY C:\work\check.log]]  ""
  earlier_log        [[/log "C:\work\check.log"]]                         [[C:\work\check.log]]   [[HEADER C:\work\check.log]] ""
  relative_file      [[/log check.log]]                                   [[C:\work\check.log]]   [[HEADER C:\checker\check.log]] ""
  relative_parent    [[/log ..\logs\check.log]]                           [[C:\logs\check.log]]   [[MKDIR C:\logs]]            ""
  odd_characters     [[/log "C:\work\R&D logs (100%%)!\check,1 'x'.log"]] [[C:\work\R&D logs (100%)!\check,1 'x'.log]] [[MKDIR C:\work\R&D logs (100%)!]] ""
  beyond_ascii       [[/log "C:\work\{u}ber.log"]]                        [[C:\work\{u}ber.log]]  ""                           ""
  any_order_any_case [[-AutoUpdateOnlyIfOverlap /LOG "C:\work\check.log" -AutoUpdate]] [[C:\work\check.log]]   ""                           ""
  on_a_share         [[/log "\\server\IT logs\check.log"]]                [[C:\share\check.log]]  [[MKDIR C:\share]]           [[DRIVE unc/server/it logs ../../../drive_c/share]]
  default_log        ""                                                   "${tvkdma_default_log}" [[HEADER C:\work\temp\TvkDmaMemoryChecker.log]] ""
)
tvkdma_for_each_case(unattended_written_cases 5 tvkdma_unattended_written)
tvkdma_add_unattended_case(NAME written_default_log_in_an_odd_temp CODE 3010 CALLER [[@set "TEMP=C:\work\R&D (100%%) {u}!"]]
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" [[LOG C:\work\R&D (100%) {u}!\TvkDmaMemoryChecker.log]] "TOOL yes"
             [[MKDIR C:\work\R&D (100%) {u}!]]
  REG layout_overlap WMI four_gb_pci_d0000000)
tvkdma_add_unattended_case(NAME written_default_log_without_temp CODE 3010 CALLER [[@set "TEMP="]]
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" [[LOG C:\windows\temp\TvkDmaMemoryChecker.log]] "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)

# A full disk: the caller runs with a file-size limit that cuts the log. The exit code still
# tells what happened to the machine (the update was applied: 3010), and standard output says
# that the log is incomplete. A limit inside the header line (79 bytes on this machine) gives 8:
# the console shows the header that could not be written, and the log is left empty. The
# report ends at byte 643, the line that undoes the update at byte 792, the verdict after it.
# tvkdma_unattended_full_disk(name limit)
function(tvkdma_unattended_full_disk name limit)
  set(log [[C:\work\check.log]])
  if(limit LESS 79)
    tvkdma_add_unattended_case(NAME full_disk_${name} CODE 8 ARGUMENTS "/log \"${log}\""
      DIRECTIVES "TRIED" "LINE TvkDmaMemoryCheckerUnattended: the log \"${log}\" cannot be written" "LOG ${log}"
                 "LIMIT ${limit}" "TOOL no"
      REG layout_overlap WMI four_gb_pci_d0000000)
  else()
    tvkdma_add_unattended_case(NAME full_disk_${name} CODE 3010 ARGUMENTS "/log \"${log}\""
      DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${log}" "LIMIT ${limit}" "TOOL yes"
      REG layout_overlap WMI four_gb_pci_d0000000)
  endif()
endfunction()
set(unattended_full_disk_cases
  # name                  limit (bytes)
  inside_the_header         30
  after_the_header          79
  inside_the_report         150
  at_the_end_of_the_report  643
  inside_the_undo_line      700
  inside_the_verdict        850
)
tvkdma_for_each_case(unattended_full_disk_cases 2 tvkdma_unattended_full_disk)

# The tool in the caller's folder only: the run has made its own folder current, so that one
# never starts (it would leave a file), and the update fails.
tvkdma_add_unattended_case(NAME tool_in_callers_folder_only CODE 2
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${tvkdma_default_log}" "TOOL no"
             [[REMOVE C:\checker\hwcontrol.exe]] [[PLANT C:\work\hwcontrol.exe]]
  REG layout_overlap WMI four_gb_pci_d0000000)

# Abnormal ends. A WMI service that does not answer: after the PCI probe's failure line, the
# memory probe hangs, and the time limit (2 minutes in the release, 2 s in the test build) ends
# the run with 10. A fault inside the PCI probe: 7, before any update. A fault after the
# management tool ran (a test program: the real program with a fault put into its platform): 9,
# the tool having started. The limits' cases run within 30 s or fail: a run whose limit does
# not hold hangs.
tvkdma_add_unattended_case(NAME wmi_does_not_answer CODE 10 PROGRAM unattended_short_limits TIMEOUT 30
  DIRECTIVES "RAN" "TEXT Could not connect. Error code = 0x80070005" "VERDICT not judged: WMI did not answer"
             "LOG ${tvkdma_default_log}" "TOOL no"
  REG layout_overlap WMI "${tvkdma_unattended_dir}/wmi/pci_fails_memory_hangs.txt")
# A WMI that does not answer keeps 5 and 11 where they apply: the version and the driver's
# values are read before WMI, and the time limit ends the run with their verdict, after the PCI
# probe's failure line; and it ends the run with its true code also when the console takes
# nothing.
set(hanging_wmi "${tvkdma_unattended_dir}/wmi/pci_fails_memory_hangs.txt")
set(unattended_wmi_hangs_cases
  # name                code version registry fixture the caller's line starts with               directives, a line a column
  not_installed         5  winxp -              ""                                            ""               ""
  no_reserved_memory    5  winxp start_only     ""                                            ""               ""
  not_xp                11 win7  layout_overlap ""                                            ""               ""
  console_takes_nothing 10 winxp layout_overlap "\"{console_pipe}\" --full --end-after 30000" "CONSOLE unread" "VERDICT not judged: WMI did not answer"
)
function(tvkdma_unattended_wmi_hangs name code version reg launcher directive more)
  set(all "RAN" "TEXT Could not connect. Error code = 0x80070005" "LOG ${tvkdma_default_log}" "TOOL no")
  foreach(line IN ITEMS "${directive}" "${more}")
    if(NOT line STREQUAL "")
      list(APPEND all "${line}")
    endif()
  endforeach()
  set(more VERSION ${version})
  if(NOT reg STREQUAL "-")
    list(APPEND more REG ${reg})
  endif()
  if(NOT launcher STREQUAL "")
    list(APPEND more LAUNCHER "${launcher}")
  endif()
  tvkdma_add_unattended_case(NAME wmi_hangs_${name} CODE ${code} PROGRAM unattended_short_limits TIMEOUT 30
    DIRECTIVES "${all}" WMI "${hanging_wmi}" ${more})
endfunction()
tvkdma_for_each_case(unattended_wmi_hangs_cases 7 tvkdma_unattended_wmi_hangs)
# The management tool's limit (5 s in the release, 3 s in the test build): a tool that hangs is
# stopped at the limit, and one that takes 1 s ends by itself before the run goes on; the
# update counts as applied either way.
set(update_run "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${tvkdma_default_log}")
tvkdma_add_unattended_case(NAME tool_hangs CODE 3010 PROGRAM unattended_short_limits TIMEOUT 30
  DIRECTIVES ${update_run} "TOOL stopped" "TOOL_SLEEP 60000" REG layout_overlap WMI four_gb_pci_d0000000)
tvkdma_add_unattended_case(NAME tool_takes_long_within_the_limit CODE 3010 PROGRAM unattended_short_limits
  TIMEOUT 30 DIRECTIVES ${update_run} "TOOL yes" "TOOL_SLEEP 1000" REG layout_overlap WMI four_gb_pci_d0000000)
tvkdma_add_unattended_case(NAME fault_in_a_probe CODE 7 DIRECTIVES "RAN" "LOG ${tvkdma_default_log}" "TOOL no"
  REG layout_overlap WMI "${tvkdma_unattended_dir}/wmi/pci_probe_crashes.txt")
tvkdma_add_unattended_case(NAME fault_after_the_update_began CODE 9 PROGRAM unattended_crash_after_update
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "CHECKER_LINES 14" "LOG ${tvkdma_default_log}" "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)

# Every other end of the runtime in a test build (unattended_variant): abort() and
# std::terminate reach the abnormal end, 7 before an update began and 9 after, with the verdict
# line in the log, never the runtime's own code (3 for abort).
# tvkdma_unattended_runtime_end(name code end moment)
function(tvkdma_unattended_runtime_end name code end moment)
  set(directives "RAN" "LOG ${tvkdma_default_log}" "TOOL no")
  if(moment STREQUAL "update")
    set(directives "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "CHECKER_LINES 14" "LOG ${tvkdma_default_log}" "TOOL yes")
  endif()
  tvkdma_add_unattended_case(NAME runtime_end_${name} CODE ${code} PROGRAM unattended_variant
    CALLER "@set TVKDMA_VARIANT_END=${end}" "@set TVKDMA_VARIANT_AT=${moment}" DIRECTIVES ${directives}
    REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
set(unattended_runtime_end_cases
  # name                        code  end        moment
  abort_in_a_probe              7     abort      probe
  terminate_in_a_probe          7     terminate  probe
  fault_in_a_probe              7     fault      probe
  abort_after_the_update        9     abort      update
  terminate_after_the_update    9     terminate  update
)
tvkdma_for_each_case(unattended_runtime_end_cases 4 tvkdma_unattended_runtime_end)
# The error mode that the program sets first is the whole quiet one (the test build faults
# where it is not, which would give 7).
tvkdma_add_unattended_case(NAME quiet_error_mode CODE 3010 PROGRAM unattended_variant
  CALLER "@set TVKDMA_VARIANT_CHECK_ERROR_MODE=1"
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${tvkdma_default_log}" "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)

# A standard output that takes nothing: a pipe already full that nobody reads (console_pipe).
# The log holds the whole run and its verdict, and the process ends with its true code, the
# console given up after the test build's short grace period; the caller ends a program still
# going after 30 s with 99, which no case expects. Killed early, as a deployment tool's
# time-out does (here after 3 s, the probe hanging), the earlier log is already replaced by the
# new header: the summary lists the run as incomplete, never the earlier verdict.
# The test build's end (TVKDMA_VARIANT_END and _AT, "-" for none) as in the runtime's ends above.
# tvkdma_unattended_blocked(name code end-after end moment arguments directive... wmi)
function(tvkdma_unattended_blocked name code end_after end moment arguments line1 line2 line3 line4 wmi)
  if(NOT wmi MATCHES "/")
    set(wmi "${tvkdma_e2e_dir}/wmi/${wmi}.txt")
  endif()
  set(more)
  if(NOT end STREQUAL "-")
    set(more CALLER "@set TVKDMA_VARIANT_END=${end}" "@set TVKDMA_VARIANT_AT=${moment}")
  endif()
  set(directives "CONSOLE unread")
  # Where nothing ran (6, 8) no log is written.
  if(NOT code EQUAL 6 AND NOT code EQUAL 8)
    list(APPEND directives "LOG ${tvkdma_default_log}")
  endif()
  foreach(line IN ITEMS "${line1}" "${line2}" "${line3}" "${line4}")
    if(NOT line STREQUAL "")
      list(APPEND directives "${line}")
    endif()
  endforeach()
  tvkdma_add_unattended_case(NAME console_blocked_${name} CODE ${code} PROGRAM unattended_variant ${more}
    LAUNCHER "\"{console_pipe}\" --full --end-after ${end_after}" ARGUMENTS "${arguments}"
    DIRECTIVES ${directives}
    REG layout_overlap WMI "${wmi}" TIMEOUT 120)
endfunction()
set(crashing_pci_probe "${tvkdma_unattended_dir}/wmi/pci_probe_crashes.txt")
set(unattended_console_blocked_cases
  # name                   code end after end moment arguments      directives, a line a column                                                            WMI fixture
  run_updated              3010 30000 -     -      ""               "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "TOOL yes"  ""         ""                             four_gb_pci_d0000000
  earlier_log_replaced     3010 30000 -     -      ""               "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "TOOL yes"  "HEADER ${tvkdma_default_log}" ""                             four_gb_pci_d0000000
  fault_in_a_probe         7    30000 -     -      ""               "RAN"                                      "TOOL no"   ""         ""                             "${crashing_pci_probe}"
  abort_after_update       9    30000 abort update ""               "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "CHECKER_LINES 14" "TOOL yes" ""                             four_gb_pci_d0000000
  arguments_not_understood 6    30000 -     -      "-bogus"         "TOOL no"                                  ""          ""         ""                             four_gb_pci_d0000000
  log_refused              8    30000 -     -      [[/log C:\work]] "TOOL no"                                  ""          ""         ""                             four_gb_pci_d0000000
  killed_early             99   3000  hang  probe  ""               "RAN"                                      "VERDICT -" "TOOL no"  "HEADER ${tvkdma_default_log}" four_gb_pci_d0000000
)
tvkdma_for_each_case(unattended_console_blocked_cases 11 tvkdma_unattended_blocked)

# The tool that the log must never replace is found as the run will start it: from the
# program's folder made current, in the system's order, so that one in the caller's folder is
# neither started nor protected, and the system's is protected also when the caller's folder
# holds another. None beside the program in each case, so the update fails (2).
set(unattended_tool_search_cases
  # name                       code the log                               what the machine holds, beside no tool in C:\checker                      the line before the verdict (8)
  in_callers_folder_only       2 [[C:\work\hwcontrol.exe]]             [[EMPTY C:\work\hwcontrol.exe]]             ""                              ""
  in_system_and_callers_folder 8 [[C:\windows\system32\hwcontrol.exe]] [[EMPTY C:\windows\system32\hwcontrol.exe]] [[EMPTY C:\work\hwcontrol.exe]] [[the log "C:\windows\system32\hwcontrol.exe" is a file that this program needs]]
  in_neither                   2 [[C:\work\check.log]]                 ""                                          ""                              ""
)
function(tvkdma_unattended_tool_search name code log holds more line)
  set(directives [[REMOVE C:\checker\hwcontrol.exe]])
  foreach(held IN ITEMS "${holds}" "${more}")
    if(NOT held STREQUAL "")
      list(APPEND directives "${held}")
    endif()
  endforeach()
  if(code EQUAL 8)
    list(APPEND directives "LINE TvkDmaMemoryCheckerUnattended: ${line}" "TOOL no")
  else()
    list(APPEND directives "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${log}" "TOOL no")
  endif()
  tvkdma_add_unattended_case(NAME tool_search_${name} CODE ${code} ARGUMENTS "/log \"${log}\""
    DIRECTIVES ${directives} REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
tvkdma_for_each_case(unattended_tool_search_cases 6 tvkdma_unattended_tool_search)

# Started from a share by its UNC path, the guide's line (Wine names the program
# UNC\server\kits\..., which the run takes as \\server\kits\...): its folder is made current,
# and the tool beside it starts. Wine's cmd starts no program by a UNC path, so a caller program
# starts it, as a deployment tool does.
set(unc_program [[\\server\kits\TvkDma\TvkDmaMemoryCheckerUnattended.exe]])
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TVKDMA_GUIDE}")
file(READ "${TVKDMA_GUIDE}" guide_text)
string(FIND "${guide_text}" "\n    \"${unc_program}\"\n" unc_line_at)
if(unc_line_at EQUAL -1)
  message(FATAL_ERROR "GUIDE.txt, section 10, no longer holds the UNC start that the tests run: \"${unc_program}\"")
endif()
tvkdma_add_unattended_case(NAME started_from_a_share CODE 3010
  LAUNCHER "\"{console_pipe}\" --end-after 30000" STARTED_AS "${unc_program}"
  DIRECTIVES "CONSOLE unread" "DRIVE unc/server/kits ../../../drive_c/kits" [[LINK C:\kits\TvkDma C:\checker]]
             "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" "LOG ${tvkdma_default_log}" "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)
# The guide's example of a log and an option after the path, as printed (its lines joined).
if(NOT guide_text MATCHES "put them after the path, as in (/log[ \n]+\"%TEMP%\\\\TvkDma check\\.log\"[ \n]+-AutoUpdate)\\.")
  message(FATAL_ERROR "GUIDE.txt, section 10, no longer holds the example of a log and an option after the path")
endif()
string(REPLACE "\n" " " guide_log_and_option "${CMAKE_MATCH_1}")
tvkdma_add_unattended_case(NAME guide_log_and_option CODE 3010 ARGUMENTS "${guide_log_and_option}"
  DIRECTIVES "RUN -AutoUpdate" [[LOG C:\work\temp\TvkDma check.log]] "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)
# The default log of a deployment tool's SYSTEM account, whose TEMP is %SystemRoot%\Temp.
tvkdma_add_unattended_case(NAME written_default_log_of_the_system_account CODE 3010
  CALLER [[@set "TEMP=%SystemRoot%\Temp"]]
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" [[LOG C:\windows\temp\TvkDmaMemoryChecker.log]] "TOOL yes"
  REG layout_overlap WMI four_gb_pci_d0000000)

# A TEMP set with quotes, as cmd keeps them in the value: the folder they enclose.
tvkdma_add_unattended_case(NAME written_default_log_in_a_quoted_temp CODE 3010 CALLER [[@set TEMP="C:\work\te"]]
  DIRECTIVES "RUN -AutoUpdate -AutoUpdateOnlyIfOverlap" [[LOG C:\work\te\TvkDmaMemoryChecker.log]] "TOOL yes" [[MKDIR C:\work\te]]
  REG layout_overlap WMI four_gb_pci_d0000000)

# The last update that the earlier log remembers: runs before the caller's on the same machine
# (the overlap layout) and the same default log, with the stand-in tool, which changes nothing.
# A reboot is the Wine server's end: its start is Windows' boot time. The test build given a
# boot time (given: a time, or "unreadable") is told it by the caller, and reads the real one
# in the runs before. After the first run's update (3010), a run whose PC has not started since
# waits (3010, and the question answered no, as -AutoUpdateOnlyIfOverlap alone leaves it); one
# whose PC has started since gives 2 while the area is the one before the update, and runs as
# ever otherwise. Each log keeps the command that sets the area before the update back.
# Steps, "/" between two: runN (a run that must end with N), reboot, or a registry fixture.
# tvkdma_unattended_last_update(name code steps given-boot-time checker-options since tool starts)
set(tvkdma_last_update_line
    "TvkDmaMemoryCheckerUnattended: the run of {update} UTC updated the area at CE000000 (end D2000000) to start at CC000000")
set(tvkdma_undo_line
    "TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: hwcontrol.exe modify tvkdma dmasize=64d  ramsize=3360d -quiet")
function(tvkdma_unattended_last_update name code steps given options since tool starts)
  set(directives "RUN ${options}" "LOG ${tvkdma_default_log}" "TOOL ${tool}" "STARTS ${starts}")
  string(REPLACE "/" ";" steps "${steps}")
  foreach(step IN LISTS steps)
    if(step MATCHES "^run([0-9]+)$")
      list(APPEND directives "BEFORE run ${CMAKE_MATCH_1}")
    elseif(step STREQUAL "reboot")
      list(APPEND directives "BEFORE reboot")
    else()
      tvkdma_registry_fixture(reg_file ${step})
      list(APPEND directives "BEFORE registry ${reg_file}")
    endif()
  endforeach()
  set(since_words_not ", and the PC has not started since")
  set(since_words_started ", and the PC has started since")
  set(since_words_unknown ", and when the PC last started cannot be read")
  set(since_words_clock ", and the PC's clock stands before that run or its last start")
  list(APPEND directives "TEXT ${tvkdma_last_update_line}${since_words_${since}}")
  if(code EQUAL 3010 AND since STREQUAL "not")
    list(APPEND directives "UPDATE_VERDICT" "TEXT ${tvkdma_undo_line}")
  elseif(code EQUAL 2)
    list(APPEND directives "UPDATE_VERDICT" "TEXT ${tvkdma_undo_line}")
  elseif(NOT code EQUAL 3010)
    list(APPEND directives "TEXT ${tvkdma_undo_line}")
  endif()
  set(program)
  set(caller)
  if(NOT given STREQUAL "-")
    set(program PROGRAM unattended_given_boot_time)
    set(caller CALLER "@set \"TVKDMA_GIVEN_BOOT_TIME=${given}\"")
  endif()
  tvkdma_add_unattended_case(NAME last_update_${name} CODE ${code} DIRECTIVES ${directives} ${program} ${caller}
                             REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
set(unattended_last_update_cases
  # name                       code steps before the caller's run                        given boot time       checker options                           since   tool starts
  # Pending: no reboot since the update, once or twice; the tool started once.
  pending                      3010 run3010                                              -                     -AutoUpdateOnlyIfOverlap                  not     no   1
  pending_twice                3010 run3010/run3010                                      -                     -AutoUpdateOnlyIfOverlap                  not     no   1
  # The loop: after a reboot the area is the one before the update, and stays 2 after the next.
  did_not_hold                 2    run3010/reboot                                       -                     -AutoUpdateOnlyIfOverlap                  started no   1
  did_not_hold_twice           2    run3010/reboot/run2/reboot                           -                     -AutoUpdateOnlyIfOverlap                  started no   1
  # Held: the area is the one the update gave; and another area, which the run judges as ever.
  held                         0    run3010/reboot/layout_optimal                        -                     "-AutoUpdate -AutoUpdateOnlyIfOverlap"    started no   1
  held_after_waiting           0    run3010/run3010/reboot/layout_optimal                -                     "-AutoUpdate -AutoUpdateOnlyIfOverlap"    started no   1
  another_area                 4    run3010/reboot/layout_memory_wasted                  -                     "-AutoUpdate -AutoUpdateOnlyIfOverlap"    started no   1
  # The boot time as the system gives it: before the update after a reboot; none, or one after
  # the clock's time: then the run is as ever, and updates again.
  given_boot_before_update     3010 run3010/reboot                                       "2000-01-01 00:00:00" -AutoUpdateOnlyIfOverlap                  not     no   1
  boot_time_unreadable         3010 run3010                                              unreadable            "-AutoUpdate -AutoUpdateOnlyIfOverlap"    unknown yes  2
  given_boot_after_the_clock   3010 run3010                                              "2099-01-01 00:00:00" "-AutoUpdate -AutoUpdateOnlyIfOverlap"    clock   yes  2
)
tvkdma_for_each_case(unattended_last_update_cases 8 tvkdma_unattended_last_update)
# A WMI that does not answer in the caller's run (the runs before have the machine's own): the
# time limit ends the run with the verdict about the remembered update, which needs no WMI, and
# the log carries the update and its undo on, so that the next run does not start the tool again.
# tvkdma_unattended_last_update_wmi_hangs(name code steps since)
function(tvkdma_unattended_last_update_wmi_hangs name code steps since)
  set(directives "RAN" "TEXT Could not connect. Error code = 0x80070005"
                 "TEXT ${tvkdma_last_update_line}, and the PC has ${since} since" "TEXT ${tvkdma_undo_line}"
                 "UPDATE_VERDICT" "LOG ${tvkdma_default_log}" "TOOL no" "STARTS 1")
  string(REPLACE "/" ";" steps "${steps}")
  foreach(step IN LISTS steps)
    if(step MATCHES "^run([0-9]+)$")
      list(APPEND directives "BEFORE run ${CMAKE_MATCH_1}")
    else()
      list(APPEND directives "BEFORE ${step}")
    endif()
  endforeach()
  tvkdma_add_unattended_case(NAME last_update_wmi_hangs_${name} CODE ${code} PROGRAM unattended_short_limits
    TIMEOUT 60 DIRECTIVES ${directives} CALLER "@set \"TVKDMA_WMI_FIXTURE=Z:${hanging_wmi}\""
    REG layout_overlap WMI four_gb_pci_d0000000)
endfunction()
set(unattended_last_update_wmi_hangs_cases
  # name        code steps before the caller's run since
  pending       3010 run3010                         "not started"
  did_not_hold  2    run3010/reboot                  started
)
tvkdma_for_each_case(unattended_last_update_wmi_hangs_cases 4 tvkdma_unattended_last_update_wmi_hangs)

# The guide's examples for the run for installers, run as the guide for the field prints them
# under Wine's cmd.exe, on machines made one after another in one prefix: the batch file that
# branches on each code (every code reaches its own line, the caller's variables stay as they
# were; a stand-in that only ends with a code gives the codes that no run of it gives), and the
# fleet's per-machine line and summary. Their runners hold the guide's synopsis to the usage
# text too.
# Each machine: name, code, program (real, crashing: a fault after the update began, standin),
# registry fixture (- none), WMI fixture (- Wine's own), the tool beside the program, version.
# tvkdma_unattended_machine(<out-list> name code program reg wmi tool version)
function(tvkdma_unattended_machine out name code program reg wmi tool version)
  set(reg_file -)
  if(NOT reg STREQUAL "-")
    tvkdma_registry_fixture(reg_file ${reg})
  endif()
  set(wmi_file -)
  if(wmi STREQUAL "crash")
    set(wmi_file "${tvkdma_unattended_dir}/wmi/pci_probe_crashes.txt")
  elseif(NOT wmi STREQUAL "-")
    set(wmi_file "${tvkdma_e2e_dir}/wmi/${wmi}.txt")
  endif()
  set(${out} ${${out}} ${name} ${code} ${program} "${reg_file}" "${wmi_file}" ${tool} ${version} PARENT_SCOPE)
endfunction()

set(unattended_call_example_cases
  # name           code        program  registry fixture       WMI fixture           tool version setup         the example's line
  nothing_to_do    0           real     layout_optimal         four_gb_pci_d0000000  yes  winxp   -             "TvkDma: nothing to do"
  reboot           3010        real     layout_overlap         four_gb_pci_d0000000  yes  winxp   -             "TvkDma: reboot, run again"
  update_failed    2           real     layout_overlap         four_gb_pci_d0000000  no   winxp   -             "TvkDma: the update failed"
  at_risk          3           real     layout_area_too_large  four_gb_pci_d0000000  yes  winxp   -             "TvkDma: AT RISK, see the log"
  wasted           4           real     layout_memory_wasted   four_gb_pci_d0000000  yes  winxp   -             "TvkDma: memory wasted"
  nothing_to_judge 5           real     -                      -                     yes  winxp   -             "TvkDma: nothing to judge"
  call_wrong       6           standin  -                      -                     no   winxp   -             "TvkDma: the call is wrong"
  run_failed       7           real     layout_overlap         crash                 yes  winxp   -             "TvkDma: the run failed"
  no_log           8           real     layout_overlap         four_gb_pci_d0000000  yes  winxp   log_is_folder "TvkDma: no log, nothing ran"
  update_crashed   9           crashing layout_overlap         four_gb_pci_d0000000  yes  winxp   -             "TvkDma: read the log, reboot"
  wmi_failed       10          real     layout_overlap         memory_probe_fails    yes  winxp   -             "TvkDma: WMI failed"
  not_xp           11          real     layout_overlap         four_gb_pci_d0000000  yes  win7    -             "TvkDma: not Windows XP"
  unknown_1        1           standin  -                      -                     no   winxp   -             "TvkDma: an unknown code"
  unknown_12       12          standin  -                      -                     no   winxp   -             "TvkDma: an unknown code"
  unknown_3009     3009        standin  -                      -                     no   winxp   -             "TvkDma: an unknown code"
  unknown_3011     3011        standin  -                      -                     no   winxp   -             "TvkDma: an unknown code"
  access_violation 3221225477  standin  -                      -                     no   winxp   -             "TvkDma: an abnormal end, see the log"
)
set(call_example_options)
function(tvkdma_unattended_call_example name code program reg wmi tool version setup line)
  set(fields)
  tvkdma_unattended_machine(fields ${name} ${code} ${program} ${reg} ${wmi} ${tool} ${version})
  set(call_example_options ${call_example_options} --case ${fields} ${setup} "${line}" PARENT_SCOPE)
endfunction()
tvkdma_for_each_case(unattended_call_example_cases 9 tvkdma_unattended_call_example)
set(guide_programs --program "$<TARGET_FILE:TvkDmaMemoryCheckerUnattended>"
    --crashing "$<TARGET_FILE:unattended_crash_after_update>" --checker "$<TARGET_FILE:TvkDmaMemoryChecker>"
    --tool "$<TARGET_FILE:hwcontrol_standin>" --double "$<TARGET_FILE:wmi_double>")
add_test(NAME unattended_guide_call_example
         COMMAND bash "${tvkdma_unattended_dir}/run_call_example.sh"
           --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
           --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/unattended_guide_call_example"
           --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_guide_call_example"
           --guide "${TVKDMA_GUIDE}" ${guide_programs} --standin "$<TARGET_FILE:exit_code_standin>"
           ${call_example_options})
set_tests_properties(unattended_guide_call_example PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300
                     LABELS program ENVIRONMENT "${tvkdma_unattended_locale}")

# The fleet: names that CSV must quote or that cmd would split at; every code a machine's run
# gives.
set(unattended_fleet_machines
  # name     code program  registry fixture       WMI fixture           tool version
  FRONTDESK  3    real     layout_area_too_large  four_gb_pci_d0000000  yes  winxp
  "LAB,2"    3010 real     layout_overlap         four_gb_pci_d0000000  yes  winxp
  R&D        2    real     layout_overlap         four_gb_pci_d0000000  no   winxp
  WAREHOUSE  0    real     layout_optimal         four_gb_pci_d0000000  yes  winxp
  office     4    real     layout_memory_wasted   four_gb_pci_d0000000  yes  winxp
  KIOSK      5    real     -                      -                     yes  winxp
  STOREROOM  7    real     layout_overlap         crash                 yes  winxp
  ATTIC      9    crashing layout_overlap         four_gb_pci_d0000000  yes  winxp
  ARCHIVE    10   real     layout_overlap         memory_probe_fails    yes  winxp
  VISTA      11   real     layout_overlap         four_gb_pci_d0000000  yes  win7
)
set(fleet_options)
function(tvkdma_unattended_fleet_machine)
  set(fields)
  tvkdma_unattended_machine(fields ${ARGN})
  set(fleet_options ${fleet_options} --machine ${fields} PARENT_SCOPE)
endfunction()
tvkdma_for_each_case(unattended_fleet_machines 7 tvkdma_unattended_fleet_machine)
add_test(NAME unattended_guide_fleet
         COMMAND bash "${tvkdma_unattended_dir}/run_fleet_example.sh"
           --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
           --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/unattended_guide_fleet"
           --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_guide_fleet"
           --guide "${TVKDMA_GUIDE}" ${guide_programs} ${fleet_options})
set_tests_properties(unattended_guide_fleet PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300
                     LABELS program ENVIRONMENT "${tvkdma_unattended_locale}")

# The fleet summary of a folder that each case fills, written to a file as the guide shows and
# opened by a spreadsheet reader (see unattended_program/run_summary_case.sh for the
# directives): a row for every file that may hold a machine, cells that run nothing, names that
# the code page lacks, a full disk.
tvkdma_require_program(TVKDMA_SSCONVERT gnumeric ssconvert)
# tvkdma_add_summary_case(name line...): each line handed on as it is, in one --directive word.
function(tvkdma_add_summary_case name)
  set(directives)
  foreach(line IN LISTS ARGN)
    list(APPEND directives --directive "${line}")
  endforeach()
  add_test(NAME unattended_summary_${name}
           COMMAND bash "${tvkdma_unattended_dir}/run_summary_case.sh"
             --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
             --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/unattended_summary_${name}"
             --work "${CMAKE_CURRENT_BINARY_DIR}/unattended_summary/${name}"
             --program "$<TARGET_FILE:TvkDmaMemoryCheckerUnattended>" --holder "$<TARGET_FILE:file_holder>"
             --ssconvert "${TVKDMA_SSCONVERT}" ${directives})
  set_tests_properties(unattended_summary_${name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300
                       LABELS program ENVIRONMENT "${tvkdma_unattended_locale}")
endfunction()
set(log_of [[TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on ]])
set(verdict_0 [[\r\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n]])
set(verdict_3 [[\r\nTvkDmaMemoryCheckerUnattended: exit code 3: a risky layout is left as it is\r\n]])
set(at [[2026-12-25 20:30:00]])
set(safe_pc "FILE PC1.log ${log_of}PC1${verdict_0}")
set(safe_row "ROW PC1,0,nothing to do,${at},PC1.log")
set(sjis_name [[\x95\x5c\x8c\x76\x8e\x5a\x8b\x40\x82\xa0\x82\xa2\x82\xa4\x82\xa6]])
# Each case is its rows: its name and one of its directive lines each, in order.
set(unattended_summary_lines
  # case                    line
  # Files that may hold a machine: each a row that needs attention, with the reason.
  held_open_risky           "CODE 1"
  held_open_risky           "FILE RISKYPC.log ${log_of}RISKYPC${verdict_3}"
  held_open_risky           "HOLD RISKYPC.log"
  held_open_risky           "${safe_pc}"
  held_open_risky           "ROW ,,unreadable: held open by another program,,RISKYPC.log"
  held_open_risky           "${safe_row}"
  held_open_risky           "ERR TvkDmaMemoryCheckerUnattended: 2 logs read, 0 other files skipped"
  empty_log                 "CODE 1"
  empty_log                 "FILE KILLED.log "
  empty_log                 "${safe_pc}"
  empty_log                 "ROW ,,empty log,,KILLED.log"
  empty_log                 "${safe_row}"
  empty_log                 "ERR TvkDmaMemoryCheckerUnattended: 2 logs read, 0 other files skipped"
  beta_version              "CODE 1"
  beta_version              "FILE beta.log TvkDmaMemoryCheckerUnattended 1.1.0-beta: run of ${at} UTC on BETA${verdict_0}"
  beta_version              "ROW ,,not a log of a known form: its first line is no header line of this program,,beta.log"
  beta_version              "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  utf16_text                "CODE 1"
  utf16_text                [[FILE u16.log \xff\xfeT\0v\0k\0D\0m\0a\0M\0e\0m\0o\0r\0y\0C\0h\0e\0c\0k\0e\0r\0U\0n\0a\0t\0t\0e\0n\0d\0e\0d\0]]
  utf16_text                [[ROW ,,not a log of a known form: UTF-16 text,,u16.log]]
  utf16_text                [[ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped]]
  # UTF-16 text of another kind, as Windows writes a folder's desktop.ini: no log, and no row.
  utf16_other_text          "CODE 0"
  utf16_other_text          [[FILE desktop.ini \xff\xfe[\0.\0S\0h\0e\0l\0l\0C\0l\0a\0s\0s\0I\0n\0f\0o\0]\0\r\0\n\0]]
  utf16_other_text          "${safe_pc}"
  utf16_other_text          "${safe_row}"
  utf16_other_text          [[ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 1 other files skipped]]
  cr_in_machine_name        "CODE 1"
  cr_in_machine_name        "FILE cr.log ${log_of}PC\\r1${verdict_0}"
  cr_in_machine_name        "ROW ,,not a log of a known form: its first line is no header line of this program,,cr.log"
  cr_in_machine_name        "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  nul_in_machine_name       "CODE 1"
  nul_in_machine_name       "FILE zero.log ${log_of}PC\\0=1+1${verdict_0}"
  nul_in_machine_name       "ROW ,,not a log of a known form: the machine name is not a computer name,,zero.log"
  nul_in_machine_name       "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  forged_second_verdict     "CODE 1"
  forged_second_verdict     "FILE risky.log ${log_of}RISKYPC${verdict_3}TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\\r\\n"
  forged_second_verdict     "ROW RISKYPC,,incomplete or altered: more than one verdict line,${at},risky.log"
  forged_second_verdict     "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  text_after_verdict        "CODE 1"
  text_after_verdict        "FILE tail.log ${log_of}TAIL${verdict_0}Trevok TvkDma memory checker.\\r\\n"
  text_after_verdict        "ROW TAIL,,incomplete or altered: text after the verdict line,${at},tail.log"
  text_after_verdict        "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  # What an editor may make of a log: a byte order mark, LF line ends, an empty line at the end.
  edited_logs               "CODE 1"
  edited_logs               "FILE bom.log \\xef\\xbb\\xbf${log_of}BOM${verdict_3}"
  edited_logs               "FILE lf.log ${log_of}LF\\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\\n"
  edited_logs               "FILE blank.log ${log_of}BLANK${verdict_0}\\r\\n"
  edited_logs               "ROW BOM,3,a risky layout is left as it is,${at},bom.log"
  edited_logs               "ROW BLANK,0,nothing to do,${at},blank.log"
  edited_logs               "ROW LF,0,nothing to do,${at},lf.log"
  edited_logs               "ERR TvkDmaMemoryCheckerUnattended: 3 logs read, 0 other files skipped"
  # Cells that run nothing: names that are computer names, a file name, and a planted formula.
  formulas                  "CODE 1"
  formulas                  "FILE a.log ${log_of}=1+1${verdict_0}"
  formulas                  "FILE b.log ${log_of}@SUM(1+1)${verdict_0}"
  formulas                  "FILE c.log ${log_of}-2+3${verdict_0}"
  formulas                  "FILE d.log ${log_of}+4+5${verdict_0}"
  formulas                  "FILE e.log ${log_of}=HYPERLINK(\"http://x/\"&A2,\"PC8\")${verdict_0}"
  formulas                  "FILE =2+2.log ${log_of}PC9${verdict_0}"
  formulas                  "ROW ,,not a log of a known form: the machine name is not a computer name,,e.log"
  formulas                  "ROW \"'+4+5\",0,nothing to do,${at},d.log"
  formulas                  "ROW \"'-2+3\",0,nothing to do,${at},c.log"
  formulas                  "ROW \"'=1+1\",0,nothing to do,${at},a.log"
  formulas                  "ROW \"'@SUM(1+1)\",0,nothing to do,${at},b.log"
  formulas                  "ROW PC9,0,nothing to do,${at},\"'=2+2.log\""
  formulas                  "ERR TvkDmaMemoryCheckerUnattended: 6 logs read, 0 other files skipped"
  # The verdicts about an earlier update, each its own row with that update's time.
  earlier_update            "CODE 1"
  earlier_update            "FILE WAITING.log ${log_of}WAITING\\r\\nTvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 18:00:00 UTC, waiting for a reboot\\r\\n"
  earlier_update            "FILE STUCK.log ${log_of}STUCK\\r\\nTvkDmaMemoryCheckerUnattended: exit code 2: the update of 2026-12-24 18:00:00 UTC did not take effect after a reboot\\r\\n"
  earlier_update            "${safe_pc}"
  earlier_update            "ROW STUCK,2,the update of 2026-12-24 18:00:00 UTC did not take effect after a reboot,${at},STUCK.log"
  earlier_update            "ROW WAITING,3010,\"updated at 2026-12-25 18:00:00 UTC, waiting for a reboot\",${at},WAITING.log"
  earlier_update            "${safe_row}"
  earlier_update            "ERR TvkDmaMemoryCheckerUnattended: 3 logs read, 0 other files skipped"
  # A folder with no log is no healthy fleet.
  no_log                    "CODE 1"
  no_log                    "FILE notes.txt notes\\r\\n"
  no_log                    "ERR TvkDmaMemoryCheckerUnattended: 0 logs read, 1 other files skipped"
  no_log                    "ERR TvkDmaMemoryCheckerUnattended: no log found"
  empty_folder              "CODE 1"
  empty_folder              "ERR TvkDmaMemoryCheckerUnattended: 0 logs read, 0 other files skipped"
  empty_folder              "ERR TvkDmaMemoryCheckerUnattended: no log found"
  # One level of subfolders, a share sorted by site; the folders below are counted.
  subfolders                "CODE 1"
  subfolders                "FILE site-a/pc2.log ${log_of}PC2${verdict_3}"
  subfolders                "FILE site-a/2025/pc3.log ${log_of}PC3${verdict_3}"
  subfolders                "${safe_pc}"
  subfolders                "ROW PC2,3,a risky layout is left as it is,${at},site-a\\pc2.log"
  subfolders                "${safe_row}"
  subfolders                "ERR TvkDmaMemoryCheckerUnattended: 2 logs read, 1 other files skipped"
  # Names whose letters the code page lacks (a一.log, a丁.log): each row names its own file.
  names_the_code_page_lacks "CODE 1"
  names_the_code_page_lacks "FILE a\\xe4\\xb8\\x80.log ${log_of}ONE${verdict_3}"
  names_the_code_page_lacks "FILE a\\xe4\\xb8\\x81.log ${log_of}TWO${verdict_3}"
  names_the_code_page_lacks "OPENS"
  names_the_code_page_lacks "ROW ONE,3,a risky layout is left as it is,${at},*"
  names_the_code_page_lacks "ROW TWO,3,a risky layout is left as it is,${at},*"
  names_the_code_page_lacks "ERR TvkDmaMemoryCheckerUnattended: 2 logs read, 0 other files skipped"
  # A machine name of 8 double-byte letters (Shift JIS, 16 bytes, the first letter's second byte
  # a backslash), on a PC whose ANSI code page is 932: a computer name, read as it stands.
  double_byte_name          "CODE 0"
  double_byte_name          "FILE jp.log ${log_of}${sjis_name}${verdict_0}"
  double_byte_name          "LOCALE ja_JP.UTF-8"
  double_byte_name          "ENCODING CP932"
  double_byte_name          "ROW_BYTES ${sjis_name},0,nothing to do,${at},jp.log"
  double_byte_name          "ERR TvkDmaMemoryCheckerUnattended: 1 logs read, 0 other files skipped"
  # A full disk cuts the CSV: a code of its own, and a line that says so.
  full_disk                 "CODE 2"
  full_disk                 "${safe_pc}"
  full_disk                 "FILE PC2.log ${log_of}PC2${verdict_0}"
  full_disk                 "FILE PC3.log ${log_of}PC3${verdict_0}"
  full_disk                 "LIMIT 100"
  full_disk                 "ROW PC1,0,nothing to do,${at},PC1.log"
  full_disk                 "ROW PC2,0,nothing to do,${at},PC2.log"
  full_disk                 "ROW PC3,0,nothing to do,${at},PC3.log"
  full_disk                 "ERR TvkDmaMemoryCheckerUnattended: the summary is incomplete: a write to standard output failed"
)
# 200 logs: the records outgrow their first allocation (64), and each keeps its row.
list(APPEND unattended_summary_lines 200_logs "CODE 0")
foreach(i RANGE 100 299)
  list(APPEND unattended_summary_lines 200_logs "FILE pc${i}.log ${log_of}PC${i}${verdict_0}")
endforeach()
foreach(i RANGE 100 299)
  list(APPEND unattended_summary_lines 200_logs "ROW PC${i},0,nothing to do,${at},pc${i}.log")
endforeach()
list(APPEND unattended_summary_lines 200_logs "ERR TvkDmaMemoryCheckerUnattended: 200 logs read, 0 other files skipped")
# Each case's lines, gathered over the rows in their order.
set(summary_cases)
function(tvkdma_summary_line case line)
  if(NOT case IN_LIST summary_cases)
    set(summary_cases ${summary_cases} ${case} PARENT_SCOPE)
  endif()
  set(summary_lines_${case} ${summary_lines_${case}} "${line}" PARENT_SCOPE)
endfunction()
tvkdma_for_each_case(unattended_summary_lines 2 tvkdma_summary_line)
foreach(case IN LISTS summary_cases)
  tvkdma_add_summary_case(${case} ${summary_lines_${case}})
endforeach()

# The guide's pilot, its command line as printed: on every machine that an update would mend,
# nothing changes and the tool never starts.
file(READ "${TVKDMA_GUIDE}" guide_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TVKDMA_GUIDE}")
if(NOT guide_text MATCHES "and read the summary:\n\n    TvkDmaMemoryCheckerUnattended ([^\n]*)\n")
  message(FATAL_ERROR "${TVKDMA_GUIDE}: no pilot command after \"and read the summary:\"")
endif()
set(guide_pilot "${CMAKE_MATCH_1}")
function(tvkdma_unattended_pilot name code reg wmi)
  tvkdma_add_unattended_case(NAME guide_pilot_${name} CODE ${code} ARGUMENTS "${guide_pilot}"
    DIRECTIVES "RUN ${guide_pilot}" "LOG ${tvkdma_default_log}" "TOOL no" REG ${reg} WMI ${wmi})
endfunction()
set(unattended_pilot_cases
  # name            code registry fixture          WMI fixture
  overlap           3    layout_overlap            four_gb_pci_d0000000
  beyond_installed  3    layout_exceeds_installed  one_gb_pci_e0000000
  memory_wasted     4    layout_memory_wasted      four_gb_pci_d0000000
  optimal           0    layout_optimal            four_gb_pci_d0000000
)
tvkdma_for_each_case(unattended_pilot_cases 4 tvkdma_unattended_pilot)
# The guide's verdict words of each code, wrapped lines joined, are the program's.
add_test(NAME unattended_guide_verdict_words
         COMMAND bash "${tvkdma_unattended_dir}/check_guide_verdicts.sh" "${TVKDMA_GUIDE}")
set_tests_properties(unattended_guide_verdict_words PROPERTIES LABELS program)
