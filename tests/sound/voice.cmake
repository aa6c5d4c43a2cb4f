# Tests of the voices, players and recording.
#   voice_logic  the rules with stand-ins for the voice, player and recorder
#   voice        the real voices and libVLC without a sound server
#   e2e_voice    everything real against a private PulseAudio server
add_executable(test_voice_logic
  main.cpp
  sound/voice_names_test.cpp
  sound/sr_engine_test.cpp
  sound/sentence_speaker_test.cpp
  sound/wave_writer_test.cpp
  sound/voice_commands_test.cpp
)
target_link_libraries(test_voice_logic PRIVATE lumo_voice_logic GTest::gtest)
add_test(NAME voice_logic COMMAND test_voice_logic)

if(NOT LUMO_LOGIC_ONLY)
  add_executable(test_voice main.cpp sound/synthesis_test.cpp)
  target_link_libraries(test_voice PRIVATE lumo_voice GTest::gtest)
  add_test(NAME voice COMMAND test_voice)

  add_executable(test_voice_e2e main.cpp sound/monitor_capture.cpp sound/voice_e2e_test.cpp)
  target_link_libraries(test_voice_e2e PRIVATE lumo_voice_ui GTest::gtest)
  target_compile_definitions(test_voice_e2e PRIVATE LUMO_TEST_WIDGETS LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME e2e_voice COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/with_pulse.sh $<TARGET_FILE:test_voice_e2e>)
  set_tests_properties(e2e_voice PROPERTIES LABELS e2e ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 240)
endif()

if(NOT LUMO_LOGIC_ONLY)
  add_test(NAME voice_tool COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sound/voice_tool_test.sh $<TARGET_FILE:lumo-tool>)
  add_test(NAME e2e_voice_tool COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/with_pulse.sh
           bash ${CMAKE_CURRENT_SOURCE_DIR}/sound/voice_tool_test.sh $<TARGET_FILE:lumo-tool> --speak)
  set_tests_properties(e2e_voice_tool PROPERTIES LABELS e2e TIMEOUT 120)
endif()
