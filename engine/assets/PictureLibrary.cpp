/*
 * Opens SDL_image at run time and keeps its looked-up functions in pointers that the reading and
 * writing methods call. The constructor either gets all of them and sets m_ok, or leaves a reason
 * in m_error that later calls pass on as SDL's error. The shared instance leaves its address in an
 * atomic pointer, so that shutdown can tell whether it was opened without opening it.
 */
#include "engine/assets/PictureLibrary.h"

#include <atomic>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

std::atomic<PictureLibrary*> g_opened{nullptr};

} // namespace

std::vector<std::string> PictureLibrary::DefaultNames() {
    return SharedLibrary::SdlAddOnNames("SDL2_image");
}

PictureLibrary::PictureLibrary(const std::vector<std::string>& names) : m_library(names) {
    if (!m_library.loaded()) {
        m_error = "the picture library is not there (" + m_library.error() + ")";
        spdlog::error("No pictures: {}", m_error);
        return;
    }
    bool all = true;
// The lookup stands before "&& all", so every function is still looked up after one has failed.
#define PLINTOR_PICTURE_RESOLVE(name) all = m_library.Resolve(name, "IMG_" #name) && all;
    PLINTOR_PICTURE_FUNCTIONS(PLINTOR_PICTURE_RESOLVE)
#undef PLINTOR_PICTURE_RESOLVE
    if (!all) {
        m_error = "the picture library " + m_library.name() + " lacks functions the game calls";
        spdlog::error("No pictures: {}", m_error);
        return;
    }
    // Its format libraries keep state of their own once started: it stays until the process ends.
    m_library.KeepLoaded();
    m_ok = true;
    // Init returns a mask of the formats it started; without PNG the library still counts as ok.
    if ((Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) spdlog::warn("No PNG support: {}", SDL_GetError());
}

PictureLibrary& PictureLibrary::Shared() {
    static PictureLibrary library(DefaultNames());
    g_opened.store(&library, std::memory_order_release);
    return library;
}

void PictureLibrary::QuitIfOpen() {
    if (PictureLibrary* library = g_opened.load(std::memory_order_acquire); library && library->ok())
        library->Quit();
}

SDL_Surface* PictureLibrary::Read(SDL_RWops* rw) const {
    if (!m_ok) {
        // Load_RW below closes the stream because of its 1, so this path closes it too: the caller
        // gives it up either way.
        if (rw) SDL_RWclose(rw);
        SDL_SetError("%s", m_error.c_str());
        return nullptr;
    }
    return Load_RW(rw, 1);
}

int PictureLibrary::WritePng(SDL_Surface* surface, const char* file) const {
    if (!m_ok) return SDL_SetError("%s", m_error.c_str());
    return SavePNG(surface, file);
}

} // namespace Engine
