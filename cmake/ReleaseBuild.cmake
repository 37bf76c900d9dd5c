enable_language(RC)

# The release executable is the same bytes wherever and whenever it is built from one commit:
# a fixed PE time stamp, no build paths, and stripped of its symbol table and debug sections.

# The release's time: SOURCE_DATE_EPOCH when it is set at configure time, otherwise
# 2000-01-01 00:00:00 UTC. It is the PE time stamp and the time of every entry of the zip.
set(TVKDMA_DEFAULT_SOURCE_DATE_EPOCH 946684800)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TVKDMA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(TVKDMA_SOURCE_DATE_EPOCH ${TVKDMA_DEFAULT_SOURCE_DATE_EPOCH})
endif()
# Zip entries carry DOS times, which start in 1980.
if(NOT TVKDMA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" OR TVKDMA_SOURCE_DATE_EPOCH LESS 315532800)
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds from 1980 on, not '${TVKDMA_SOURCE_DATE_EPOCH}'")
endif()

# __FILE__ and debug information name files relative to the source and build trees.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")

# tvkdma_release_executable(<target>): links <target> with the release's PE time stamp (ld takes
# it from SOURCE_DATE_EPOCH), drops the sections that nothing reaches and, unless debug
# information was asked for, strips it.
function(tvkdma_release_executable target)
  set_target_properties(${target} PROPERTIES
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${TVKDMA_SOURCE_DATE_EPOCH}")
  target_link_options(${target} PRIVATE "-Wl,--gc-sections" "$<$<NOT:$<CONFIG:Debug,RelWithDebInfo>>:-s>")
endfunction()

# tvkdma_version_resource(<target> <description>): the project's version in <target>'s version
# resource, with its file names and <description>.
if(PROJECT_VERSION_TWEAK STREQUAL "")
  set(TVKDMA_VERSION_TWEAK 0)
else()
  set(TVKDMA_VERSION_TWEAK ${PROJECT_VERSION_TWEAK})
endif()
function(tvkdma_version_resource target description)
  set(TVKDMA_VERSION_COMMAS
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${TVKDMA_VERSION_TWEAK}")
  set(TVKDMA_RESOURCE_NAME ${target})
  set(TVKDMA_RESOURCE_DESCRIPTION "${description}")
  set(resource "${CMAKE_BINARY_DIR}/packaging/${target}_version_win.rc")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/version_win.rc.in" "${resource}" @ONLY)
  target_sources(${target} PRIVATE "${resource}")
endfunction()
