# The XP check of the built executables: OS and subsystem versions at most 5.1, the console
# subsystem, and only functions that Windows XP SP2 exports, from kernel32, advapi32, ole32,
# oleaut32 and msvcrt. The checker is a host program; probe executables show that it rejects
# what XP lacks.
include_guard(DIRECTORY)
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
tvkdma_require_program(TVKDMA_HOST_CXX g++ g++)
# mingw-w64's own, which serves the clang build as well.
tvkdma_require_program(TVKDMA_DLLTOOL binutils-mingw-w64-i686 i686-w64-mingw32-dlltool)

set(xp_check_source "${CMAKE_CURRENT_LIST_DIR}/xp_check")

# xp_check_host_tool(<name> <source> <out-var>): builds xp_check/<name> for the host from
# <source> and the PE reader, and sets <out-var> to its path; the release tests use it as well.
function(xp_check_host_tool name source out_var)
  set(tool "${CMAKE_CURRENT_BINARY_DIR}/xp_check/${name}")
  add_custom_command(
    OUTPUT "${tool}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/xp_check"
    COMMAND "${TVKDMA_HOST_CXX}" -std=c++17 -O2 -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
            -Werror -o "${tool}" "${xp_check_source}/${source}" "${xp_check_source}/pe_image.cc"
    DEPENDS "${xp_check_source}/${source}" "${xp_check_source}/pe_image.cc" "${xp_check_source}/pe_image.h"
    COMMENT "Host tool ${name}"
    VERBATIM)
  add_custom_target(${name}_tool ALL DEPENDS "${tool}")
  set(${out_var} "${tool}" PARENT_SCOPE)
endfunction()
xp_check_host_tool(xp_check xp_check.cc xp_check_tool)

# What XP SP2 exports, by DLL.
set(xp_check_lists
  "msvcrt.dll=${xp_check_source}/allowlist/msvcrt.dll.txt"
  "kernel32.dll=${xp_check_source}/allowlist/kernel32.dll.txt"
  "advapi32.dll=${xp_check_source}/allowlist/advapi32.dll.txt"
  "ole32.dll=${xp_check_source}/allowlist/ole32.dll.txt"
  "oleaut32.dll=${xp_check_source}/allowlist/oleaut32.dll.txt"
)

foreach(executable IN ITEMS TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended)
  add_test(NAME xp_check_${executable}
           COMMAND "${xp_check_tool}" "$<TARGET_FILE:${executable}>" ${xp_check_lists})
  set_tests_properties(xp_check_${executable} PROPERTIES LABELS program)
endforeach()

# Probes of what the check must reject, each built from probe_win.cc with a compile definition
# and link options (or none); the reason the check must give is a regular expression, and
# "accepted" marks the probe that must pass. "ordinal" links the import library by ordinal.
set(xp_check_ordinal_library "${CMAKE_CURRENT_BINARY_DIR}/xp_check/libkernel32_by_ordinal.a")
add_custom_command(
  OUTPUT "${xp_check_ordinal_library}"
  COMMAND "${TVKDMA_DLLTOOL}" -k -d "${xp_check_source}/ordinal_import.def" -l "${xp_check_ordinal_library}"
  DEPENDS "${xp_check_source}/ordinal_import.def"
  COMMENT "Import library by ordinal for the XP check's probe"
  VERBATIM)
add_custom_target(xp_check_ordinal_library DEPENDS "${xp_check_ordinal_library}")

set(xp_check_probes
  # probe               compile definition               link options                                                  reason
  plain                 ""                               ""                                                            accepted
  get_tick_count_64     TVKDMA_PROBE_GET_TICK_COUNT_64   ""                                                            "KERNEL32\\.dll!GetTickCount64, which is not on the XP list"
  reg_get_value         TVKDMA_PROBE_REG_GET_VALUE       ""                                                            "ADVAPI32\\.dll!RegGetValueW, which is not on the XP list"
  user32                TVKDMA_PROBE_USER32              ""                                                            "imports from USER32\\.dll, which is not an allowed DLL"
  subsystem_version_6   ""                               -Wl,--major-subsystem-version,6,--minor-subsystem-version,0   "subsystem version 6\\.0 is above 5\\.1"
  os_version_5_2        ""                               -Wl,--major-os-version,5,--minor-os-version,2                 "OS version 5\\.2 is above 5\\.1"
  gui_subsystem         ""                               -Wl,--subsystem,windows                                       "subsystem 2 is not the console"
  by_ordinal            ""                               ordinal                                                       "kernel32\\.dll ordinal 1 by ordinal"
)
function(xp_check_add_probe probe definition link_option reason)
  set(target xp_check_probe_${probe})
  add_executable(${target} "${xp_check_source}/probe_win.cc")
  if(NOT definition STREQUAL "")
    target_compile_definitions(${target} PRIVATE ${definition})
  endif()
  if(link_option STREQUAL "ordinal")
    add_dependencies(${target} xp_check_ordinal_library)
    target_link_libraries(${target} PRIVATE "${xp_check_ordinal_library}")
  elseif(NOT link_option STREQUAL "")
    target_link_options(${target} PRIVATE "${link_option}")
  endif()
  set(check "${xp_check_tool}" "$<TARGET_FILE:${target}>" ${xp_check_lists})
  if(reason STREQUAL "accepted")
    add_test(NAME xp_check_probe_${probe} COMMAND ${check})
  else()
    add_test(NAME xp_check_probe_${probe}
             COMMAND bash "${xp_check_source}/expect_rejection.sh" "${reason}" -- ${check})
  endif()
endfunction()
tvkdma_for_each_case(xp_check_probes 4 xp_check_add_probe)
