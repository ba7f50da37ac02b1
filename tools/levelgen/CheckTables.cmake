# Runs the generator into OUT and compares its tables with the shipped ones in JSONS.
execute_process(
  COMMAND ${GENERATOR} ${JSONS}/words.json ${OUT}/levels.json ${OUT}/daily-challenges.json
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lexigrove_levelgen failed (${result})")
endif()
foreach(table levels.json daily-challenges.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${table} ${JSONS}/${table}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "assets/jsons/${table} is out of date: rebuild the target lexigrove_levels")
  endif()
endforeach()
