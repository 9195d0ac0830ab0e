// The browser build links SDL_image in: its functions are there from the start.
#include "engine/assets/PictureLibrary.h"

#include <spdlog/spdlog.h>

namespace Engine {

std::vector<std::string> PictureLibrary::DefaultNames() {
    // Nothing has to be searched for here, and the constructor ignores the names it is given.
    return {};
}

PictureLibrary::PictureLibrary(const std::vector<std::string>&) : m_ok(true) {
// Expands the function list so that an entry X gets the address of the linked IMG_X.
#define PLINTOR_PICTURE_LINKED(name) name = &IMG_##name;
    PLINTOR_PICTURE_FUNCTIONS(PLINTOR_PICTURE_LINKED)
#undef PLINTOR_PICTURE_LINKED
    if ((Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) spdlog::warn("No PNG support: {}", SDL_GetError());
}

PictureLibrary& PictureLibrary::Shared() {
    static PictureLibrary library({});
    return library;
}

void PictureLibrary::QuitIfOpen() {
    Shared().Quit();
}

SDL_Surface* PictureLibrary::Read(SDL_RWops* rw) const {
    // The 1 makes SDL_image close rw itself, on failure too, so the caller must not use it
    // afterwards.
    return Load_RW(rw, 1);
}

int PictureLibrary::WritePng(SDL_Surface* surface, const char* file) const {
    return SavePNG(surface, file);
}

} // namespace Engine
