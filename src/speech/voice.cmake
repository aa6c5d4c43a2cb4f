# Voices and recording.
#   lumo_voice_logic  the rules (voice names and settings, the speech engine
#                     over a voice interface, sentence clips, WAV writing,
#                     the recording and voice commands): QtCore only
#   lumo_voice        the real parts: espeak-ng and Flite synthesis played
#                     through Qt Multimedia, microphone capture, libVLC players
#   lumo_voice_ui     the voice pane's dialog and the part the program creates
# The logic-only build (sanitizers) has only the first.
add_library(lumo_voice_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/voice_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sr_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sentence_speaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_recording.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcm_resample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_table.cpp
)
target_include_directories(lumo_voice_logic PUBLIC ${PROJECT_SOURCE_DIR}/src)
# lumo_recognition: the clip key is the number-reading context (NormaliseContext).
target_link_libraries(lumo_voice_logic PUBLIC lumo_shell lumo_playback lumo_recognition Qt6::Core)

if(NOT LUMO_LOGIC_ONLY)
  pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
  find_library(FLITE_LIB flite REQUIRED)
  set(LUMO_FLITE_LIBS)
  foreach(part cmu_us_slt cmu_us_rms cmu_us_awb cmu_us_kal16 usenglish cmulex)
    find_library(FLITE_${part}_LIB flite_${part} REQUIRED)
    list(APPEND LUMO_FLITE_LIBS ${FLITE_${part}_LIB})
  endforeach()

  add_library(lumo_voice STATIC
    ${CMAKE_CURRENT_LIST_DIR}/espeak_synthesizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flite_synthesizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pcm_audio_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/synth_voice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wave_recorder.cpp
  )
  target_link_libraries(lumo_voice PUBLIC lumo_voice_logic lumo_vlc Qt6::Core Qt6::Multimedia
                        PkgConfig::ESPEAK_NG ${LUMO_FLITE_LIBS} ${FLITE_LIB} m)

  add_library(lumo_voice_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/hanzi_voice_dlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ribbon_bar_combos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/voice_feature.cpp
  )
  target_link_libraries(lumo_voice_ui PUBLIC lumo_voice lumo_shell_ui Qt6::Widgets)

  set_property(GLOBAL APPEND PROPERTY LUMO_TOOL_SOURCES ${PROJECT_SOURCE_DIR}/src/cli/tool_voice.cpp)
  set_property(GLOBAL APPEND PROPERTY LUMO_TOOL_LIBS lumo_voice)
endif()

# Time to the first sound of the voices (run by scripts/bench.sh).
if(NOT LUMO_LOGIC_ONLY)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_voice ${PROJECT_SOURCE_DIR}/bench/bench_voice.cpp
                   ${PROJECT_SOURCE_DIR}/tests/sound/monitor_capture.cpp)
    target_link_libraries(bench_voice PRIVATE lumo_voice benchmark::benchmark)
    target_compile_definitions(bench_voice PRIVATE LUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endif()
