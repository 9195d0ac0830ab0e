#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class Slider;
class Text;
} // namespace Engine

namespace NoxUtils {
class UIRollNumber;
} // namespace NoxUtils

namespace Block {

class GameLevelConfig;
class ItemData;

// The heads-up screen above the board during a run: the rolling score, the province rank,
// the three item buttons with their counts, the red-packet bar and counter, the diamond
// counter, and the buttons home and to the exchange. It listens to the game events and
// hands item presses to the board operations.
class UiPlaying : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    // "Add" badges on the remove, turn and renew buttons, shown while the count is 0 or less.
    Engine::Ref<Engine::RectTransform> desItemAddTips, rotateItemAddTips, resetItemAddTips;
    Engine::Ref<Engine::RectTransform> adjustUIDown; // lower part; the guide lifts it above its mask
    Engine::Ref<Engine::Text> itemDesNumText, itemRotateNumText, itemResetNumText;
    Engine::Ref<NoxUtils::UIRollNumber> scoreText;
    Engine::Ref<Engine::Slider> scoreSlider;  // red-packet progress of the run, 0..1
    Engine::Ref<Engine::Slider> rbIconSlider; // the red-packet icon travelling along the bar
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::RectTransform> moveRBIcon; // not used by code
    Engine::Ref<Engine::Text> targetRBNumTxt;
    Engine::Ref<Engine::Text> addRBNumTxt;                   // red packets waiting to be opened
    Engine::Ref<Engine::GameObject> targetRBEffect;          // glow on the target when the bar is full
    Engine::Ref<Engine::GameObject> rBRedTipsObj;            // badge of the red-packet counter
    std::vector<Engine::Ref<Engine::GameObject>> useTipsObj; // not used by code
    Engine::Ref<Engine::GameObject> handObj;                 // pointing hand at the red-packet counter
    Engine::Ref<Engine::GameObject> overTips;                // hidden at the start of each run
    Engine::Ref<Engine::GameObject> BtnDiamonds;             // also where flying diamonds land
    Engine::Ref<Engine::GameObject> gemChangeTips;           // shown when an exchange step is open
    Engine::Ref<NoxUtils::UIRollNumber> diamondsNum;
    Engine::Ref<Engine::ParticleSystem> BulletImpactMetalDemo;

    static constexpr float kBarTime = 1.f;   // seconds the red-packet bar takes to move
    static constexpr float kHandDelay = 5.f; // seconds without touches before the hand shows
    static constexpr const char* kHandMove = "HandMove";

    // Prepares the screen for a new run and shows it.
    void StartGame();

    void ItemChangeEvent(ItemData& itemData);
    void UpdateScore(int value);
    void GamePassCall(GameLevelConfig& levelConfig);
    void UpDateRBNum(int value);
    void UpDateRBAddNum();
    void ShowDiamondsChangeTips();

    // The item actions; the item-gift dialog calls them after it grants an item.
    void BlockRotate();
    void BlockDestroy();
    void BlockRest();
    void OnClickTargetRB();
    void PlayDiamondEffect();

    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    void Awake() override;
    void Update() override;
    // Follows touches only.
    double NextChangeIn() const override { return kNever; }
    void OnDestroy() override;

private:
    Engine::Coroutine HandMove();
    void RestartHandMove();
    void SetRankText();

    int m_itemToken = 0, m_scoreToken = 0, m_passToken = 0, m_rbNumToken = 0, m_rbAddToken = 0,
        m_diamondToken = 0;
    bool m_listening = false;
};

} // namespace Block
