# The libraries of the browser build (scripts/web.sh), under the names the native build finds them
# by. The SDL libraries and FreeType were built from Debian's source packages into
# PLINTOR_WEB_SYSROOT; JSON, the command line, the log and fmt are header-only there. Web requests go
# through the browser's fetch and nothing runs on threads, so libcurl and the thread library have
# no counterpart: their names stand for nothing here.
set(PLINTOR_WEB_SYSROOT "" CACHE PATH "Where scripts/web.sh installed the libraries built for the browser")
if(NOT EXISTS "${PLINTOR_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs the libraries scripts/web.sh builds (PLINTOR_WEB_SYSROOT)")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${PLINTOR_WEB_SYSROOT}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${PLINTOR_WEB_SYSROOT}/lib/libSDL2_ttf.a" "${PLINTOR_WEB_SYSROOT}/lib/libSDL2_image.a"
  "${PLINTOR_WEB_SYSROOT}/lib/libSDL2_mixer.a" "${PLINTOR_WEB_SYSROOT}/lib/libfreetype.a"
  "${PLINTOR_WEB_SYSROOT}/lib/libSDL2.a")

add_library(plintor_web_headers INTERFACE IMPORTED)
target_include_directories(plintor_web_headers INTERFACE "${PLINTOR_WEB_SYSROOT}/include")
# Standard headers that Debian's emscripten lacks under their C++20 names.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
foreach(name nlohmann_json::nlohmann_json CLI11::CLI11 CURL::libcurl Threads::Threads)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE plintor_web_headers)
endforeach()
add_library(fmt::fmt INTERFACE IMPORTED)
target_link_libraries(fmt::fmt INTERFACE plintor_web_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

# C++ exceptions are used (JSON parsing, the command line); the browser build catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
