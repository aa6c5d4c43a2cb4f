# The recogniser's suite: the files written for it, reading its results and
# scoring, the runner with a stand-in recogniser; and, under a private
# PulseAudio server, the real recogniser hearing synthesized speech.
add_executable(test_recognition
  ${PROJECT_SOURCE_DIR}/tests/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asr_runner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_words_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recogniser_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recognition_result_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recognition_turn_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_words_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/recogniser_end_to_end_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/e2e/learner_microphone.cpp
)
target_include_directories(test_recognition PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/e2e)
target_link_libraries(test_recognition PRIVATE lumo_recognition GTest::gtest)
target_compile_definitions(test_recognition PRIVATE LUMO_APPDATA_TOOL="$<TARGET_FILE:lumo-appdata>")
add_dependencies(test_recognition lumo-appdata)

add_test(NAME recognition COMMAND test_recognition --gtest_filter=-RecogniserEndToEnd.*)

add_test(NAME e2e_recognition
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/with_pulse.sh $<TARGET_FILE:test_recognition>
                 --gtest_filter=RecogniserEndToEnd.*)
set_tests_properties(e2e_recognition PROPERTIES LABELS e2e TIMEOUT 300)

# lumo-tool score on recordings, in a program folder of its own.
add_test(NAME e2e_score_tool
         COMMAND ${CMAKE_COMMAND} -E env LUMO_TOOL=$<TARGET_FILE:lumo-tool> LUMO_APPDATA=$<TARGET_FILE:lumo-appdata>
                 bash ${CMAKE_CURRENT_LIST_DIR}/score_tool_test.sh)
set_tests_properties(e2e_score_tool PROPERTIES LABELS e2e TIMEOUT 300)
