#pragma once
#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
struct AsyncOperation;
} // namespace Engine

// The loader of the loading scene: it lets the anti-addiction bridge decide whether the player
// may play; on the go-ahead it loads the main scene in the background behind a progress bar
// (0.9 in 3 s, then the rest in 0.33 s once the scene is ready) and switches to it.
class UILoading : public Engine::Behaviour {
public:
    static constexpr float kFirstFill = 0.9f;
    static constexpr float kFirstFillTime = 3.f;
    static constexpr float kLastFillTime = 0.33f;

    Engine::Ref<Engine::Image> imgBar;             // the bar, a filled image
    Engine::Ref<Engine::GameObject> trsImgBarRoot; // its container, hidden until loading starts
    std::string mainSceneName = "GameMain";
    std::shared_ptr<Engine::AsyncOperation> mAysncLoad; // the load of the main scene
    bool isGoWeChatLogin = true;                        // while true the per-frame check does nothing
    bool isPreLogin = false;                            // the last step has started

    // The loading scene's loader while it shows; null otherwise.
    static inline UILoading* Instance = nullptr;
    // Whether the start-up is still on its way: the kit has not answered yet, or it let the
    // player in and the main scene is not there yet. False once the kit answered without a
    // go-ahead (it withholds play), and when no loading scene shows.
    static bool StartupPending();

    // Starts the background load of the main scene and the bar (the bridge's go-ahead). Once.
    void LoadGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    // At once when the last step is due (the first fill ended and the scene is built); the bar's
    // fills are tweens.
    double NextChangeIn() const override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void DeltaLogin();
    bool LastStepDue() const;
    Engine::Coroutine FinishBar();
    bool m_kitAsked = false; // the bridge has been started
};
