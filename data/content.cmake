# SPDX-License-Identifier: GPL-3.0-or-later
# The guided course and the typing-test texts, scrambled by tools/scramble:
# every course/courseNN.txt becomes courseN.dat (the exercise number without
# leading zeros, as the program looks the files up), every texts/NAME.txt
# becomes NAME.EXM with the name in capitals.
file(GLOB course_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/course/course*.txt)
foreach(src ${course_sources})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "^course0*" "" number ${name})
  add_custom_command(OUTPUT ${DATA_OUT}/course${number}.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND scramble lesson ${src} ${DATA_OUT}/course${number}.dat
    DEPENDS ${src} scramble)
  list(APPEND data_outputs ${DATA_OUT}/course${number}.dat)
endforeach()

file(GLOB exam_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/texts/*.txt)
# A text taken out of texts/ goes from the built data too, or the menu would
# still list it.
set(shipped_exams)
foreach(src ${exam_sources})
  get_filename_component(name ${src} NAME_WE)
  string(TOUPPER ${name} name)
  list(APPEND shipped_exams ${DATA_OUT}/${name}.EXM)
endforeach()
file(GLOB built_exams ${DATA_OUT}/*.EXM)
foreach(built ${built_exams})
  if(NOT built IN_LIST shipped_exams)
    file(REMOVE ${built})
  endif()
endforeach()
foreach(src ${exam_sources})
  get_filename_component(name ${src} NAME_WE)
  string(TOUPPER ${name} name)
  add_custom_command(OUTPUT ${DATA_OUT}/${name}.EXM
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND scramble lesson ${src} ${DATA_OUT}/${name}.EXM
    DEPENDS ${src} scramble)
  list(APPEND data_outputs ${DATA_OUT}/${name}.EXM)
endforeach()

# The help pages of F1, built into the fixed-length records of kirvo.hlp by
# tools/mkhelp.
add_custom_command(OUTPUT ${DATA_OUT}/kirvo.hlp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
  COMMAND mkhelp ${CMAKE_CURRENT_SOURCE_DIR}/help/kirvo_help.txt ${DATA_OUT}/kirvo.hlp
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/kirvo_help.txt mkhelp)
list(APPEND data_outputs ${DATA_OUT}/kirvo.hlp)
