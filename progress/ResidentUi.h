#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

#include <functional>

namespace Engine {
class Text;
} // namespace Engine

namespace NoxUtils {
class UIRollNumber;
} // namespace NoxUtils

namespace Block {

// The resident top bar: the diamond counter, a hint telling how much money an exchange would
// give now, and the settings button "BtnIcon".
class ResidentUi : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::GameObject> diamondsChangeTips; // the hint, faded through its canvas group
    Engine::Ref<Engine::Text> diamondsChangeTipsTxt;
    Engine::Ref<NoxUtils::UIRollNumber> diamondsNum;
    // Opens the settings window; the screens above this layer fill it in.
    std::function<void()> openSettings;

    static constexpr float kFadeTime = 1.f;

    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    // Refreshes the hint and the counter.
    void ShowDiamondsChangeTips();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    int m_diamondToken = 0;
    bool m_listening = false;
};

} // namespace Block
