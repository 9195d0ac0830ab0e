#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class Text;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

// The anti-addiction warning: the hours a minor may play, with a button that closes it ("Tip") or
// ends the game ("OverTime").
class UITapTapHealthTip : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    enum class E_HealthTipType { OverTime = 0, Tip = 1 };

    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::Text> txtBtn;
    Engine::Ref<NoxUtils::UIPopAnimate> pop;
    E_HealthTipType mType = E_HealthTipType::Tip;

    void Open(E_HealthTipType type);
    // The window's button ("BtnSure"): ends the game for OverTime, then closes.
    void BtnSure();
    void Close();

    void Start() override;
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool m_wired = false;
};
