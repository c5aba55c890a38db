# scripts/run installs only what the programs need to build and run; the
# rest (Emscripten, Chromium, clang, the test tools, npm) is left to the
# scripts that use it.
execute_process(COMMAND ${BRON}/scripts/deps --list run OUTPUT_VARIABLE lijst RESULT_VARIABLE code)
set(verwacht "cmake
fonts-dejavu-core
fonts-liberation2
fonts-wine
g++
libcsv-dev
libgl-dev
libzip-dev
ninja-build
pkg-config
qt6-base-dev
zlib1g-dev
")
if(NOT code EQUAL 0 OR NOT lijst STREQUAL verwacht)
  message(FATAL_ERROR "scripts/deps --list run gave (exit ${code}):\n${lijst}\ninstead of:\n${verwacht}")
endif()

file(STRINGS ${BRON}/scripts/run aanroepen REGEX "scripts/deps")
if(NOT aanroepen STREQUAL "scripts/deps run")
  message(FATAL_ERROR "scripts/run calls: ${aanroepen}")
endif()

# The test suite gets everything the web page's test and the fuzzing need.
execute_process(COMMAND ${BRON}/scripts/deps --list test OUTPUT_VARIABLE lijst)
foreach(pakket emscripten chromium clang libgtest-dev xvfb poppler-utils librsvg2-bin qt6-base-dev)
  string(FIND "${lijst}" "${pakket}\n" plek)
  if(plek EQUAL -1)
    message(FATAL_ERROR "scripts/deps --list test lacks ${pakket}:\n${lijst}")
  endif()
endforeach()

execute_process(COMMAND ${BRON}/scripts/deps --list bogus RESULT_VARIABLE code ERROR_VARIABLE fout)
if(NOT code EQUAL 2 OR NOT fout STREQUAL "scripts/deps: unknown purpose bogus (run, test, web, bench or fuzz)\n")
  message(FATAL_ERROR "an unknown purpose gave exit ${code}: ${fout}")
endif()
