# The reconfiguration launcher under Wine, and the stand-in management tool that the launcher's
# tests and the end-to-end tests start in its place.
add_executable(hwcontrol_standin "${CMAKE_CURRENT_LIST_DIR}/launcher/hwcontrol_standin_win.cc")
set_target_properties(hwcontrol_standin PROPERTIES OUTPUT_NAME hwcontrol)
target_include_directories(hwcontrol_standin PRIVATE "${PROJECT_SOURCE_DIR}")
