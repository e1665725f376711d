# Starts a level headless up to its first physics step with the dynamic loader reporting every library
# it maps, linked or opened later: a run without a window, a sound device or a network request must
# not load the window, sound or web libraries (each costs milliseconds of start-up).
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
          ${PROGRAM} --headless --scene MyStuntMobile --level 0 --car 0 --mode 2 --seconds 0.034
          --data-dir ${DATA_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE loaded OUTPUT_QUIET TIMEOUT 50)
file(REMOVE_RECURSE ${DATA_DIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed with '${status}':\n${loaded}")
endif()
if(NOT loaded MATCHES "file=libsqlite3")
  message(FATAL_ERROR "the loader reported nothing; is LD_DEBUG honoured here?")
endif()
foreach(library libcurl libSDL2 libopenal libGL)
  if(loaded MATCHES "file=${library}")
    message(FATAL_ERROR "a headless start loaded ${library}")
  endif()
endforeach()
