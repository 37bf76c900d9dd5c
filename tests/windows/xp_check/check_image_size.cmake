# Fails when the image is larger than its limit, and says how large it is either way. The
# figures come first and the path on a line of its own: cmake wraps a long line of a message
# at blanks, and a long build path would otherwise split the figures' words across lines.
#   cmake -DIMAGE=file.exe -DLIMIT=bytes -P check_image_size.cmake
file(SIZE "${IMAGE}" size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "${size} bytes, more than the limit of ${LIMIT}:\n${IMAGE}")
endif()
message(STATUS "${size} bytes, within the limit of ${LIMIT}:\n${IMAGE}")
