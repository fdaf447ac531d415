# SPDX-License-Identifier: GPL-3.0-or-later
# The word lists of the word-fall game and the key revision, built by
# tools/mkwords from words/sanalista.txt in the order the course teaches the
# letters (the "!K" lines of course/*.txt).
file(GLOB word_courses CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/course/course*.txt)
set(word_lists ${DATA_OUT}/WordList.Dat ${DATA_OUT}/WordIndx.Dat ${DATA_OUT}/WKeyIndx.Dat)
add_custom_command(OUTPUT ${word_lists}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
  COMMAND mkwords ${CMAKE_CURRENT_SOURCE_DIR}/words/sanalista.txt ${DATA_OUT} ${word_courses}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/words/sanalista.txt ${word_courses} mkwords)
list(APPEND data_outputs ${word_lists})
