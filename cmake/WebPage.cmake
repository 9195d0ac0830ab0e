# The browser build's page: plintor.js and plintor.wasm, the data package plintor.data (the
# committed assets, the generated atlases and sounds, the font, all in the page's folder /assets,
# which the game finds beside its binary) and the page's own files from web/, all in
# PLINTOR_WEB_SITE. scripts/web.sh passes PLINTOR_WEB_GENERATED: the folder the native asset
# generator filled, its sounds already turned into Ogg Vorbis, and PLINTOR_WEB_SHIPPED: the font
# cut down to the characters the game draws (scripts/web-font.py) with its licence, in place of the
# whole font the desktop build ships.
set(PLINTOR_WEB_GENERATED "" CACHE PATH "The generated assets for the page")
set(PLINTOR_WEB_SHIPPED "" CACHE PATH "The font and its licence for the page (default: the desktop build's)")
set(PLINTOR_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is laid out")

set_target_properties(plintor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PLINTOR_WEB_SITE}"
  SOURCES "${CMAKE_SOURCE_DIR}/app/web/main.cpp")
if(PLINTOR_WEB_SHIPPED)
  set(plintor_web_shipped "${PLINTOR_WEB_SHIPPED}")
else()
  set(plintor_web_shipped "${PLINTOR_SHIPPED_DIR}")
endif()
target_link_options(plintor PRIVATE
  # Our own SDL2 from the sysroot; emscripten's SDL emulation and its ports stay out.
  "SHELL:-s USE_SDL=0"
  --profiling-funcs
  # What SDL's browser code calls into, as emscripten's own SDL2 build asks for (web/library.js).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['plintor_sdl_support']"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s FETCH=1"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['cwrap','FS','addRunDependency','removeRunDependency']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_plintor_query']"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PLINTOR_WEB_GENERATED}@/assets"
  "SHELL:--preload-file ${plintor_web_shipped}@/assets")
set_property(TARGET plintor APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/library.js")
if(PLINTOR_WEB_SHIPPED)
  # The data package is made when the game is linked: a new font packs it again.
  set_property(TARGET plintor APPEND PROPERTY LINK_DEPENDS "${PLINTOR_WEB_SHIPPED}/fonts/wqy-microhei.ttf")
else()
  add_dependencies(plintor plintor_font)
endif()

file(GLOB plintor_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.html" "${CMAKE_SOURCE_DIR}/web/*.css"
  "${CMAKE_SOURCE_DIR}/web/*.webmanifest" "${CMAKE_SOURCE_DIR}/web/*.svg" "${CMAKE_SOURCE_DIR}/web/sw.js"
  "${CMAKE_SOURCE_DIR}/web/page.js")
add_custom_target(plintor_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${plintor_page_files} "${PLINTOR_WEB_SITE}"
  DEPENDS plintor ${plintor_page_files}
  COMMENT "Laying out the page in ${PLINTOR_WEB_SITE}")
