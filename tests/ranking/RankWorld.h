#pragma once
// A headless world holding only the ranking screen (as the main scene builds it), with the
// in-memory preference store and a fixed random seed. The board starts at the first step.
#include "content/RankBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "ranking/UI_StudentInfo.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace RankTesting {

// Sets the location settings of the environment for one scope, and no proxy.
struct LocationEnv {
    LocationEnv(const std::string& url, const std::string& key, const std::string& timeout = "0.3") {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        ::setenv("PLINTOR_LOCATION_URL", url.c_str(), 1);
        ::setenv("PLINTOR_LOCATION_KEY", key.c_str(), 1);
        ::setenv("PLINTOR_LOCATION_TIMEOUT", timeout.c_str(), 1);
    }
    ~LocationEnv() {
        ::unsetenv("PLINTOR_LOCATION_URL");
        ::unsetenv("PLINTOR_LOCATION_KEY");
        ::unsetenv("PLINTOR_LOCATION_TIMEOUT");
    }
};

struct RankWorld {
    Engine::Runtime runtime;
    Block::UI_StudentInfo* board = nullptr;

    explicit RankWorld(uint32_t seed = 77) {
        Engine::Random::InitState(seed);
        Engine::Application::SetReachabilityProvider(
            [] { return Engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        board = &Content::BuildRankBoard(canvas);
        Step();
    }
    ~RankWorld() { Engine::Application::SetReachabilityProvider({}); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60.f);
    }
    void Advance(float seconds) { runtime.Advance(seconds); }
    // Steps frames until the location request has ended (real time passes for the transfer).
    bool FinishRequest(double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (board->requesting()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return true;
    }
};

// A fresh in-memory store for every test.
inline void ClearPrefs() {
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::DeleteAll();
}

} // namespace RankTesting
