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
struct SavedRun;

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
    float spendTime = 0;   // seconds of play not yet counted as a minute
    int pendingPoints = 0; // line points of this run still flying to the score display

    void Awake() override;
    void Update() override;
    // The end of the play minute, when the daily task counts it.
    double NextChangeIn() const override;
    void OnDestroy() override;

    void PlayGame();
    // Goes on with a run saved before the app was closed or killed: the board, the offered
    // pieces and the counters as they were, then the end-of-run test once, so a run saved
    // while stuck goes on to its offer or its end.
    void ContinueGame(const SavedRun& run);
    void GamePassCall();
    void RestGameBlock(bool isDropAnim, Action callback2);
    void RebuildBlock();
    Engine::Coroutine M_PlayBlockDropAnim(Action callback, Action callback2);
    void PlayBlockDropAnim(Action callback, Action callback2);
    void PlayBlockBgDoAnim();
    void CreateBlockBg();
    // Leaves the board for the home screen; the run ends there.
    void OpenHomeUi();
    // Changes at every run start and when a run is left, so that what a run started (points
    // still flying to the score) can tell whether that run is still the current one.
    int RunSerial() const { return m_runSerial; }
    // The cached atlas of that name, loaded on first use; null (and cached so) when missing.
    std::shared_ptr<Engine::SpriteAtlas> GetSpriteAtlas(const std::string& name);
    void DelayCallback(Action callback, float t);

private:
    int m_runSerial = 0;
    int m_marksToken = 0;
    // Every square on the board and in the slots takes the sprite the colour-blind switch asks.
    void RefreshSquareSprites();
    // The board operations of the scene's registry, or null.
    static OperatingMgr* Ops();
    Engine::Coroutine M_PlayBlockBgDoAnim();
    void ResetBoard();
};

} // namespace Block
