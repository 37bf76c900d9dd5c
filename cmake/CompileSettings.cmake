# Settings every target of the project is built with; included by the project and by the
# benchmarks that build parts of it on their own.

# tvkdma_warnings: the warnings, as errors.
if(NOT TARGET tvkdma_warnings)
  add_library(tvkdma_warnings INTERFACE)
  target_compile_options(tvkdma_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
endif()

if(WIN32)
  # The headers default to Windows 10; declare XP so that nothing newer is reachable by
  # accident, and take the wide forms of the API.
  add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501 NTDDI_VERSION=0x05010000 UNICODE _UNICODE)
endif()
