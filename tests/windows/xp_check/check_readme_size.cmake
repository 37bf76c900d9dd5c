# Fails when README.md's figure for an image is more than 2 KB off its size: the figure is the
# number that the regular expression PATTERN captures, in KB of 1,024 bytes.
#   cmake -DREADME=README.md -DPATTERN=regex -DIMAGE=file.exe -P check_readme_size.cmake
file(READ "${README}" readme)
string(REGEX REPLACE "[ \n]+" " " readme "${readme}")
if(NOT readme MATCHES "${PATTERN}")
  message(FATAL_ERROR "README.md has no figure matching '${PATTERN}'")
endif()
set(figure ${CMAKE_MATCH_1})
file(SIZE "${IMAGE}" size)
math(EXPR kb "(${size} + 512) / 1024")
math(EXPR off "${kb} - ${figure}")
if(off GREATER 2 OR off LESS -2)
  message(FATAL_ERROR "README.md says about ${figure} KB, the image has ${size} bytes (${kb} KB):\n${IMAGE}")
endif()
message(STATUS "README.md says about ${figure} KB, the image has ${size} bytes (${kb} KB):\n${IMAGE}")
