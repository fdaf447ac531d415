# SPDX-License-Identifier: GPL-3.0-or-later
# Scrambled lessons: every lessons/NAME.txt becomes NAME.dat in the data
# directory, and exams.txt becomes the text catalogue exams.ORV (see
# tools/scramble.cpp).
file(GLOB lesson_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lessons/*.txt)
foreach(src ${lesson_sources})
  get_filename_component(name ${src} NAME_WE)
  add_custom_command(OUTPUT ${DATA_OUT}/${name}.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND scramble lesson ${src} ${DATA_OUT}/${name}.dat
    DEPENDS ${src} scramble)
  list(APPEND data_outputs ${DATA_OUT}/${name}.dat)
endforeach()

add_custom_command(OUTPUT ${DATA_OUT}/exams.ORV
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
  COMMAND scramble catalogue ${CMAKE_CURRENT_SOURCE_DIR}/exams.txt ${DATA_OUT}/exams.ORV
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/exams.txt scramble)
list(APPEND data_outputs ${DATA_OUT}/exams.ORV)
