# The release: the zip that is handed out.

# Built on request only: cmake --build <dir> --target package_zip. Without zip the project
# still configures; the package target and the tests that make zips then fail, naming it.
tvkdma_find_program(TVKDMA_ZIP_PROGRAM zip zip)
tvkdma_missing_program_command(tvkdma_zip_missing zip zip)
set(TVKDMA_PACKAGE_NAME "TvkDmaMemoryChecker-${PROJECT_VERSION}")
set(TVKDMA_PACKAGE_ZIP "${CMAKE_BINARY_DIR}/${TVKDMA_PACKAGE_NAME}.zip")
# The guide for the field; XP opens a .txt file with Notepad on a double-click.
set(TVKDMA_PACKAGED_README_NAME README.txt)
set(tvkdma_package_command "${CMAKE_COMMAND}" -DCHECKER=$<TARGET_FILE:TvkDmaMemoryChecker>
          -DUNATTENDED=$<TARGET_FILE:TvkDmaMemoryCheckerUnattended>
          "-DREADME=${TVKDMA_GUIDE}"
          "-DREADME_NAME=${TVKDMA_PACKAGED_README_NAME}"
          "-DVERSION=${PROJECT_VERSION}"
          "-DEPOCH=${TVKDMA_SOURCE_DATE_EPOCH}"
          "-DZIP_PROGRAM=${TVKDMA_ZIP_PROGRAM}"
          "-DSTAGE_DIR=${CMAKE_BINARY_DIR}/packaging/${TVKDMA_PACKAGE_NAME}"
          "-DZIP=${TVKDMA_PACKAGE_ZIP}"
          -P "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake")
if(NOT TVKDMA_ZIP_PROGRAM)
  set(tvkdma_package_command ${tvkdma_zip_missing})
endif()
add_custom_command(
  OUTPUT "${TVKDMA_PACKAGE_ZIP}" "${TVKDMA_PACKAGE_ZIP}.sha256"
  COMMAND ${tvkdma_package_command}
  DEPENDS TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended "${TVKDMA_GUIDE}"
          "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake"
  COMMENT "Packaging ${TVKDMA_PACKAGE_NAME}.zip"
  VERBATIM)
add_custom_target(package_zip DEPENDS "${TVKDMA_PACKAGE_ZIP}")

# Builds the package and checks what it holds, how its entries are stored, its checksums and
# the executables' versions.
tvkdma_require_program(TVKDMA_WINDRES binutils-mingw-w64-i686 "${CMAKE_RC_COMPILER}" i686-w64-mingw32-windres)
tvkdma_require_program(TVKDMA_UNZIP unzip unzip)
tvkdma_require_program(TVKDMA_SHA256SUM coreutils sha256sum)

# tvkdma_add_zip_test(<name> <command>...): a test that makes zips; without zip it fails at once
# and says so.
function(tvkdma_add_zip_test name)
  set(command ${ARGN})
  if(NOT TVKDMA_ZIP_PROGRAM)
    set(command ${tvkdma_zip_missing})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

tvkdma_add_zip_test(package_zip
  bash "${PROJECT_SOURCE_DIR}/packaging/check_package.sh"
  "${CMAKE_BINARY_DIR}" "${TVKDMA_PACKAGE_ZIP}" "${PROJECT_VERSION}"
  "${TVKDMA_GUIDE}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_WINDRES}")

# The zip check itself: the built zip passes it, and each fault put into that zip is named.
tvkdma_add_zip_test(package_zip_check_cases
  bash "${PROJECT_SOURCE_DIR}/packaging/test_check_zip.sh"
  $<TARGET_FILE:TvkDmaMemoryChecker> $<TARGET_FILE:TvkDmaMemoryCheckerUnattended> "${TVKDMA_GUIDE}"
  "${PROJECT_VERSION}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_ZIP_PROGRAM}" "${TVKDMA_WINDRES}")

# The package check's README checks, each fault on a small guide.
add_test(NAME packaged_readme_check_cases
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/test_check_packaged_readme.sh")

# A checkout with CR LF line ends gives the same package.
tvkdma_add_zip_test(package_zip_from_crlf_guide
  bash "${PROJECT_SOURCE_DIR}/packaging/check_crlf_source.sh"
  "${TVKDMA_GUIDE}" $<TARGET_FILE:TvkDmaMemoryChecker> $<TARGET_FILE:TvkDmaMemoryCheckerUnattended>
  "${PROJECT_VERSION}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_ZIP_PROGRAM}"
  "${CMAKE_BINARY_DIR}/packaging/crlf_source")
