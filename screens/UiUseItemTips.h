#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"
#include "progress/ItemData.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The rescue dialog when the offered pieces no longer fit: one random item, granted and used
// at once; or the player declines (possible after a short wait) and the callback runs.
class UiUseItemTips : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::Image> itemIcon;
    Engine::Ref<Engine::Text> itemNumText;
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;
    Engine::Ref<Engine::RectTransform> btnClose; // the decline button
    Engine::Ref<Engine::Text> tipsTxt;           // why the dialog appears
    Engine::Ref<Engine::Text> useTipsTxt;        // what the item will do
    ItemData item;                               // the gift
    std::function<void()> callback;              // run when the player declines

    // Offers one item; `num` is the number of pieces that still fit, `_callback` what
    // declining does (may be empty).
    void Open(int num, std::function<void()> _callback);
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    // Grants the gift and uses it through the HUD.
    void UseItem();
    // Whether the player has answered this offer (accepted or declined).
    bool answered() const { return m_answered; }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Coroutine M_ShowClose();
    bool m_answered = false; // later presses of this offer do nothing
};

} // namespace Block
