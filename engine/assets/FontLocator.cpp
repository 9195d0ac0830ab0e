/*
 * Picks the font file by trying candidates in turn, with the override and the remembered answer in
 * one mutex-guarded state. Find copies the override and searches with the mutex released, storing
 * nothing; Path searches with it held and keeps the result.
 */
#include "engine/assets/FontLocator.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The font that ships with the game, among its assets.
constexpr const char* kShippedFont = "fonts/wqy-microhei";

struct LocatorState {
    std::mutex mutex;
    std::string override;
    std::optional<std::string> found;
};

LocatorState& State() {
    static LocatorState state;
    return state;
}

bool Readable(const std::string& path) {
    return AssetFiles::Current().IsFile(path);
}

// Takes the override as an argument and must not lock the state's mutex itself, since Path already
// holds it and it is not recursive.
std::string Search(const std::string& override) {
    if (!override.empty()) {
        if (Readable(override)) return override;
        spdlog::warn("Font override '{}' is not a readable file; looking elsewhere", override);
    }
    // A variable set to nothing counts as unset and brings no warning.
    if (const char* env = std::getenv("PLINTOR_FONT"); env && *env) {
        if (Readable(env)) return env;
        spdlog::warn("PLINTOR_FONT '{}' is not a readable file; looking elsewhere", env);
    }
    if (auto shipped = Resources::Resolve(kShippedFont, {".ttc", ".ttf"}); !shipped.empty())
        return shipped.string();
    spdlog::error("The game's font ({}) is missing from its assets; texts will not draw", kShippedFont);
    return {};
}

} // namespace

void FontLocator::SetOverride(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.override = std::move(path);
    state.found.reset();
}

std::string FontLocator::Find() {
    std::string override;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        override = state.override;
    }
    return Search(override);
}

const std::string& FontLocator::Path() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An empty answer is remembered too: after a failed search Path keeps giving "" without
    // looking again until SetOverride resets it.
    if (!state.found) state.found = Search(state.override);
    return *state.found;
}

} // namespace Engine
