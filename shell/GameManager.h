#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>

// The shell's scene component (not the puzzle's run controller Block::GameManager): hooks that
// controls of a template may call. Nothing of the game calls it.
class GameManager : public Engine::Behaviour {
public:
    static inline GameManager* Instance = nullptr;
    static inline bool hasInited = false;
    static inline bool SkipHomeMenuFlag = false;
    static inline bool WEED_OUT_MODE = false;

    Engine::Ref<Engine::GameObject> DebugLevelCanvas;
    bool useGameSave = true;

    void Awake() override;
    void OnDestroy() override;

    // Gives the touches back to the player.
    void StartGame();
    // Loads the scene "GameCollect".
    void GoToCollectScene();

    // Hooks this build leaves empty.
    void OnCheckAppRate() {}
    void ForceGameOver() {}
    void PauseGame() {}
    void ShowFullscreenAd(const std::function<void()>& /*callback, not called*/) {}
    void ShowBannerAd() {}
    void HideBanner() {}
    void ResetGame() {}

    void OnCloned(const Engine::CloneMap& map) override { DebugLevelCanvas.Remap(map); }
};
