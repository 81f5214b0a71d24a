# cmake -DFILE=<path> -DLIMIT=<bytes> -P check_size.cmake: fails when the file is larger.
file(SIZE "${FILE}" size)
if(size GREATER_EQUAL LIMIT)
  message(FATAL_ERROR "${FILE} is ${size} bytes; it must stay under ${LIMIT}")
endif()
message(STATUS "${FILE}: ${size} bytes (limit ${LIMIT})")
