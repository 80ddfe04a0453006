# Runs the real binary headless on a fresh record:
#   SETUP   prefs lines "KEY TYPE VALUE" (';'-separated) written before the run
#   ARGS    extra command-line words (';'-separated)
#   SCRIPT  the script file
#   EXIT    the exit code the run must end with (default 0)
#   EXPECT  regular expressions (';'-separated) that the run's output followed by
#           `prefs list` must all match
#   REJECT  regular expressions that must not match
#   LAUNCHER  what runs BIN (node for the browser build's Node build), empty natively
#   PNG     a screenshot path the script writes; it must be a 1080 x 1920 PNG
cmake_minimum_required(VERSION 3.25)
set(store "${WORK}/progress.db")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(line IN LISTS SETUP)
  separate_arguments(words UNIX_COMMAND "${line}")
  execute_process(COMMAND ${LAUNCHER} "${BIN}" --store "${store}" prefs set ${words} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "setup failed: prefs set ${line}")
  endif()
endforeach()
execute_process(COMMAND ${LAUNCHER} "${BIN}" --headless --store "${store}" --script "${SCRIPT}" ${ARGS}
  WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 600)
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
execute_process(COMMAND ${LAUNCHER} "${BIN}" --store "${store}" prefs list OUTPUT_VARIABLE record)
set(all "${out}\n${record}")
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT}\n--- stdout\n${out}\n--- stderr (last part)\n${err}")
endif()
foreach(re IN LISTS EXPECT)
  if(NOT all MATCHES "${re}")
    message(FATAL_ERROR "missing: ${re}\n--- output and record\n${all}")
  endif()
endforeach()
foreach(re IN LISTS REJECT)
  if(all MATCHES "${re}")
    message(FATAL_ERROR "unexpected: ${re}\n--- output and record\n${all}")
  endif()
endforeach()
if(DEFINED PNG)
  file(READ "${WORK}/${PNG}" head LIMIT 24 HEX)
  # PNG signature, then the IHDR chunk: width and height as 4-byte big-endian numbers.
  if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
    message(FATAL_ERROR "${PNG} is not a PNG")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL "00000438" OR NOT CMAKE_MATCH_2 STREQUAL "00000780")
    message(FATAL_ERROR "${PNG} is ${CMAKE_MATCH_1} x ${CMAKE_MATCH_2} (hex), not 1080 x 1920")
  endif()
endif()
message(STATUS "ok")
