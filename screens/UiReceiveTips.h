#pragma once
#include <optional>
#include <vector>

#include "engine/async/Calls.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"
#include "progress/ItemData.h"

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The reward dialog of the sign-in: one to three item rewards, granted once, or twice over
// with the double button. Every way out but the double button grants them once, so a day
// that the sign-in has counted as taken always pays.
class UiReceiveTips : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    std::vector<Engine::Ref<Engine::GameObject>> itemUI; // reward slots, each with "Icon" and "NumText"
    std::optional<std::vector<ItemData>> my_itemData;    // shown and not yet granted
    Engine::Ref<Engine::RectTransform> ItemSparkleBlue;  // the sparkle behind the rewards
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;

    // Seconds after which the dialog closes by itself.
    static constexpr float kAutoCloseTime = 2.0f;

    void Open(std::vector<ItemData> itemData);
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    // Grants every reward `multiple` times its amount, once: afterwards nothing is held.
    void AddNum(int multiple);
    // Closes; rewards still held are granted once on the way out.
    void Hide();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::CallHandle m_autoHide = 0;
};

} // namespace Block
