# The vocabularies of the word-fall game: every vocabularies/NAME.txt becomes
# NAME.vcb, in code page 437 with CR LF (the game reads UTF-8 ones too).
file(GLOB vocabulary_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/vocabularies/*.txt)
foreach(src ${vocabulary_sources})
  get_filename_component(name ${src} NAME_WE)
  add_custom_command(OUTPUT ${DATA_OUT}/${name}.vcb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}
    COMMAND totext ${src} ${DATA_OUT}/${name}.vcb
    DEPENDS ${src} totext)
  list(APPEND data_outputs ${DATA_OUT}/${name}.vcb)
endforeach()
