#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The exchange window: the six steps that turn diamonds into red-packet money, taken in order,
// each spending the whole diamond count, and a bar of how much of the total has been exchanged.
class UiDiamondChange : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    // One cell per step, in step order; each has "RBNum", "BtnChange" (with "BtnChange/Text") and "Mask".
    std::vector<Engine::Ref<Engine::GameObject>> changeItem;
    Engine::Ref<Engine::Image> rbSlider;          // filled: the exchanged share
    Engine::Ref<Engine::Text> myDiamondNum;       // the diamond count
    Engine::Ref<Engine::Text> myDiamondChangeNum; // exchanged amount and total
    Engine::Ref<Engine::Image> rbIcon;            // not used by code
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;

    void Open();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    void ClickChange(int idx);

    void InitChangeUI();
    void RefreshChangeUI();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
