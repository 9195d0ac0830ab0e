#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace Engine {

// How the engine reads its asset files (Resources, atlases, pictures, sounds, the font). This
// one reads through SDL's file streams, which read a desktop folder, a phone's app package
// and a browser's file system alike; a backend with files of its own elsewhere replaces it
// with SetCurrent. Paths are those Resources makes from its roots.
class AssetFiles {
public:
    virtual ~AssetFiles() = default;

    static AssetFiles& Current();
    // Null puts SDL's file streams back.
    static void SetCurrent(std::unique_ptr<AssetFiles> files);

    // A file that can be read (not a folder).
    virtual bool IsFile(const std::filesystem::path& file) const;
    // The whole file; false (and `out` untouched) when it cannot be read.
    virtual bool Read(const std::filesystem::path& file, std::string& out) const;
    // A stream over the file for SDL's loaders, which close it; null when it cannot be opened.
    virtual SDL_RWops* Open(const std::filesystem::path& file) const;
    // The files directly in a folder; empty where there is none or it cannot be listed (a
    // phone's package): what needs the list then goes without it.
    virtual std::vector<std::filesystem::path> List(const std::filesystem::path& folder) const;
};

} // namespace Engine
