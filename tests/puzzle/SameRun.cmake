# Runs one seed twice and compares the printed boards.
execute_process(COMMAND ${PLAY} --seed 99 --turns 60 --every 1 OUTPUT_VARIABLE first RESULT_VARIABLE r1)
execute_process(COMMAND ${PLAY} --seed 99 --turns 60 --every 1 OUTPUT_VARIABLE second RESULT_VARIABLE r2)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0)
  message(FATAL_ERROR "puzzle_play failed: ${r1} ${r2}\n${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of one seed differ")
endif()
