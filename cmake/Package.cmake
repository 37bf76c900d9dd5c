# The release: the zip that is handed out.

# Built on request only: cmake --build <dir> --target package_zip
find_program(TVKDMA_ZIP_PROGRAM zip REQUIRED)
set(TVKDMA_PACKAGE_NAME "TvkDmaMemoryChecker-${PROJECT_VERSION}")
set(TVKDMA_PACKAGE_ZIP "${CMAKE_BINARY_DIR}/${TVKDMA_PACKAGE_NAME}.zip")
# The guide for the field; XP opens a .txt file with Notepad on a double-click.
set(TVKDMA_PACKAGED_README_NAME README.txt)
add_custom_command(
  OUTPUT "${TVKDMA_PACKAGE_ZIP}" "${TVKDMA_PACKAGE_ZIP}.sha256"
  COMMAND "${CMAKE_COMMAND}" -DCHECKER=$<TARGET_FILE:TvkDmaMemoryChecker>
          -DUNATTENDED=$<TARGET_FILE:TvkDmaMemoryCheckerUnattended>
          "-DREADME=${TVKDMA_GUIDE}"
          "-DREADME_NAME=${TVKDMA_PACKAGED_README_NAME}"
          "-DVERSION=${PROJECT_VERSION}"
          "-DEPOCH=${TVKDMA_SOURCE_DATE_EPOCH}"
          "-DZIP_PROGRAM=${TVKDMA_ZIP_PROGRAM}"
          "-DSTAGE_DIR=${CMAKE_BINARY_DIR}/packaging/${TVKDMA_PACKAGE_NAME}"
          "-DZIP=${TVKDMA_PACKAGE_ZIP}"
          -P "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake"
  DEPENDS TvkDmaMemoryChecker TvkDmaMemoryCheckerUnattended "${TVKDMA_GUIDE}"
          "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake"
  COMMENT "Packaging ${TVKDMA_PACKAGE_NAME}.zip"
  VERBATIM)
add_custom_target(package_zip DEPENDS "${TVKDMA_PACKAGE_ZIP}")

# Builds the package and checks what it holds, how its entries are stored, its checksums and
# the executables' versions.
find_program(TVKDMA_WINDRES NAMES "${CMAKE_RC_COMPILER}" i686-w64-mingw32-windres)
add_test(NAME package_zip
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/check_package.sh"
          "${CMAKE_BINARY_DIR}" "${TVKDMA_PACKAGE_ZIP}" "${PROJECT_VERSION}"
          "${TVKDMA_GUIDE}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_WINDRES}")
set_tests_properties(package_zip PROPERTIES TIMEOUT 300)

# The zip check itself: the built zip passes it, and each fault put into that zip is named.
add_test(NAME package_zip_check_cases
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/test_check_zip.sh"
          $<TARGET_FILE:TvkDmaMemoryChecker> $<TARGET_FILE:TvkDmaMemoryCheckerUnattended> "${TVKDMA_GUIDE}"
          "${PROJECT_VERSION}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_ZIP_PROGRAM}" "${TVKDMA_WINDRES}")
set_tests_properties(package_zip_check_cases PROPERTIES TIMEOUT 300)

# The package check's README checks, each fault on a small guide.
add_test(NAME packaged_readme_check_cases
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/test_check_packaged_readme.sh")

# A checkout with CR LF line ends gives the same package.
add_test(NAME package_zip_from_crlf_guide
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/check_crlf_source.sh"
          "${TVKDMA_GUIDE}" $<TARGET_FILE:TvkDmaMemoryChecker> $<TARGET_FILE:TvkDmaMemoryCheckerUnattended>
          "${PROJECT_VERSION}" ${TVKDMA_SOURCE_DATE_EPOCH} "${TVKDMA_ZIP_PROGRAM}"
          "${CMAKE_BINARY_DIR}/packaging/crlf_source")
