#pragma once
#include "engine/platform/SharedLibrary.h"

#include <SDL_image.h>
#include <string>
#include <vector>

// Every SDL_image function the game calls, as `IMG_NAME`.
#define PLINTOR_PICTURE_FUNCTIONS(X) X(Init) X(Quit) X(Load_RW) X(SavePNG)

namespace Engine {

// The SDL_image functions the game reads and writes pictures with. The desktop build does not
// link the library: its tree (PNG, JPEG, TIFF, WebP and what they pull in) would cost every start
// its loading before `main`. The first caller opens it, on whatever thread that is (the atlases'
// decoding threads, at the start), and the process keeps it to the end. A system without it
// reads and writes no pictures, logged. The browser build links it in, and its PictureLibrary
// takes the functions from there.
class PictureLibrary {
public:
    static std::vector<std::string> DefaultNames();

    // Opens the first of the names that loads, looks up every function and starts PNG support.
    explicit PictureLibrary(const std::vector<std::string>& names);
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // The process's own, opened by its first caller; a caller beside it waits for it.
    static PictureLibrary& Shared();
    // Ends PNG support if Shared() was ever opened (opens nothing).
    static void QuitIfOpen();

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

    // IMG_Load_RW, taking `rw` (closed here when the library is missing); null with SDL's error set.
    SDL_Surface* Read(SDL_RWops* rw) const;
    // IMG_SavePNG; -1 with SDL's error set when the library is missing.
    int WritePng(SDL_Surface* surface, const char* file) const;

#define PLINTOR_PICTURE_POINTER(name) decltype(&IMG_##name) name = nullptr;
    PLINTOR_PICTURE_FUNCTIONS(PLINTOR_PICTURE_POINTER)
#undef PLINTOR_PICTURE_POINTER

private:
    SharedLibrary m_library;
    bool m_ok = false;
    std::string m_error;
};

} // namespace Engine
