/*
 * Builds and tears down a complete headless game for a test. The constructor prepares a scratch
 * folder, opens the preferences there and seeds the random generator before the runtime and its
 * main scene exist, then runs one frame. The destructor goes the other way: runtime, preferences,
 * folder. Preferences, random state and audio device are reached through static calls, so two
 * worlds alive at once would disturb each other.
 */
#include "tests/support/GameWorld.h"

#include "content/GameMainScene.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace TestSupport {

namespace {
std::filesystem::path FreshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("plintor-world-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // The process id separates test processes that run side by side and the counter separates
    // worlds within one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

void WriteGuideDonePrefs(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "prefs.json") << R"({"GuideId": 4})"
                                          << "\n";
}

GameWorld::GameWorld(uint32_t seed, Store store) : m_dataDir(FreshDir()) {
    if (store == Store::GuideDone) WriteGuideDonePrefs(m_dataDir);
    Engine::PlayerPrefs::Open(m_dataDir);
    Engine::Random::InitState(seed);
    // A fresh silent device, so what one world played is not heard in the next one's record.
    if (Engine::NullAudioDevice::Active()) Engine::AudioDevice::SetCurrent(nullptr);
    m_runtime = std::make_unique<Engine::Runtime>();
    Content::RegisterGameMainScene(m_runtime->scenes());
    m_runtime->scenes().LoadScene(Content::kGameMainSceneName);
    m_runtime->Step(1.f / 60.f);
}

GameWorld::~GameWorld() {
    // Destroyed before the store closes, so scene teardown still finds the preferences open.
    m_runtime.reset();
    Engine::PlayerPrefs::Close();
    // With an error_code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void GameWorld::Advance(float seconds) {
    m_runtime->Advance(seconds);
}

void GameWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) m_runtime->Step(1.f / 60.f);
}

void GameWorld::ReopenPrefs() {
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(m_dataDir);
}

} // namespace TestSupport
