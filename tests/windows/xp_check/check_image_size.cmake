# Fails when the image is larger than its limit, and says how large it is either way.
#   cmake -DIMAGE=file.exe -DLIMIT=bytes -P check_image_size.cmake
file(SIZE "${IMAGE}" size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "${IMAGE}: ${size} bytes, more than the limit of ${LIMIT}")
endif()
message(STATUS "${IMAGE}: ${size} bytes, within the limit of ${LIMIT}")
