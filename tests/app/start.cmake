# Starts the viewer, with the file BESTAND when given, and lets it run for
# three seconds. A program that ends by itself in that time (a crash, a
# failed start) fails the test.
execute_process(
  COMMAND ${PROGRAMMA} ${BESTAND}
  WORKING_DIRECTORY ${MAP}
  TIMEOUT 3
  RESULT_VARIABLE afloop
  OUTPUT_VARIABLE uitvoer
  ERROR_VARIABLE fouten)
if(NOT afloop MATCHES "timeout")
  message(FATAL_ERROR "tijdweg ended by itself (${afloop}):\n${uitvoer}${fouten}")
endif()
