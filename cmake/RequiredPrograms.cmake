# Every program that the build and its tests find by name is looked up here, together with the
# Debian package that holds it: a missing one stops the configuration with that package's name,
# and the test dependencies_listed holds each named package to scripts/install-deps.sh.
include_guard(GLOBAL)

# tvkdma_find_program(<var> <package> <name>...): the first of the names on the host's PATH in
# <var>, or <var>-NOTFOUND; for programs that only some targets need, which then say so.
function(tvkdma_find_program var package)
  find_program(${var} NAMES ${ARGN} NO_CMAKE_FIND_ROOT_PATH)
  set_property(GLOBAL APPEND PROPERTY TVKDMA_REQUIRED_PACKAGES ${package})
endfunction()

# tvkdma_require_program(<var> <package> <name>...): the same, for a program that the build
# cannot do without.
function(tvkdma_require_program var package)
  tvkdma_find_program(${var} ${package} ${ARGN})
  if(NOT ${var})
    message(FATAL_ERROR "${ARGV2} was not found: install the Debian package ${package} (scripts/install-deps.sh installs what the build needs)")
  endif()
endfunction()

# tvkdma_missing_program_command(<var> <program> <package>): a command for a build step or a
# test in place of one that needs a missing program: it fails and names the package.
function(tvkdma_missing_program_command var program package)
  set(${var} sh -c "echo '${program} was not found at configure time: install the Debian package ${package} and configure again' >&2; exit 1"
      PARENT_SCOPE)
endfunction()
