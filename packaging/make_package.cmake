# Puts the executable, README.md and their SHA256SUMS (in sha256sum's format) into one zip.
#   cmake -DEXECUTABLE=... -DREADME=... -DSTAGE_DIR=... -DZIP=... -P make_package.cmake
foreach(variable EXECUTABLE README STAGE_DIR ZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_package.cmake needs -D${variable}=...")
  endif()
endforeach()

# A fresh stage, so that nothing from an earlier package slips in.
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
file(COPY "${EXECUTABLE}" "${README}" DESTINATION "${STAGE_DIR}")

get_filename_component(executable_name "${EXECUTABLE}" NAME)
get_filename_component(readme_name "${README}" NAME)
set(sums "")
foreach(name IN ITEMS "${executable_name}" "${readme_name}")
  file(SHA256 "${STAGE_DIR}/${name}" hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${STAGE_DIR}/SHA256SUMS" "${sums}")

file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${executable_name}" "${readme_name}" SHA256SUMS
  WORKING_DIRECTORY "${STAGE_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
