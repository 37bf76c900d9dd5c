# The same cross build for 32-bit Windows XP, compiled and linked by clang: a second compiler
# keeps the code standard C++17 and Win32. clang builds for i686-w64-mingw32 against the
# mingw-w64 headers and gcc's C++ library headers (and nothing of the host's /usr/include), and
# links with mingw-w64's ld, its startup files and gcc's libraries of the win32-thread build.
# Only code that returns no class by value through gcc's C++ library runs soundly so: clang and
# gcc disagree there on i686 (a std::string from substr leaves the stack off and the program
# crashes). The executable uses no std::string, so its end-to-end tests and checks run on this
# build; the host-style test programs, which do, are built here but not run.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-xp.cmake")

set(tvkdma_mingw_root /usr/i686-w64-mingw32)
set(tvkdma_mingw_gcc /usr/lib/gcc/i686-w64-mingw32/12-win32)
if(NOT EXISTS "${tvkdma_mingw_gcc}/include/c++")
  message(FATAL_ERROR "gcc's C++ library for i686-w64-mingw32 (win32 threads) is not at ${tvkdma_mingw_gcc}")
endif()

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET i686-w64-mingw32)
set(tvkdma_headers "${tvkdma_mingw_gcc}/include/c++")
# The header options go to the link as well, where they do nothing.
set(CMAKE_CXX_FLAGS_INIT
    "--sysroot=${tvkdma_mingw_root} -nostdinc++ -isystem ${tvkdma_headers} -isystem ${tvkdma_headers}/i686-w64-mingw32 -isystem ${tvkdma_headers}/backward -Wno-unused-command-line-argument")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${tvkdma_mingw_gcc}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -L${tvkdma_mingw_gcc}")
set(CMAKE_AR i686-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB i686-w64-mingw32-ranlib CACHE FILEPATH "")
