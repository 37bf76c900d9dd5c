# The whole executable with the physical memory map that Windows keeps in the registry: a device
# memory range that starts inside the RAM listed there is no PCI start; without a map, or with
# one that cannot be used, the run is the one without.
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/end_to_end/EndToEndTest.cmake")

# The laptop of 1 GB whose firmware lists a 256-byte resource at 800 MB, inside the RAM, with
# the driver's 64 MB area at the top of the usable memory (3B670000 to 3F670000). With its map
# the PCI start is the range at 1 GB, above the RAM: nothing to report, and nothing is started
# by either unattended run.
tvkdma_add_end_to_end_test(NAME ram_map_resource_inside_ram_auto_update VERSION winxp
                           REG layout_top_of_usable_memory WMI_FIXTURE one_gb_resource_at_800mb
                           MEMORY_MAP laptop TOOL NO_TOOL_RUN EXPECTED ram_map_resource_inside_ram
                           ARGS -AutoUpdate)
tvkdma_add_end_to_end_test(NAME ram_map_resource_inside_ram_both_options VERSION winxp
                           REG layout_top_of_usable_memory WMI_FIXTURE one_gb_resource_at_800mb
                           MEMORY_MAP laptop TOOL NO_TOOL_RUN EXPECTED ram_map_resource_inside_ram
                           ARGS -AutoUpdate -AutoUpdateOnlyIfOverlap)
tvkdma_add_end_to_end_test(NAME ram_map_resource_inside_ram_answer_y VERSION winxp
                           REG layout_top_of_usable_memory WMI_FIXTURE one_gb_resource_at_800mb
                           MEMORY_MAP laptop STDIN y TOOL NO_TOOL_RUN)
# The same RAM in a large memory descriptor, among descriptors of other types.
tvkdma_add_end_to_end_test(NAME ram_map_large_descriptor_resource_inside_ram_auto_update VERSION winxp
                           REG layout_top_of_usable_memory WMI_FIXTURE one_gb_resource_at_800mb
                           MEMORY_MAP laptop_large_descriptors TOOL NO_TOOL_RUN
                           EXPECTED ram_map_resource_inside_ram ARGS -AutoUpdate)

# The same laptop without a map, with a malformed one and with one of another type: the range at
# 800 MB is the PCI start, as ever, and the update to 800 MB is applied. Then graphics memory
# taken from the top of the RAM, where the RAM listed in the map ends: it stays the PCI start,
# and the area that reaches into it overlaps, with the map as without.
set(tool_command_800 "hwcontrol.exe modify tvkdma dmasize=64d  ramsize=800d -quiet")
set(tool_command_960 "hwcontrol.exe modify tvkdma dmasize=64d  ramsize=960d -quiet")
set(ram_map_update_cases
  # name                                   map ("" for none)           registry fixture                  WMI fixture                  tool command            expected output
  absent_resource_inside_ram               ""                          layout_top_of_usable_memory       one_gb_resource_at_800mb     "${tool_command_800}"   ram_map_absent_resource_inside_ram
  count_overruns_resource_inside_ram       laptop_count_overruns       layout_top_of_usable_memory       one_gb_resource_at_800mb     "${tool_command_800}"   ram_map_absent_resource_inside_ram
  not_resource_list_resource_inside_ram    laptop_not_resource_list    layout_top_of_usable_memory       one_gb_resource_at_800mb     "${tool_command_800}"   ram_map_absent_resource_inside_ram
  graphics_memory                          ram_up_to_graphics_memory   layout_overlaps_graphics_memory   one_gb_graphics_at_3c000000  "${tool_command_960}"   ram_map_graphics_memory_overlap
  absent_graphics_memory                   ""                          layout_overlaps_graphics_memory   one_gb_graphics_at_3c000000  "${tool_command_960}"   ram_map_graphics_memory_overlap
)
function(tvkdma_add_ram_map_update_test name map reg wmi_fixture tool_command expected)
  set(map_option)
  if(NOT map STREQUAL "")
    set(map_option MEMORY_MAP ${map})
  endif()
  tvkdma_add_end_to_end_test(NAME ram_map_${name}_auto_update VERSION winxp REG ${reg} WMI_FIXTURE ${wmi_fixture}
                             ${map_option} TOOL TOOL_COMMAND "${tool_command}" EXPECTED ${expected}
                             ARGS -AutoUpdate)
endfunction()
tvkdma_for_each_case(ram_map_update_cases 6 tvkdma_add_ram_map_update_test)
