#pragma once
// The game's sound effects and its two music loops, by the names it plays them by.
#include <filesystem>
#include <vector>

#include "Synth.h"

namespace AssetGen {

struct SoundDef {
    const char* name;
    void (*make)(Track&);
};
std::vector<SoundDef> Effects(); // audio/se/<name>.wav

struct MusicDef {
    const char* name;
    Track (*make)();
};
std::vector<MusicDef> MusicLoops(); // audio/bgm/<name>.wav

// Writes every effect and loop under dir/audio; false on the first failure.
bool BuildSounds(const std::filesystem::path& dir);

} // namespace AssetGen
