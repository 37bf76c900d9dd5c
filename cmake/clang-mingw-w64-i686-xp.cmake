# The same cross build for 32-bit Windows XP, compiled and linked by clang: a second compiler
# keeps the code standard C++17 and Win32. clang builds for i686-w64-mingw32 against the
# mingw-w64 headers and gcc's C++ library headers (and nothing of the host's /usr/include), and
# links with mingw-w64's ld, its startup files and gcc's libraries of the win32-thread build.
# Only code that returns no class by value through gcc's C++ library runs soundly so: clang and
# gcc disagree there on i686 (a std::string from substr leaves the stack off and the program
# crashes). The executables use no std::string, so their end-to-end tests and checks run on this
# build (the tests labelled "program"); the host-style test programs, which do, are built here
# but not run.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-xp.cmake")

# Where gcc keeps its libraries and C++ headers, as gcc itself says: the folder of its libgcc.
set(tvkdma_mingw_gxx "${CMAKE_CXX_COMPILER}")
execute_process(COMMAND "${tvkdma_mingw_gxx}" -print-libgcc-file-name
                OUTPUT_VARIABLE tvkdma_mingw_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE tvkdma_mingw_status ERROR_QUIET)
if(NOT tvkdma_mingw_status EQUAL 0 OR NOT IS_ABSOLUTE "${tvkdma_mingw_libgcc}")
  message(FATAL_ERROR "${tvkdma_mingw_gxx} cannot be asked for its paths: install the Debian package g++-mingw-w64-i686-win32")
endif()
get_filename_component(tvkdma_mingw_gcc "${tvkdma_mingw_libgcc}" DIRECTORY)
set(tvkdma_headers "${tvkdma_mingw_gcc}/include/c++")
if(NOT EXISTS "${tvkdma_headers}/i686-w64-mingw32")
  message(FATAL_ERROR "gcc's C++ library for i686-w64-mingw32 (win32 threads) is not at ${tvkdma_headers}")
endif()
set(tvkdma_mingw_root "${CMAKE_FIND_ROOT_PATH}")

set(CMAKE_CXX_COMPILER clang++)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" --version RESULT_VARIABLE tvkdma_clang_status
                OUTPUT_QUIET ERROR_QUIET)
if(NOT tvkdma_clang_status EQUAL 0)
  message(FATAL_ERROR "clang++ cannot be run: install the Debian package clang")
endif()
set(CMAKE_CXX_COMPILER_TARGET i686-w64-mingw32)
# The header options go to the link as well, where they do nothing.
set(CMAKE_CXX_FLAGS_INIT
    "--sysroot=${tvkdma_mingw_root} -nostdinc++ -isystem ${tvkdma_headers} -isystem ${tvkdma_headers}/i686-w64-mingw32 -isystem ${tvkdma_headers}/backward -Wno-unused-command-line-argument")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${tvkdma_mingw_gcc}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -L${tvkdma_mingw_gcc}")
set(CMAKE_AR i686-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB i686-w64-mingw32-ranlib CACHE FILEPATH "")
