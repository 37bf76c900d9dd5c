# The release: a version resource in the executable and the zip that is handed out.
enable_language(RC)

if(PROJECT_VERSION_TWEAK STREQUAL "")
  set(version_tweak 0)
else()
  set(version_tweak ${PROJECT_VERSION_TWEAK})
endif()
set(TVKDMA_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${version_tweak}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/version_win.rc.in"
               "${CMAKE_BINARY_DIR}/packaging/version_win.rc" @ONLY)
target_sources(TvkDmaMemoryChecker PRIVATE "${CMAKE_BINARY_DIR}/packaging/version_win.rc")

# Built on request only: cmake --build <dir> --target package_zip
set(TVKDMA_PACKAGE_NAME "TvkDmaMemoryChecker-${PROJECT_VERSION}")
set(TVKDMA_PACKAGE_ZIP "${CMAKE_BINARY_DIR}/${TVKDMA_PACKAGE_NAME}.zip")
add_custom_command(
  OUTPUT "${TVKDMA_PACKAGE_ZIP}"
  COMMAND "${CMAKE_COMMAND}" -DEXECUTABLE=$<TARGET_FILE:TvkDmaMemoryChecker>
          "-DREADME=${PROJECT_SOURCE_DIR}/README.md"
          "-DSTAGE_DIR=${CMAKE_BINARY_DIR}/packaging/${TVKDMA_PACKAGE_NAME}"
          "-DZIP=${TVKDMA_PACKAGE_ZIP}"
          -P "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake"
  DEPENDS TvkDmaMemoryChecker "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/packaging/make_package.cmake"
  COMMENT "Packaging ${TVKDMA_PACKAGE_NAME}.zip"
  VERBATIM)
add_custom_target(package_zip DEPENDS "${TVKDMA_PACKAGE_ZIP}")

# Builds the package and checks what it holds, its checksums and the executable's version.
find_program(TVKDMA_WINDRES NAMES "${CMAKE_RC_COMPILER}" i686-w64-mingw32-windres)
add_test(NAME package_zip
  COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/check_package.sh"
          "${CMAKE_BINARY_DIR}" "${TVKDMA_PACKAGE_ZIP}" "${PROJECT_VERSION}"
          "${PROJECT_SOURCE_DIR}/README.md" "${TVKDMA_WINDRES}")
set_tests_properties(package_zip PROPERTIES TIMEOUT 300)
