# Plays one seeded headless game with two builds of the game (the native binary and the
# browser build's Node build) and fails when they tell different games: what the
# script prints along the way and the record it leaves must match line for line.
#   NATIVE, NODE_BIN, LAUNCHER (node), SCRIPT, WORK, ARGS (space-separated)
cmake_minimum_required(VERSION 3.25)
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/native" "${WORK}/browser")
execute_process(COMMAND "${NATIVE}" --headless --store "${WORK}/native/progress.db" --script "${SCRIPT}" ${ARGS}
  WORKING_DIRECTORY "${WORK}/native" OUTPUT_VARIABLE native RESULT_VARIABLE native_rc TIMEOUT 600)
execute_process(COMMAND ${LAUNCHER} "${NODE_BIN}" --headless --store "${WORK}/browser/progress.db" --script "${SCRIPT}" ${ARGS}
  WORKING_DIRECTORY "${WORK}/browser" OUTPUT_VARIABLE browser RESULT_VARIABLE browser_rc TIMEOUT 600)
if(NOT native_rc EQUAL 0 OR NOT browser_rc EQUAL 0)
  message(FATAL_ERROR "exit codes: native ${native_rc}, browser ${browser_rc}\n--- native\n${native}\n--- browser\n${browser}")
endif()
if(NOT native MATCHES "BEST_SCORE")
  message(FATAL_ERROR "the script printed no record\n${native}")
endif()
if(NOT native STREQUAL browser)
  file(WRITE "${WORK}/native.txt" "${native}")
  file(WRITE "${WORK}/browser.txt" "${browser}")
  message(FATAL_ERROR "the two builds played different games (see ${WORK}/native.txt and browser.txt)\n--- native\n${native}\n--- browser\n${browser}")
endif()
string(SHA256 digest "${native}")
message(STATUS "same game, digest ${digest}")
