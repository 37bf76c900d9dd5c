# The stand-in management tool (hwcontrol_standin_win.cc), for the launcher's tests and the
# end-to-end tests, which each include this file, and the launcher's benchmark; it needs the
# owners target (owners/), which may be defined before or after.
include_guard(DIRECTORY)

# Built into a folder of its own, standin/ below the including folder's build folder: a
# hwcontrol.exe beside a test program would be found there before the current directory is
# searched.
add_executable(hwcontrol_standin "${CMAKE_CURRENT_LIST_DIR}/hwcontrol_standin_win.cc")
set_target_properties(hwcontrol_standin PROPERTIES
  OUTPUT_NAME hwcontrol
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/standin")
# The repository root, for its includes of tests/windows/launcher/.
target_include_directories(hwcontrol_standin PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(hwcontrol_standin PRIVATE owners tvkdma_warnings)
