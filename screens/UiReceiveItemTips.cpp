/*
 * Offers a batch of one item and grants it on request. ShowAddItemTips fills the dialog and
 * remembers the item in m_item, which is set just while an offer is open; BtnRevive grants it,
 * BtnClose drops it, and both close the dialog. GameConfig::WatchADItemNum supplies the number
 * shown and the number granted, so the two agree.
 */
#include "screens/UiReceiveItemTips.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "screens/ItemIcon.h"
#include "widgets/UIPopAnimate.h"

namespace Block {

void UiReceiveItemTips::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UiReceiveItemTips::ShowAddItemTips(ItemData& item) {
    gameObject().SetActive(true);
    if (Engine::Image* icon = itemIcon.Get()) {
        icon->SetSprite(ItemIconSprite(item.id));
        // Comes after the sprite is set, because the native size is taken from it.
        icon->SetNativeSize();
        // Item 2 sits 5 units further right than the others.
        icon->transform().SetLocalPosition(item.id == 2 ? Engine::Vector3{-5.8f, 167, 0}
                                                        : Engine::Vector3{-10.8f, 167, 0});
    }
    // Kept as a pointer, so the item must outlive the open offer.
    m_item = &item;
    if (Engine::Text* text = itemNumText.Get())
        text->SetText("x" + std::to_string(GameConfig::WatchADItemNum));
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
}

void UiReceiveItemTips::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    if (name == "BtnRevive") {
        ItemAdd();
    } else if (name == "BtnClose") {
        m_item = nullptr;
        if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopEnd();
    }
}

void UiReceiveItemTips::ItemAdd() {
    // A second press while the dialog closes finds nothing on offer.
    if (ItemData* item = m_item) {
        // Cleared before SetNum, so whatever reacts to the new count already finds the offer
        // closed.
        m_item = nullptr;
        item->SetNum(item->Num() + GameConfig::WatchADItemNum);
        NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_LvUp1, 1, false);
    }
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopEnd();
}

void UiReceiveItemTips::OnCloned(const Engine::CloneMap& map) {
    itemIcon.Remap(map);
    itemNumText.Remap(map);
    popAnim.Remap(map);
    btnAnim.Remap(map);
}

} // namespace Block
