# The recogniser: its process, the grammar, model and dictionary written for
# it, reading its results and the pronunciation score. QtCore only.
add_library(lumo_recognition STATIC
  ${CMAKE_CURRENT_LIST_DIR}/asr_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asr_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phoneme_grammar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pronunciation_dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recogniser_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recognition_markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recognition_score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recognition_turn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_words.cpp
)
target_include_directories(lumo_recognition PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(lumo_recognition PUBLIC lumo_shell Qt6::Core)

# lumo-tool score
set_property(GLOBAL APPEND PROPERTY LUMO_TOOL_SOURCES ${PROJECT_SOURCE_DIR}/src/cli/tool_score.cpp)
set_property(GLOBAL APPEND PROPERTY LUMO_TOOL_LIBS lumo_recognition)

# Speed of the model builders and the result readers (scripts/bench.sh).
if(NOT LUMO_LOGIC_ONLY)
  find_package(benchmark REQUIRED)
  add_executable(bench_recognition ${PROJECT_SOURCE_DIR}/bench/bench_recognition.cpp)
  target_link_libraries(bench_recognition PRIVATE lumo_recognition benchmark::benchmark)
endif()
