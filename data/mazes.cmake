# The mazes of Mr Ravera: every mazes/klevelN.txt (UTF-8, "█" a corridor
# with a bubble, "X" one without, a blank a wall) becomes klevelN.dat in
# code page 437 with CR LF, as the game reads it.
file(GLOB maze_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/mazes/klevel*.txt)
foreach(src ${maze_sources})
  get_filename_component(name ${src} NAME_WE)
  add_custom_command(OUTPUT ${DATA_OUT}/${name}.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND totext ${src} ${DATA_OUT}/${name}.dat
    DEPENDS ${src} totext)
  list(APPEND data_outputs ${DATA_OUT}/${name}.dat)
endforeach()
