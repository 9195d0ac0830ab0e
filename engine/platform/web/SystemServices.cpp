// The browser build: addresses open in a new tab of the browser the game runs in, and the network
// state is the browser's own.
#include "engine/platform/SystemServices.h"

#include <emscripten/emscripten.h>

namespace Engine {

// The page opens it in a new tab; with noopener the browser hands back no window to check, and a
// blocked pop-up is the browser's to report.
bool SystemServices::OpenInBrowser(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}

NetworkReachability SystemServices::Reachability() {
    int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace Engine
