#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class Text;
class ParticleSystem;
} // namespace Engine
namespace NoxUtils {
class UIPopAnimate;
class UIRollNumber;
} // namespace NoxUtils

namespace Block {

// The settlement at the end of a run: the score rolls up against the best score, a new best
// gets its tag and fireworks; the run's gems and the province rank; home or play again.
class UiGameSettle : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<NoxUtils::UIPopAnimate> pop;
    Engine::Ref<NoxUtils::UIRollNumber> gameScore;       // the run's score
    Engine::Ref<NoxUtils::UIRollNumber> oldHistoryScore; // the best score
    Engine::Ref<Engine::Text> rankNum;
    Engine::Ref<Engine::Text> gemNum;
    Engine::Ref<Engine::RectTransform> btnAnim; // the main button, pulsing
    Engine::Ref<Engine::RectTransform> titleTran;
    Engine::Ref<Engine::RectTransform> highestTran;
    Engine::Ref<Engine::RectTransform> newHistoryTag;
    Engine::Ref<Engine::ParticleSystem> maxEffect;
    Engine::Ref<Engine::ParticleSystem> fireworkCluster;

    void ShowSettleMsgUi();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    void PlayTextAnim(int score);
    void PlayTitleAnim();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    int m_rollEndToken = 0; // the end-of-roll action of the current settlement, 0 for none
};

} // namespace Block
