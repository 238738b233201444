# Runs the generator again into OUT and requires every clip to match the one
# the build made in REF, byte for byte.
execute_process(COMMAND ${GEN} --hud ${HUD} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}")
endif()
foreach(c 1 2 3 4 5)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/backgroundimg${c}.svg
                          ${REF}/backgroundimg${c}.svg RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "backgroundimg${c}.svg differs from the build's copy")
  endif()
endforeach()
foreach(c 1 2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/backgroundimg${c}.levels
                          ${REF}/backgroundimg${c}.levels RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "backgroundimg${c}.levels differs from the build's copy")
  endif()
endforeach()
