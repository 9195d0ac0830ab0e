/*
 * Owns at most one library handle, taken from the first name that loads and given up in Close,
 * which the destructor and move assignment share. Unless KeepLoaded was called, addresses got from
 * Find are valid only until then.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <utility>

namespace Engine {

SharedLibrary::SharedLibrary(const std::vector<std::string>& names) {
    std::string tried, reasons;
    for (const std::string& name : names) {
        // A name that loads ends the search with m_error still empty, whatever failed before it;
        // the reasons are reported only when every name failed.
        m_handle = SDL_LoadObject(name.c_str());
        if (m_handle) {
            m_name = name;
            return;
        }
        // SDL says "Failed loading NAME: " before the loader's own text, which names the file too.
        std::string reason = SDL_GetError();
        // Cut off because the message below lists the names itself: "could not open a, b (reason
        // a; reason b)".
        if (const std::string prefix = "Failed loading " + name + ": "; reason.starts_with(prefix))
            reason.erase(0, prefix.size());
        tried += (tried.empty() ? "" : ", ") + name;
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    m_error = names.empty() ? "could not open a library: no file name given"
                            : fmt::format("could not open {} ({})", tried, reasons);
    spdlog::warn("{}", m_error);
}

std::vector<std::string> SharedLibrary::SdlAddOnNames(const std::string& library) {
#if defined(_WIN32)
    return {library + ".dll"};
#elif defined(__APPLE__)
    return {"lib" + library + "-2.0.0.dylib"};
#else
    return {"lib" + library + "-2.0.so.0"};
#endif
}

SharedLibrary::~SharedLibrary() {
    Close();
}

// The source is left with a null handle, so its destructor unloads nothing; the keep flag travels
// with the library.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_keep(other.m_keep), m_name(std::move(other.m_name)),
      m_error(std::move(other.m_error)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        // Must come before m_keep is overwritten: the old library is closed by its own flag, not
        // the new one's.
        Close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_keep = other.m_keep;
        m_name = std::move(other.m_name);
        m_error = std::move(other.m_error);
    }
    return *this;
}

void SharedLibrary::Close() {
    // A kept library is only forgotten here. Clearing the handle makes a second Close harmless.
    if (m_handle && !m_keep) SDL_UnloadObject(m_handle);
    m_handle = nullptr;
}

void* SharedLibrary::Find(const char* symbol) {
    if (!m_handle) { // the failed open was logged
        m_error = fmt::format("no library is open to look up {} in", symbol);
        return nullptr;
    }
    void* address = SDL_LoadFunction(m_handle, symbol);
    // m_error is set on failure only; a later success leaves the old text in place, so the
    // returned pointer tells whether this call worked.
    if (!address) {
        m_error = fmt::format("{} has no function {}", m_name, symbol);
        spdlog::error("{} ({})", m_error, SDL_GetError());
    }
    return address;
}

} // namespace Engine
