# Media players: the three players of the program with their speed and
# volume (lumo_playback, QtCore only) and the libVLC player behind them
# (lumo_vlc, left out of the logic-only build).
add_library(lumo_playback STATIC
  ${CMAKE_CURRENT_LIST_DIR}/media_players.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback_speed.cpp
)
target_include_directories(lumo_playback PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(lumo_playback PUBLIC lumo_shell Qt6::Core)

if(NOT LUMO_LOGIC_ONLY)
  pkg_check_modules(LIBVLC REQUIRED IMPORTED_TARGET libvlc)
  add_library(lumo_vlc STATIC ${CMAKE_CURRENT_LIST_DIR}/vlc_player.cpp)
  target_link_libraries(lumo_vlc PUBLIC lumo_playback PkgConfig::LIBVLC)
endif()
