# Windows tests run under Wine, each in a prefix of its own below the build tree. The tests of
# the two programs themselves, the ones that the windows-clang preset runs, carry the label
# "program"; so does the template that they need. Its 32-bit
# loader (wine32:i386) and its 64-bit half (wine64) have no program on the PATH.
tvkdma_require_program(TVKDMA_WINE wine wine)
set(TVKDMA_WINE_PREFIX_SCRIPT "${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh")
set(TVKDMA_WINE_TEMPLATE "${CMAKE_BINARY_DIR}/wine-prefixes/template")

add_test(NAME wine_template COMMAND bash "${TVKDMA_WINE_PREFIX_SCRIPT}" template "${TVKDMA_WINE_TEMPLATE}")
set_tests_properties(wine_template PROPERTIES FIXTURES_SETUP wine_template TIMEOUT 300 LABELS program)

# tvkdma_add_wine_test(NAME name VERSION winxp COMMAND program args...
#                      [REG_FILES f.reg...] [INSTALL src dest ...] [WORKING_DIRECTORY dir-in-drive_c]
#                      [ENVIRONMENT VAR=value...] [PROPERTIES prop value...])
# Every test names its Windows version; COMMAND's first word may be a target.
function(tvkdma_add_wine_test)
  cmake_parse_arguments(ARG "" "NAME;VERSION;WORKING_DIRECTORY"
                        "COMMAND;REG_FILES;INSTALL;ENVIRONMENT;PROPERTIES" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_VERSION OR NOT ARG_COMMAND)
    message(FATAL_ERROR "tvkdma_add_wine_test needs NAME, VERSION and COMMAND")
  endif()
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program "$<TARGET_FILE:${program}>")
  endif()
  set(options --template "${TVKDMA_WINE_TEMPLATE}" --prefix "${CMAKE_BINARY_DIR}/wine-prefixes/${ARG_NAME}"
              --version "${ARG_VERSION}")
  foreach(reg IN LISTS ARG_REG_FILES)
    list(APPEND options --reg "${reg}")
  endforeach()
  list(LENGTH ARG_INSTALL install_length)
  if(install_length GREATER 0)
    math(EXPR last "${install_length} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET ARG_INSTALL ${i} source)
      list(GET ARG_INSTALL ${j} destination)
      list(APPEND options --install "${source}" "${destination}")
    endforeach()
  endif()
  if(ARG_WORKING_DIRECTORY)
    list(APPEND options --cd "${ARG_WORKING_DIRECTORY}")
  endif()
  add_test(NAME ${ARG_NAME} COMMAND bash "${TVKDMA_WINE_PREFIX_SCRIPT}" run ${options} -- "${program}" ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED wine_template TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_PROPERTIES)
    set_tests_properties(${ARG_NAME} PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
