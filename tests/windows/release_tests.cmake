# The release: each executable is stripped, carries the release's time stamp and keeps its
# relocations and its DYNAMIC_BASE and NX_COMPAT flags, and two builds of the same source at
# different paths give the same executables and zip. The image check is a host program from the
# XP check's PE reader (xp_check_host_tool), which xp_check.cmake defines.
include("${CMAKE_CURRENT_LIST_DIR}/case_table.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/xp_check.cmake")
xp_check_host_tool(release_image_check release_image_check.cc release_image_check)

foreach(executable IN ITEMS TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended)
  add_test(NAME release_image_${executable}
           COMMAND "${release_image_check}" "$<TARGET_FILE:${executable}>" ${TVKDMA_SOURCE_DATE_EPOCH})
  set_tests_properties(release_image_${executable} PROPERTIES LABELS program)
endforeach()
# An image linked at a fixed base, without relocations and without the NX flag.
add_executable(release_image_probe_fixed_base "${CMAKE_CURRENT_LIST_DIR}/xp_check/probe_win.cc")
target_link_options(release_image_probe_fixed_base PRIVATE
                    "-Wl,--disable-dynamicbase,--disable-nxcompat,--disable-reloc-section")
set(release_image_rejections
  # case                image                            reason, a regular expression
  symbol_table          xp_check_probe_plain             "symbol table of [1-9][0-9]* symbols at offset [1-9]"
  debug_section         xp_check_probe_plain             "debug section /[0-9]+"
  time_stamp            xp_check_probe_plain             "time stamp [0-9]+, expected ${TVKDMA_SOURCE_DATE_EPOCH}"
  no_dynamic_base       release_image_probe_fixed_base   "no DYNAMIC_BASE flag"
  no_nx_compat          release_image_probe_fixed_base   "no NX_COMPAT flag"
  no_base_relocations   release_image_probe_fixed_base   "no base relocations"
)
function(release_image_add_rejection case image reason)
  add_test(NAME release_image_check_rejects_${case}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/xp_check/expect_rejection.sh" "${reason}" --
                   "${release_image_check}" "$<TARGET_FILE:${image}>" ${TVKDMA_SOURCE_DATE_EPOCH})
endfunction()
tvkdma_for_each_case(release_image_rejections 3 release_image_add_rejection)

add_test(NAME reproducible_release
         COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/check_reproducible.sh" "${PROJECT_SOURCE_DIR}"
                 "${CMAKE_CURRENT_BINARY_DIR}/reproducibility" "${release_image_check}" ${PROJECT_VERSION})
set_tests_properties(reproducible_release PROPERTIES TIMEOUT 600)

# The executables are copied to every machine of a fleet and started from slow media: each
# stripped release image stays within 200 KB. The last test shows that the check rejects an
# image over its limit.
set(release_image_size_check "${CMAKE_CURRENT_LIST_DIR}/xp_check/check_image_size.cmake")
foreach(executable IN ITEMS TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended)
  add_test(NAME release_image_size_${executable}
           COMMAND "${CMAKE_COMMAND}" -DIMAGE=$<TARGET_FILE:${executable}> -DLIMIT=204800
                   -P "${release_image_size_check}")
  set_tests_properties(release_image_size_${executable} PROPERTIES LABELS program)
endforeach()
# README.md's figures for the two sizes, each within 2 KB of the image; a figure far off fails.
set(readme_size_check "${CMAKE_CURRENT_LIST_DIR}/xp_check/check_readme_size.cmake")
set(readme_size_cases
  # image                          the figure in README.md
  TvkDmaMemoryChecker              "self-contained executable of about ([0-9]+) KB"
  TvkDmaMemoryCheckerUnattended    "the run for installers \\(about ([0-9]+) KB"
)
function(readme_add_size_check image pattern)
  add_test(NAME readme_image_size_${image}
           COMMAND "${CMAKE_COMMAND}" "-DREADME=${PROJECT_SOURCE_DIR}/README.md" "-DPATTERN=${pattern}"
                   -DIMAGE=$<TARGET_FILE:${image}> -P "${readme_size_check}")
endfunction()
tvkdma_for_each_case(readme_size_cases 2 readme_add_size_check)
add_test(NAME readme_image_size_check_rejects_far_off
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/xp_check/expect_rejection.sh" "README.md says about 29 KB" --
                 "${CMAKE_COMMAND}" "-DREADME=${PROJECT_SOURCE_DIR}/README.md"
                 "-DPATTERN=self-contained executable of about ([0-9]+) KB"
                 -DIMAGE=$<TARGET_FILE:TvkDmaMemoryCheckerUnattended> -P "${readme_size_check}")
add_test(NAME release_image_size_check_rejects_larger
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/xp_check/expect_rejection.sh" "bytes, more than" --
                 "${CMAKE_COMMAND}" -DIMAGE=$<TARGET_FILE:TvkDmaMemoryChecker> -DLIMIT=1024
                 -P "${release_image_size_check}")
