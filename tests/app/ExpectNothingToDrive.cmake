# Runs the program's autopilot on the main menu, which has nothing to drive: it must end by itself
# (the timeout of the run is the test's guard), with status 1 and a line saying why.
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${PROGRAM} --headless --scene MyMainMenu_734 --autopilot --data-dir ${DATA_DIR}
  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 50)
file(REMOVE_RECURSE ${DATA_DIR})
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected status 1, got '${status}'; stderr:\n${errors}")
endif()
if(NOT errors MATCHES "the autopilot has nothing to drive in MyMainMenu_734")
  message(FATAL_ERROR "no reason given; stderr:\n${errors}")
endif()
