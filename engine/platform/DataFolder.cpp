#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

namespace Engine {

namespace {

constexpr const char* kGame = "plintor";

std::function<std::filesystem::path()>& Provider() {
    static std::function<std::filesystem::path()> provider;
    return provider;
}

} // namespace

std::filesystem::path DataFolder::Default() {
    if (auto& provider = Provider()) return provider();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kGame;
    // SDL would take an empty or relative $XDG_DATA_HOME as it is; such a value has always been
    // ignored, so SDL is asked only when there is none.
    if (!xdg) {
        if (char* pref = SDL_GetPrefPath("", kGame)) {
            std::string path(pref);
            SDL_free(pref);
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            if (std::filesystem::path(path).is_absolute()) return path;
        }
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / kGame;
}

void DataFolder::SetProvider(std::function<std::filesystem::path()> provider) {
    Provider() = std::move(provider);
}

} // namespace Engine
