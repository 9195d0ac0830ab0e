/*
 * Runs the callback inside a catch-all, so that Poll can go on to lower its count of outstanding
 * requests; an empty callback is skipped.
 */
#include "engine/net/WebCallback.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace Engine {

void RunWebCallback(const WebClient::Callback& done, const WebResult& result) {
    if (!done) return;
    try {
        done(result);
    } catch (const std::exception& e) {
        spdlog::error("web GET callback threw: {}", e.what());
    } catch (...) {
        spdlog::error("web GET callback threw");
    }
}

} // namespace Engine
