/*
 * Renders a line of text to an alpha mask through SDL_ttf. The text is drawn in white, converted
 * to a known pixel layout, and reduced to its alpha bytes. The output mask is written only after
 * those steps succeed, so a false result leaves it as it was.
 */
#include "Text.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace AssetGen {

std::string FontFile() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("PLINTOR_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// The font renderer is started once by main. Its FreeType library is shared, so calls
// from the atlas threads take turns.
bool RenderText(const std::string& text, int pointSize, int outline, TextMask& out) {
    static std::mutex turn;
    // Taken before the font is opened, so on every return the font is closed first and the lock
    // released last.
    std::lock_guard lock(turn);
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(FontFile().c_str(), pointSize),
                                                        TTF_CloseFont);
    if (!font) {
        spdlog::error("assetgen: cannot open the font {}: {}", FontFile(), TTF_GetError());
        return false;
    }
    TTF_SetFontOutline(font.get(), outline);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        spdlog::error("assetgen: cannot render '{}': {}", text, TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are pitch bytes apart, which may be more than width * 4; byte 3 of each RGBA pixel is
    // its alpha.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * out.width + x] = pixels[y * rgba->pitch + x * 4 + 3];
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace AssetGen
