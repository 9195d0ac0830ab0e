#pragma once
#include <filesystem>
#include <functional>

namespace Engine {

// Where the player's data (the preference store) lives when the command line does not say:
// $XDG_DATA_HOME/plintor when that is an absolute path, else the platform's per-user folder for
// the game as SDL knows it (on Linux ~/.local/share/plintor, where it has always been; an
// app's own folder on a phone), else ~/.local/share/plintor as worked out from $HOME. A
// backend with a folder of its own (a browser's persistent file system) replaces the lookup.
class DataFolder {
public:
    static std::filesystem::path Default();
    // Answers Default() instead of the lookup; empty restores it.
    static void SetProvider(std::function<std::filesystem::path()> provider);
};

} // namespace Engine
