# The CJK font the texts are drawn with ships with the game: the font installed from Debian's
# fonts-wqy-microhei is copied into the build's assets at build time, with its licence, so
# the game reads it from its own data and looks for no font of the system's at run time.
find_file(PLINTOR_CJK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
find_file(PLINTOR_CJK_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-wqy-microhei NO_DEFAULT_PATH)
if(NOT PLINTOR_CJK_FONT OR NOT PLINTOR_CJK_FONT_LICENCE)
  message(FATAL_ERROR "The CJK font is missing: install fonts-wqy-microhei (scripts/install-deps.sh)")
endif()
set(PLINTOR_FONT_OUT "${PLINTOR_SHIPPED_DIR}/fonts/wqy-microhei.ttc")
set(PLINTOR_FONT_LICENCE_OUT "${PLINTOR_SHIPPED_DIR}/fonts/wqy-microhei-copyright.txt")
add_custom_command(
  OUTPUT "${PLINTOR_FONT_OUT}" "${PLINTOR_FONT_LICENCE_OUT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PLINTOR_SHIPPED_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy "${PLINTOR_CJK_FONT}" "${PLINTOR_FONT_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy "${PLINTOR_CJK_FONT_LICENCE}" "${PLINTOR_FONT_LICENCE_OUT}"
  DEPENDS "${PLINTOR_CJK_FONT}" "${PLINTOR_CJK_FONT_LICENCE}"
  COMMENT "Copying the CJK font and its licence into ${PLINTOR_SHIPPED_DIR}/fonts"
  VERBATIM)
add_custom_target(plintor_font ALL DEPENDS "${PLINTOR_FONT_OUT}" "${PLINTOR_FONT_LICENCE_OUT}")
add_dependencies(plintor_assets plintor_font)
