# tijdweg --help and --version print and exit, with no window and no
# display; an unknown option is a usage error.
execute_process(COMMAND ${PROGRAMMA} --help RESULT_VARIABLE code OUTPUT_VARIABLE uit ERROR_VARIABLE fout)
set(hulp "Usage: tijdweg [--help] [--version] [FILE]

Shows the time-distance diagram of the timetable FILE in a window, or
starts with the \"Open\" button to pick one when no FILE is given.

  --help     print this and exit
  --version  print the version and exit
")
if(NOT code EQUAL 0 OR NOT uit STREQUAL hulp OR NOT fout STREQUAL "")
  message(FATAL_ERROR "--help gave exit ${code}:\n${uit}${fout}")
endif()

execute_process(COMMAND ${PROGRAMMA} --version RESULT_VARIABLE code OUTPUT_VARIABLE uit ERROR_VARIABLE fout)
if(NOT code EQUAL 0 OR NOT uit STREQUAL "tijdweg ${VERSIE}\n" OR NOT fout STREQUAL "")
  message(FATAL_ERROR "--version gave exit ${code}:\n${uit}${fout}")
endif()

execute_process(COMMAND ${PROGRAMMA} -platform offscreen --bogus RESULT_VARIABLE code OUTPUT_VARIABLE uit
                ERROR_VARIABLE fout TIMEOUT 10)
string(REGEX REPLACE "^QStandardPaths: [^\n]*\n" "" fout "${fout}")
if(NOT code EQUAL 2 OR NOT uit STREQUAL "" OR NOT fout STREQUAL "tijdweg: unknown option --bogus\n\n${hulp}")
  message(FATAL_ERROR "--bogus gave exit ${code}:\n${uit}${fout}")
endif()
