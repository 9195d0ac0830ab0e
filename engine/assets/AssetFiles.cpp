/*
 * Keeps one process-wide reader in Slot, reached through Current and swapped by SetCurrent. Read
 * and Open both ask IsFile first, so a folder is turned away before they open a stream. Because
 * that call is virtual, a subclass overriding IsFile alone also changes what those two accept.
 */
#include "engine/assets/AssetFiles.h"

#include <SDL.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<AssetFiles>& Slot() {
    static std::unique_ptr<AssetFiles> files = std::make_unique<AssetFiles>();
    return files;
}

} // namespace

AssetFiles& AssetFiles::Current() {
    return *Slot();
}

// The assignment destroys the object held before, so a reference got from Current must not be used
// after this call.
void AssetFiles::SetCurrent(std::unique_ptr<AssetFiles> files) {
    Slot() = files ? std::move(files) : std::make_unique<AssetFiles>();
}

bool AssetFiles::IsFile(const fs::path& file) const {
    if (file.empty()) return false;
    // Where the path is on a file system the answer is there (a folder opens as a stream too);
    // elsewhere (a phone's package) a file is what opens.
    std::error_code ec;
    if (fs::exists(file, ec)) return fs::is_regular_file(file, ec);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        SDL_ClearError();
        return false;
    }
    SDL_RWclose(rw);
    return true;
}

bool AssetFiles::Read(const fs::path& file, std::string& out) const {
    if (!IsFile(file)) return false;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw);
    // Only a hint: SDL gives a negative size when it cannot tell, and the loop reads until nothing
    // more comes.
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) bytes.append(buffer, n);
    SDL_RWclose(rw);
    out = std::move(bytes);
    return true;
}

SDL_RWops* AssetFiles::Open(const fs::path& file) const {
    return IsFile(file) ? SDL_RWFromFile(file.c_str(), "rb") : nullptr;
}

std::vector<fs::path> AssetFiles::List(const fs::path& folder) const {
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives the end iterator instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    return files;
}

} // namespace Engine
