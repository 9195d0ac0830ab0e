#include "engine/assets/FontLocator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return static_cast<bool>(std::ifstream(path, std::ios::binary));
}

// Asks fontconfig. The command is a constant: nothing of ours reaches the shell.
std::string AskFontconfig() {
    FILE* pipe = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string answer;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, n);
    pclose(pipe);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
}

std::string Search(const std::string& override) {
    if (!override.empty()) {
        if (Readable(override)) return override;
        spdlog::warn("Font override '{}' is not a readable file; looking elsewhere", override);
    }
    if (const char* env = std::getenv("PLINTOR_FONT"); env && *env) {
        if (Readable(env)) return env;
        spdlog::warn("PLINTOR_FONT '{}' is not a readable file; looking elsewhere", env);
    }
    if (Readable(kSystemFont)) return kSystemFont;
    if (std::string asked = AskFontconfig(); !asked.empty() && Readable(asked)) return asked;
    spdlog::error("No CJK font found (set PLINTOR_FONT or install fonts-wqy-microhei); texts will not draw");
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
    if (!state.found) state.found = Search(state.override);
    return *state.found;
}

} // namespace Engine
