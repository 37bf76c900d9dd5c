# The packages that set-up installs, held to what the build finds and to README.md: each
# package named by a program lookup (RequiredPrograms.cmake) is installed by
# scripts/install-deps.sh, README.md lists exactly the packages that script installs, and no
# CMake file looks a program up but through that file. A new dependency cannot slip in unnoticed.
get_property(tvkdma_required_packages GLOBAL PROPERTY TVKDMA_REQUIRED_PACKAGES)
list(REMOVE_DUPLICATES tvkdma_required_packages)
add_test(NAME dependencies_listed
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/check_dependencies.sh" "${PROJECT_SOURCE_DIR}"
                 ${tvkdma_required_packages})
# The check itself, against each fault on a copy of the files it reads.
add_test(NAME dependencies_check_cases
         COMMAND bash "${PROJECT_SOURCE_DIR}/tests/check_dependencies_cases.sh" "${PROJECT_SOURCE_DIR}"
                 "${CMAKE_BINARY_DIR}/dependencies_check_cases")
