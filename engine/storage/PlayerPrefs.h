#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/PrefStore.h"

namespace Engine {

// The game's preference store, reached from anywhere. Open() makes "<dataDir>/prefs.json" the current
// store; until then (and after Close()) the calls act on an in-memory store that is never written, so
// tests and tools run without a data directory. Main thread only.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& dataDir); // saves and replaces any open store
    static void Close();                                    // saves if dirty, then back to memory
    static PrefStore* Current();                            // never null

    static int GetInt(std::string_view key, int def = 0) { return Current()->GetInt(key, def); }
    static void SetInt(std::string_view key, int value) { Current()->SetInt(key, value); }
    static int GetIntInRange(std::string_view key, int lo, int hi, int def = 0) {
        return Current()->GetIntInRange(key, lo, hi, def);
    }
    static float GetFloatInRange(std::string_view key, float lo, float hi, float def = 0) {
        return Current()->GetFloatInRange(key, lo, hi, def);
    }
    static float GetFloat(std::string_view key, float def = 0) { return Current()->GetFloat(key, def); }
    static void SetFloat(std::string_view key, float value) { Current()->SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Current()->GetString(key, def);
    }
    static void SetString(std::string_view key, std::string value) {
        Current()->SetString(key, std::move(value));
    }
    static bool HasKey(std::string_view key) { return Current()->HasKey(key); }
    static void DeleteKey(std::string_view key) { Current()->DeleteKey(key); }
    static void DeleteAll() { Current()->DeleteAll(); }
    static void Save() { Current()->Save(); }
};

// "$XDG_DATA_HOME/plintor", else "$HOME/.local/share/plintor" (a relative XDG_DATA_HOME is ignored).
std::filesystem::path DefaultDataDir();

} // namespace Engine
