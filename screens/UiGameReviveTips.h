#pragma once
#include <functional>

#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class Text;
} // namespace Engine
namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The revive offer at the end of a run: a countdown from 10 that ends the run when the
// player does nothing, a revive button and two ways home.
class UiGameReviveTips : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::Text> timeTex;    // the countdown
    Engine::Ref<Engine::Text> reviveText; // revives allowed and left
    std::function<void()> homeAction;
    std::function<void()> reviveAction;
    Engine::Ref<NoxUtils::UIPopAnimate> pop;
    Engine::Ref<Engine::RectTransform> btnAnim; // the revive button, pulsing
    int time = 0;                               // seconds left

    // Opens the offer; `callback1` ends the run, `callback2` revives.
    void ShowOverTips(std::function<void()> callback1, std::function<void()> callback2);
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    void ADResurgence();
    // One countdown tick.
    void DownTime();

    bool IsCounting() const;

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void CancelCountdown();
    Engine::CallHandle m_countdown = 0;
};

} // namespace Block
