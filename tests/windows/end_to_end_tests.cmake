# The whole executable under Wine: for each finding, option combination and answer, its exact
# standard output and exit code, given the driver's registry values, the system version and the
# WMI instances (Wine's own WMI, WMI switched off, or the locator double with a fixture).
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/end_to_end/EndToEndTest.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/fixtures/registry/RegistryFixtures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/wmi_double/WmiDouble.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/launcher/HwcontrolStandin.cmake")

# What the management tool must be given for the overlap and memory-wasted layouts (64 MB area,
# PCI space at 3328 MB below 4096 MB installed), and for the layout beyond 1024 MB installed.
set(tool_command_3328 "hwcontrol.exe modify tvkdma dmasize=64d  ramsize=3328d -quiet")
set(tool_command_1024 "hwcontrol.exe modify tvkdma dmasize=64d  ramsize=1024d -quiet")

# The guide for the field prints a whole run, the command that sets its area back and the usage
# text, each as the program prints or runs it.
tvkdma_add_end_to_end_test(NAME guide_sample_run VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN y TOOL TOOL_COMMAND "${tool_command_3328}"
                           EXPECTED overlap_answer_y GUIDE "A whole run on a PC with 4 GB installed"
                           GUIDE_COMMAND "Open a console in that folder" GUIDE_ANSWER y
                           GUIDE_UNDO "To undo the change")
tvkdma_add_end_to_end_test(NAME guide_usage VERSION winxp REG layout_overlap EXPECTED usage_lower_case
                           GUIDE "prints the usage text:" GUIDE_COMMAND "With either option the run ends"
                           ARGS /?)

# With Wine's own WMI: no device range above 16 MB (PCI start all ones), no counted module.
tvkdma_add_end_to_end_test(NAME not_installed VERSION winxp)
tvkdma_add_end_to_end_test(NAME not_installed_auto_update VERSION winxp ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME not_installed_only_if_overlap VERSION winxp ARGS -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME not_installed_both_options VERSION winxp
                           ARGS -AutoUpdateOnlyIfOverlap -AutoUpdate)
tvkdma_add_end_to_end_test(NAME zero_size VERSION winxp REG start_only)
tvkdma_add_end_to_end_test(NAME unsupported_system VERSION win7 REG layout_overlap STDIN y TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME no_finding_memory_unknown VERSION winxp REG layout_overlap STDIN y
                           TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME usage_lower_case VERSION winxp REG layout_overlap ARGS -autoupdate)
tvkdma_add_end_to_end_test(NAME usage_after_valid_option VERSION winxp REG layout_overlap
                           ARGS -AutoUpdate extra)

# An option only as typed: characters that the ANSI code page lacks, which its copy of the
# command line would turn into look-alikes of ASCII ones (the hyphen above all), and one that
# it holds. On a layout where an update is due, each gives the usage text and starts nothing.
set(look_alike_cases
  # name, with the code point that the case is about   first argument   second argument
  minus_sign_u2212                                     −AutoUpdate      ""
  hyphen_u2010                                         ‐AutoUpdate      ""
  fullwidth_hyphen_minus_uff0d                         －AutoUpdate      ""
  e_with_dot_above_u0117                               -AutoUpdatė      ""
  fullwidth_second_option_uff0d                        -AutoUpdate      －AutoUpdateOnlyIfOverlap
  a_umlaut_of_the_ansi_code_page_u00e4                 -AutoUpdäte      ""
)
function(tvkdma_add_look_alike_test name first second)
  tvkdma_add_end_to_end_test(NAME usage_look_alike_${name} VERSION winxp REG layout_overlap
                             WMI_FIXTURE four_gb_pci_d0000000 STDIN y TOOL NO_TOOL_RUN
                             EXPECTED usage_after_valid_option ARGS ${first} ${second})
endfunction()
tvkdma_for_each_case(look_alike_cases 3 tvkdma_add_look_alike_test)

# With the WMI locator switched off both probes fail before the banner. The overlap with an
# unknown RAM end offers nothing, even with -AutoUpdate.
tvkdma_add_end_to_end_test(NAME wmi_unavailable_overlap VERSION winxp REG layout_overlap WMI_DISABLED
                           STDIN y TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME wmi_unavailable_auto_update VERSION winxp REG layout_overlap WMI_DISABLED
                           TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME wmi_unavailable_usage VERSION winxp WMI_DISABLED ARGS -autoupdate)

# With the WMI double.
tvkdma_add_end_to_end_test(NAME optimal VERSION winxp REG layout_optimal WMI_FIXTURE four_gb_pci_d0000000
                           STDIN y TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME overlap_answer_y VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN y TOOL TOOL_COMMAND "${tool_command_3328}")
tvkdma_add_end_to_end_test(NAME overlap_answer_n VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN n TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME overlap_end_of_input VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN empty TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME overlap_empty_lines_then_y VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN empty_lines_then_y TOOL
                           TOOL_COMMAND "${tool_command_3328}")
tvkdma_add_end_to_end_test(NAME overlap_auto_update VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN n TOOL TOOL_COMMAND "${tool_command_3328}"
                           ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME overlap_both_options VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN n TOOL TOOL_COMMAND "${tool_command_3328}"
                           ARGS -AutoUpdate -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME overlap_only_if_overlap_answer_n VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN n TOOL NO_TOOL_RUN
                           ARGS -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME overlap_tool_absent VERSION winxp REG layout_overlap
                           WMI_FIXTURE four_gb_pci_d0000000 ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME memory_wasted_answer_n VERSION winxp REG layout_memory_wasted
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN n TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME memory_wasted_auto_update VERSION winxp REG layout_memory_wasted
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL TOOL_COMMAND "${tool_command_3328}"
                           ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME memory_wasted_only_if_overlap VERSION winxp REG layout_memory_wasted
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN y TOOL NO_TOOL_RUN
                           ARGS -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME memory_wasted_both_options VERSION winxp REG layout_memory_wasted
                           WMI_FIXTURE four_gb_pci_d0000000 STDIN y TOOL NO_TOOL_RUN
                           ARGS -AutoUpdate -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME exceeds_installed_only_if_overlap_answer_y VERSION winxp
                           REG layout_exceeds_installed WMI_FIXTURE one_gb_pci_e0000000 STDIN y TOOL
                           TOOL_COMMAND "${tool_command_1024}" ARGS -AutoUpdateOnlyIfOverlap)
# An area that ends at the PCI start, 2.2 GB above the 1024 MB installed, is beyond the memory,
# not optimal: the update is offered and moves it below the installed memory.
tvkdma_add_end_to_end_test(NAME ends_at_pci_beyond_installed_answer_n VERSION winxp REG layout_optimal
                           WMI_FIXTURE one_gb_pci_d0000000 STDIN n TOOL NO_TOOL_RUN)
tvkdma_add_end_to_end_test(NAME ends_at_pci_beyond_installed_auto_update VERSION winxp REG layout_optimal
                           WMI_FIXTURE one_gb_pci_d0000000 TOOL TOOL_COMMAND "${tool_command_1024}"
                           ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME memory_probe_fails_overlap VERSION winxp REG layout_overlap
                           WMI_FIXTURE memory_probe_fails STDIN y TOOL NO_TOOL_RUN)

# Incomplete WMI data fails its probe, and settings that the tool cannot apply are not offered:
# each case ends with the reason and starts no tool, even with -AutoUpdate.
tvkdma_add_end_to_end_test(NAME memory_walk_breaks_off VERSION winxp REG layout_overlap
                           WMI_FIXTURE memory_walk_breaks_off TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME pci_start_unreadable VERSION winxp REG layout_overlap
                           WMI_FIXTURE pci_start_unreadable TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME pci_walk_null_instance VERSION winxp REG layout_overlap
                           WMI_FIXTURE pci_walk_null_instance TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME pci_query_null_enumerator VERSION winxp REG layout_overlap
                           WMI_FIXTURE pci_query_null_enumerator TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME area_too_large VERSION winxp REG layout_area_too_large
                           WMI_FIXTURE four_gb_pci_d0000000 TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME ram_end_above_4gb VERSION winxp REG layout_overlap WMI_FIXTURE six_gb_pci_5gb
                           TOOL NO_TOOL_RUN ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME overlap_memory_unknown VERSION winxp REG layout_overlap
                           WMI_FIXTURE pci_d0000000_no_counted_module STDIN y TOOL NO_TOOL_RUN)

# A WMI failure line is on standard output at once: the PCI probe fails, and while the double
# holds the memory probe the line must already be there.
tvkdma_add_end_to_end_test(NAME pci_probe_fails_line_before_memory_probe VERSION winxp REG layout_overlap
                           WMI_FIXTURE pci_probe_fails_memory_probe_paused OUTPUT_AT_PAUSE
                           TOOL NO_TOOL_RUN ARGS -AutoUpdate)

# The output is fully buffered in a buffer of the checker's own: a whole -AutoUpdate run on
# the overlap layout reaches the system in two writes, at the flush before the management tool
# starts and at the end, whether its standard output is a file or the NUL device (for which
# the C runtime would buffer nothing).
tvkdma_wmi_fixture_environment(wmi_environment "${tvkdma_e2e_dir}/wmi/four_gb_pci_d0000000.txt")
tvkdma_registry_fixture(reg_file layout_overlap)
foreach(stdout IN ITEMS file nul)
  set(test_name end_to_end_system_writes_stdout_${stdout})
  add_test(NAME ${test_name}
    COMMAND bash "${tvkdma_e2e_dir}/count_writes.sh"
            --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
            --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}"
            --exe "$<TARGET_FILE:TvkDmaMemoryChecker>" --tool "$<TARGET_FILE:hwcontrol_standin>"
            --reg "${reg_file}" --install ${TVKDMA_WMI_DOUBLE_INSTALL}
            --work "${CMAKE_CURRENT_BINARY_DIR}/end_to_end/${test_name}"
            --stdout ${stdout} --at-most 2 -- -AutoUpdate)
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300
                       ENVIRONMENT "${wmi_environment}" LABELS program)
endforeach()
