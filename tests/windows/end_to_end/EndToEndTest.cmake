# tvkdma_add_end_to_end_test, the one way an end-to-end case is added (below), for
# end_to_end_tests.cmake and every other file of such cases; tvkdma_e2e_dir is this folder. The
# cases' MEMORY_MAP needs the target set_physical_memory_map (memory_map_tests.cmake).
include_guard(DIRECTORY)
include("${CMAKE_CURRENT_LIST_DIR}/../fixtures/registry/RegistryFixtures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../wmi_double/WmiDouble.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../launcher/HwcontrolStandin.cmake")

set(tvkdma_e2e_dir "${CMAKE_CURRENT_LIST_DIR}")

# tvkdma_add_end_to_end_test(NAME name VERSION winxp|win7 [REG fixture] [STDIN input]
#   [WMI_FIXTURE file [OUTPUT_AT_PAUSE] | WMI_DISABLED] [MEMORY_MAP file]
#   [TOOL] [TOOL_COMMAND line | NO_TOOL_RUN]
#   [EXPECTED name] [GUIDE paragraph [GUIDE_COMMAND paragraph] [GUIDE_ANSWER text]
#   [GUIDE_UNDO paragraph]] [ARGS args...])
# Expects end_to_end/expected/<name>.txt, or the one that EXPECTED names. STDIN names a file in
# end_to_end/input (default empty), WMI_FIXTURE one in end_to_end/wmi; without either WMI option
# Wine's own WMI answers. MEMORY_MAP names a description in end_to_end/memory_map of the
# physical memory map that Windows keeps in the registry, put there before the run (without it
# the prefix has none, as Wine). TOOL puts the stand-in management tool beside the checker.
# OUTPUT_AT_PAUSE: the fixture pauses the double, and the output so far must then be
# end_to_end/expected/<name>.at_pause.txt.
# GUIDE: the guide for the field prints this run in the code block after its paragraph that
# starts with that text; GUIDE_COMMAND starts the paragraph before the command of the run, and
# GUIDE_UNDO the one before the command that sets the area of the run's report back;
# GUIDE_ANSWER is what the user typed at the question.
function(tvkdma_add_end_to_end_test)
  cmake_parse_arguments(ARG "WMI_DISABLED;TOOL;NO_TOOL_RUN;OUTPUT_AT_PAUSE" "NAME;VERSION;REG;STDIN;WMI_FIXTURE;MEMORY_MAP;TOOL_COMMAND;EXPECTED;GUIDE;GUIDE_COMMAND;GUIDE_ANSWER;GUIDE_UNDO"
                        "ARGS" ${ARGN})
  set(test_name end_to_end_${ARG_NAME})
  if(NOT ARG_STDIN)
    set(ARG_STDIN empty)
  endif()
  if(NOT ARG_EXPECTED)
    set(ARG_EXPECTED ${ARG_NAME})
  endif()
  set(options
    --harness "${TVKDMA_WINE_PREFIX_SCRIPT}" --template "${TVKDMA_WINE_TEMPLATE}"
    --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${test_name}" --version ${ARG_VERSION}
    --exe "$<TARGET_FILE:TvkDmaMemoryChecker>"
    --stdin "${tvkdma_e2e_dir}/input/${ARG_STDIN}.txt"
    --expected "${tvkdma_e2e_dir}/expected/${ARG_EXPECTED}.txt"
    --work "${CMAKE_CURRENT_BINARY_DIR}/end_to_end/${ARG_NAME}")
  # Wine turns the arguments into the command line by the locale's character set: UTF-8 here,
  # so that arguments beyond ASCII reach the checker as the characters they are.
  set(environment "LC_ALL=C.UTF-8")
  if(ARG_REG)
    tvkdma_registry_fixture(reg_file ${ARG_REG})
    list(APPEND options --reg "${reg_file}")
  endif()
  if(ARG_WMI_DISABLED)
    list(APPEND environment "WINEDLLOVERRIDES=wbemprox=d")
  elseif(ARG_WMI_FIXTURE)
    tvkdma_wmi_fixture_environment(wmi_environment "${tvkdma_e2e_dir}/wmi/${ARG_WMI_FIXTURE}.txt")
    list(APPEND environment ${wmi_environment})
    list(GET TVKDMA_WMI_DOUBLE_INSTALL 0 double_source)
    list(GET TVKDMA_WMI_DOUBLE_INSTALL 1 double_destination)
    list(APPEND options --install "${double_source}" "${double_destination}" --wmi-problems)
    if(ARG_OUTPUT_AT_PAUSE)
      list(APPEND options --output-at-pause "${tvkdma_e2e_dir}/expected/${ARG_NAME}.at_pause.txt")
    endif()
  endif()
  if(ARG_MEMORY_MAP)
    list(APPEND options --memory-map "$<TARGET_FILE:set_physical_memory_map>"
         "${tvkdma_e2e_dir}/memory_map/${ARG_MEMORY_MAP}.txt")
  endif()
  if(ARG_TOOL)
    list(APPEND options --tool "$<TARGET_FILE:hwcontrol_standin>")
  endif()
  if(ARG_TOOL_COMMAND)
    list(APPEND options --tool-command "${ARG_TOOL_COMMAND}")
  elseif(ARG_NO_TOOL_RUN)
    list(APPEND options --no-tool-run)
  endif()
  if(ARG_GUIDE)
    list(APPEND options --guide "${TVKDMA_GUIDE}" "${ARG_GUIDE}")
    if(ARG_GUIDE_ANSWER)
      list(APPEND options --guide-answer "${ARG_GUIDE_ANSWER}")
    endif()
    if(ARG_GUIDE_COMMAND)
      list(APPEND options --guide-command "${ARG_GUIDE_COMMAND}")
    endif()
    if(ARG_GUIDE_UNDO)
      list(APPEND options --guide-undo "${ARG_GUIDE_UNDO}")
    endif()
  endif()
  add_test(NAME ${test_name} COMMAND bash "${tvkdma_e2e_dir}/run_case.sh" ${options} -- ${ARG_ARGS})
  set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300 LABELS program)
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
