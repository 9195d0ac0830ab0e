#pragma once
#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>

namespace TestSupport {

// What the preference file holds before the scene starts.
enum class Store {
    GuideDone, // "GuideId" = 4: runs are ordinary runs, as for a player who finished the guide
    Fresh,     // nothing: a new player, whose first run is the guide
};

// Writes a preference file that holds only "GuideId" = 4 into `dataDir` (made when missing),
// as a test that plays ordinary runs prepares its store.
void WriteGuideDonePrefs(const std::filesystem::path& dataDir);

// A headless world with the game's main scene loaded, its own preference file in a
// scratch folder, a fixed random seed and, unless a test put another device in, a fresh silent
// audio device with an empty record. Time moves only when the test steps it.
class GameWorld {
public:
    explicit GameWorld(uint32_t seed = 1234, Store store = Store::GuideDone);
    ~GameWorld();

    Engine::Runtime& runtime() { return *m_runtime; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    // Whole frames of 1/60 s until `seconds` have passed.
    void Advance(float seconds);
    void Frames(int n);
    // Closes and reopens the preference store, as a restart would.
    void ReopenPrefs();

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

} // namespace TestSupport
