# battle_play --stage 2 on a fresh state: exit 1 naming the lock, no battle.
execute_process(COMMAND ${PLAY} --stage 2 --seed 7 OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
                TIMEOUT 15)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "battle_play exited ${rc}, not 1\n${err}")
endif()
if(NOT err MATCHES "the server refused stage 2: FAIL_CHECK_STAGE_UNLOCK_CONDITION \\(631\\); box: none")
  message(FATAL_ERROR "no refusal named:\n${err}")
endif()
if(out MATCHES "StartStageAnsPacket\\{[^}]*ErrorCode: SUCCESS")
  message(FATAL_ERROR "the stage started:\n${out}")
endif()
