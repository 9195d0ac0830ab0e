#pragma once
#include "engine/core/Behaviour.h"
#include "model/GameLevelConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SpriteAtlas;
}

namespace Block {

class OperatingMgr;

using Action = std::function<void()>;

// The entry of the game logic: builds the board once, starts every run, keeps the run's
// counters, raises the level after each placement, clears and animates the board, and
// serves the sprite atlases of the whole game.
class GameManager : public Engine::Behaviour {
public:
    GameLevelConfig levelConfig{100, 1};
    static inline GameManager* Instance = nullptr;
    std::vector<std::string> m_levelNameList{"普通",       "初级",     "中级",    "高级",
                                             "消除小能手", "消除大师", "消除宗师"};
    std::vector<std::string> levelNameList; // the same titles; no screen shows them
    std::map<std::string, std::shared_ptr<Engine::SpriteAtlas>> dictSpriteAtlas;
    float spendTime = 0; // seconds of play not yet counted as a minute

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayGame();
    void GamePassCall();
    void RestGameBlock(bool isDropAnim, Action callback2);
    void RebuildBlock();
    Engine::Coroutine M_PlayBlockDropAnim(Action callback, Action callback2);
    void PlayBlockDropAnim(Action callback, Action callback2);
    void PlayBlockBgDoAnim();
    void CreateBlockBg();
    void OpenHomeUi();
    // The cached atlas of that name, loaded on first use; null (and cached so) when missing.
    std::shared_ptr<Engine::SpriteAtlas> GetSpriteAtlas(const std::string& name);
    void DelayCallback(Action callback, float t);

private:
    // The board operations of the scene's registry, or null.
    static OperatingMgr* Ops();
    Engine::Coroutine M_PlayBlockBgDoAnim();
    void ResetBoard();
};

} // namespace Block
