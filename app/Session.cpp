#include "app/Session.h"

#include "content/DemoScene.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/WebClient.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <spdlog/spdlog.h>

namespace App {

namespace {

// The work at the end of every frame: web answers reach their callbacks (inside the frame, so
// what they destroy goes with the frame), then whatever changed in the preference store is
// written, so a crash loses at most one frame.
class AfterFrameService final : public Engine::RuntimeService {
public:
    void OnPhase(Engine::FramePhase phase) override {
        if (phase != Engine::FramePhase::EndOfFrame) return;
        Engine::WebClient::Default().Poll();
        Engine::PlayerPrefs::Current()->FlushIfDirty();
    }
    bool Busy() const override { return Engine::WebClient::Default().Busy(); }
};

} // namespace

Session::Session(const AppOptions& options, const GameHooks& hooks) {
    m_runtime.Service<AfterFrameService>();
    Engine::Resources::PreloadAtlases(); // the first screen needs nearly all of them
    auto& scenes = m_runtime.scenes();
    Content::RegisterDemoScene(scenes);
    if (hooks.registerScenes) hooks.registerScenes(scenes, options);
    std::string first = !options.scene.empty()     ? options.scene
                        : hooks.firstScene.empty() ? std::string(Content::kDemoSceneName)
                                                   : hooks.firstScene;
    if (!scenes.LoadScene(first)) {
        spdlog::error("The first scene '{}' is not registered; opening the demo scene", first);
        scenes.LoadScene(Content::kDemoSceneName);
    }
}

Session::~Session() {
    Shutdown();
}

void Session::Step(float dt, float realDt) {
    Engine::AudioDevice::Current().Update();
    m_runtime.Step(dt, realDt);
    ++m_frames;
}

void Session::Draw(Engine::Renderer& renderer) {
    m_drawList.Clear();
    Engine::UISystem::Instance().BuildDrawList(m_drawList);
    renderer.Draw(m_drawList);
}

void Session::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_runtime.NotifyQuit();
    Engine::PlayerPrefs::Current()->FlushIfDirty();
}

} // namespace App
