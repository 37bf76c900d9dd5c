# Cross build for 32-bit Windows XP with mingw-w64. The win32-thread runtime is required:
# the posix-thread one imports GetTickCount64, which XP does not have.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_SYSTEM_VERSION 5.1)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# A missing cross compiler stops here with its package's name, not in CMake's compiler checks.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpversion RESULT_VARIABLE tvkdma_mingw_status
                OUTPUT_QUIET ERROR_QUIET)
if(NOT tvkdma_mingw_status EQUAL 0)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot be run: install the Debian package g++-mingw-w64-i686-win32")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One self-contained executable: no libgcc or libstdc++ DLL beside it. XP's loader also wants
# the image to declare subsystem and OS version 5.1.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--major-os-version,5,--minor-os-version,1,--major-subsystem-version,5,--minor-subsystem-version,1")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,--major-os-version,5,--minor-os-version,1,--major-subsystem-version,5,--minor-subsystem-version,1")
