// The browser build: addresses open in a new tab of the browser the game runs in (SDL's own
// way), and the network state is the browser's.
#include "engine/platform/SystemServices.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <spdlog/spdlog.h>

namespace Engine {

bool SystemServices::OpenInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        spdlog::error("the browser did not open the page: {}", SDL_GetError());
        return false;
    }
    return true;
}

NetworkReachability SystemServices::Reachability() {
    int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace Engine
