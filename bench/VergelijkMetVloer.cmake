# Generates one workload, renders it with tijdweg-render, assembles the floor
# program's picture from the generator's pixel list, and requires exit code 0
# from all three and identical BMP files.
file(MAKE_DIRECTORY ${MAP})
set(tekst ${MAP}/${WERKLAST}.txt)
set(punten ${MAP}/${WERKLAST}.punten)

function(voerUit)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE uit ERROR_VARIABLE fout)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexit ${code}\n${uit}${fout}")
  endif()
  message(STATUS "${uit}")
endfunction()

voerUit(${GENERATOR} ${WERKLAST} ${tekst} ${punten})
voerUit(${RENDER} ${tekst} ${MAP}/${WERKLAST}-render.bmp)
voerUit(${VLOER} ${tekst} ${punten} ${MAP}/${WERKLAST}-vloer.bmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MAP}/${WERKLAST}-render.bmp ${MAP}/${WERKLAST}-vloer.bmp
  RESULT_VARIABLE verschil)
if(NOT verschil EQUAL 0)
  message(FATAL_ERROR "tijdweg-render and the floor program drew different pictures of ${WERKLAST}")
endif()
