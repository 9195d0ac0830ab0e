/*
 * Loads the font library at run time and fills one function pointer per listed name; ok() turns
 * true only when the library loaded and every function was found, otherwise error() tells why.
 */
#include "engine/ui/FontLibrary.h"

#include <spdlog/spdlog.h>

namespace Engine {

std::vector<std::string> FontLibrary::DefaultNames() {
    return SharedLibrary::SdlAddOnNames("SDL2_ttf");
}

FontLibrary::FontLibrary(const std::vector<std::string>& names) : m_library(names) {
    if (!m_library.loaded()) {
        m_error = "the font library is not there (" + m_library.error() + ")";
        spdlog::error("No texts: {}", m_error);
        return;
    }
    bool all = true;
// Resolve stands left of `&& all`, so each name is still looked up after an earlier one failed.
#define PLINTOR_FONT_RESOLVE(name) all = m_library.Resolve(name, "TTF_" #name) && all;
    PLINTOR_FONT_FUNCTIONS(PLINTOR_FONT_RESOLVE)
#undef PLINTOR_FONT_RESOLVE
    if (!all) {
        m_error = "the font library " + m_library.name() + " lacks functions the game calls";
        spdlog::error("No texts: {}", m_error);
        return;
    }
    // Fonts stay open in the font cache until the process ends.
    m_library.KeepLoaded();
    m_ok = true;
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library(DefaultNames());
    return library;
}

} // namespace Engine
