#include "app/SdlStartEnvironment.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace App {

namespace {

constexpr const char* kBusAddress = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kNoBus = "disabled:";
constexpr const char* kComposeFile = "XCOMPOSEFILE";
constexpr const char* kNoCompose = "/dev/null";

// The bus library's own fallback before it tries to launch a bus: a socket named "bus" in the
// user's runtime folder. Anything there is left for the library to judge.
bool RuntimeBusExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

} // namespace

SdlStartEnvironment::SdlStartEnvironment() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (!std::getenv(kBusAddress) && !RuntimeBusExists()) SetIfUnset(kBusAddress, kNoBus);
    SetIfUnset(kComposeFile, kNoCompose);
#endif
}

SdlStartEnvironment::~SdlStartEnvironment() {
    Restore();
}

void SdlStartEnvironment::SetIfUnset(const char* name, const char* value) {
    if (std::getenv(name)) return;
    if (setenv(name, value, 0) == 0) m_set.emplace_back(name);
}

void SdlStartEnvironment::Restore() {
    // Only what is still ours: the start itself changes neither.
    for (const std::string& name : m_set) {
        const char* now = std::getenv(name.c_str());
        const char* ours = name == kBusAddress ? kNoBus : kNoCompose;
        if (now && std::strcmp(now, ours) == 0) unsetenv(name.c_str());
    }
    m_set.clear();
}

} // namespace App
