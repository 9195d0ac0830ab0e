#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace NoxUtils {
class UIRollNumber;
} // namespace NoxUtils

namespace Block {

// The screen between runs: the play button, the sign-in, task and exchange buttons with
// their wiggling red dots, and the diamond counter with its exchange hint.
class UiGameHome : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::GameObject> signTips; // red dot on the sign-in button
    Engine::Ref<Engine::GameObject> taskTips; // red dot on the task button
    Engine::Ref<Engine::ParticleSystem> signEffect;
    Engine::Ref<Engine::ParticleSystem> taskEffect;
    Engine::Ref<Engine::GameObject> redDotSign;    // not used by code
    Engine::Ref<Engine::GameObject> gemChangeTips; // the exchange hint
    Engine::Ref<NoxUtils::UIRollNumber> diamondsNum;
    Engine::Ref<Engine::GameObject> playButton;
    Engine::Ref<Engine::GameObject> continueButton; // shown while a saved run can go on
    static constexpr float kPlayShift = -150.f;     // play's x while the continue button shows

    static constexpr float kWiggleAngle = 10.f;
    static constexpr float kWiggleStep = 0.1f;
    static constexpr float kWiggleBack = 0.05f;
    static constexpr float kWigglePause = 3.f;

    void ShowUi();
    void ShowDiamondsChangeTips();
    void RefreshTips();
    // Shows the continue button beside play when the store holds a run that reads back.
    void RefreshContinue();
    void SetShowSignTips(bool isShow);
    void SetShowTaskTips(bool isShow);

    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    void Awake() override;
    // The wiggles rest while the screen is hidden, so a run does not keep them ticking.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Shows or hides one dot; a shown dot wiggles with its effect, one sequence per dot.
    void SetShowTips(Engine::GameObject* tips, Engine::ParticleSystem* effect, bool isShow);
    void Wiggle(Engine::RectTransform& t, Engine::ParticleSystem* effect);

    int m_signToken = 0, m_taskToken = 0, m_diamondToken = 0;
    bool m_listening = false;
};

} // namespace Block
