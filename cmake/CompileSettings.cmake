# Settings every target of the project is built with: the warnings, the Windows version the
# headers declare, and the lean code of the programs.

# tvkdma_warnings: the warnings, as errors.
add_library(tvkdma_warnings INTERFACE)
target_compile_options(tvkdma_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)

if(WIN32)
  # The headers default to Windows 10; declare XP so that nothing newer is reachable by
  # accident, and take the wide forms of the API.
  add_compile_definitions(_WIN32_WINNT=0x0501 WINVER=0x0501 NTDDI_VERSION=0x05010000 UNICODE _UNICODE)
endif()

# tvkdma_lean_code(<target>...): in the Windows build, the programs' own code, built without
# exceptions and RTTI (nothing on its way throws) and with each function in a section of its
# own, so that the executable's link can drop what the run never reaches. Data keeps its usual
# sections: split, zero-filled data would take room in the image's .data instead of .bss. Each
# folder says so of its own targets.
function(tvkdma_lean_code)
  if(NOT WIN32)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-ffunction-sections>")
  endforeach()
endfunction()
