# Puts the two executables (the checker and the run for installers), the guide for the field
# (README, named README_NAME, with the version in place of its "<version>" placeholder and CR LF
# line ends for XP's Notepad) and their SHA256SUMS (in sha256sum's format) into one zip. The zip
# is the same bytes for the same inputs: entries in this order, each dated EPOCH (UTC) with mode
# 0644, and no extra fields (zip -X: no Unix times, owners or groups). Beside the zip, ZIP.sha256
# holds the zip's own SHA-256 in sha256sum's format, to be published with it: the sums inside
# the zip only catch a damaged unpack.
#   cmake -DCHECKER=... -DUNATTENDED=... -DREADME=... -DREADME_NAME=... -DVERSION=... -DEPOCH=...
#         -DZIP_PROGRAM=... -DSTAGE_DIR=... -DZIP=... -P make_package.cmake
foreach(variable CHECKER UNATTENDED README README_NAME VERSION EPOCH ZIP_PROGRAM STAGE_DIR ZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_package.cmake needs -D${variable}=...")
  endif()
endforeach()

# A fresh stage, so that nothing from an earlier package slips in.
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
file(COPY "${CHECKER}" "${UNATTENDED}" DESTINATION "${STAGE_DIR}")
file(READ "${README}" readme)
string(REPLACE "<version>" "${VERSION}" readme "${readme}")
# XP's Notepad breaks lines at CR LF only; a checkout's own line ends are made LF first (CMake
# 3.25's file(READ) already reads CR LF as LF; this keeps it so whatever reads the file).
string(REPLACE "\r\n" "\n" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${STAGE_DIR}/${README_NAME}" "${readme}")

get_filename_component(checker_name "${CHECKER}" NAME)
get_filename_component(unattended_name "${UNATTENDED}" NAME)
set(sums "")
foreach(name IN ITEMS "${checker_name}" "${unattended_name}" "${README_NAME}")
  file(SHA256 "${STAGE_DIR}/${name}" hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${STAGE_DIR}/SHA256SUMS" "${sums}")

set(entries "${checker_name}" "${unattended_name}" "${README_NAME}" SHA256SUMS)
list(TRANSFORM entries PREPEND "${STAGE_DIR}/" OUTPUT_VARIABLE staged)
file(CHMOD ${staged} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch -d "@${EPOCH}" ${staged} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not date the staged files")
endif()

# zip writes local DOS times; in UTC they are EPOCH. ZIPOPT, or ZIP when ZIPOPT is empty or
# unset, would add options of the caller's.
file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=ZIPOPT --unset=ZIP TZ=UTC "${ZIP_PROGRAM}" -X -D -q "${ZIP}" ${entries}
  WORKING_DIRECTORY "${STAGE_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()

file(SHA256 "${ZIP}" zip_hash)
get_filename_component(zip_name "${ZIP}" NAME)
file(WRITE "${ZIP}.sha256" "${zip_hash}  ${zip_name}\n")
