#pragma once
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

// The item-gift dialog: an item button pressed with a count of 0 offers a few of that item
// for free.
class UiReceiveItemTips : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::Image> itemIcon;
    Engine::Ref<Engine::Text> itemNumText;
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;
    ItemData* m_item = nullptr; // the player's live record on offer; null once granted
    Engine::Ref<Engine::RectTransform> btnAnim;

    // Offers WatchADItemNum of `item`, a live record of GameData.
    void ShowAddItemTips(ItemData& item);
    void OnBtnClick(Engine::RectTransform& trsTarget) override;
    // Grants the gift (once per offer) and closes.
    void ItemAdd();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block
