#pragma once
#include "engine/platform/SharedLibrary.h"

#include <SDL_ttf.h>
#include <string>
#include <vector>

// Every SDL_ttf function the game calls, as `TTF_NAME`.
// clang-format off
#define PLINTOR_FONT_FUNCTIONS(X) \
    X(Init) X(WasInit) X(OpenFont) X(CloseFont) X(SetFontStyle) X(SizeUTF8) \
    X(RenderUTF8_Blended) X(FontAscent) X(FontLineSkip) X(FontHeight)
// clang-format on

namespace Engine {

// The SDL_ttf functions texts are measured and drawn with. The desktop build does not link the
// library: its tree (FreeType, HarfBuzz, GLib, Graphite, ...) would cost every start its loading
// before `main`. The first caller opens it; a start opens it on a thread of its own while SDL
// starts, so the first frame's texts find it open. The process keeps it to the end.
// A system without it draws no texts, logged. The browser build links it in, and its
// FontLibrary takes the functions from there.
class FontLibrary {
public:
    static std::vector<std::string> DefaultNames();

    // Opens the first of the names that loads and looks up every function.
    explicit FontLibrary(const std::vector<std::string>& names);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process's own, opened by its first caller; a caller beside it waits for it.
    static FontLibrary& Shared();

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

#define PLINTOR_FONT_POINTER(name) decltype(&TTF_##name) name = nullptr;
    PLINTOR_FONT_FUNCTIONS(PLINTOR_FONT_POINTER)
#undef PLINTOR_FONT_POINTER

private:
    SharedLibrary m_library;
    bool m_ok = false;
    std::string m_error;
};

} // namespace Engine
