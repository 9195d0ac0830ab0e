// The browser build links SDL_ttf in: its functions are there from the start.
#include "engine/ui/FontLibrary.h"

namespace Engine {

std::vector<std::string> FontLibrary::DefaultNames() {
    return {};
}

FontLibrary::FontLibrary(const std::vector<std::string>&) : m_ok(true) {
#define PLINTOR_FONT_LINKED(name) name = &TTF_##name;
    PLINTOR_FONT_FUNCTIONS(PLINTOR_FONT_LINKED)
#undef PLINTOR_FONT_LINKED
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library({});
    return library;
}

} // namespace Engine
