# SPDX-License-Identifier: GPL-3.0-or-later
# Screen images: every screens/NAME.txt drawing with its NAME.colours map
# becomes NAME.bsv in the data directory (see tools/mkscreen.cpp).
file(GLOB screen_drawings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.txt)
foreach(drawing ${screen_drawings})
  get_filename_component(name ${drawing} NAME_WE)
  set(colours ${CMAKE_CURRENT_SOURCE_DIR}/screens/${name}.colours)
  add_custom_command(OUTPUT ${DATA_OUT}/${name}.bsv
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND mkscreen ${drawing} ${colours} ${DATA_OUT}/${name}.bsv
    DEPENDS ${drawing} ${colours} mkscreen)
  list(APPEND data_outputs ${DATA_OUT}/${name}.bsv)
endforeach()
