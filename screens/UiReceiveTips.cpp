/*
 * Shows a list of item rewards in the dialog's slots and pays them into GameData. The held list is
 * the shared state: Open fills it and AddNum empties it before paying, so the first of a button,
 * the timer or a new Open settles the multiple and later calls pay nothing. Hide is the common
 * exit, and it also cancels the closing call that Open scheduled.
 */
#include "screens/UiReceiveTips.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "progress/GameData.h"
#include "screens/ItemIcon.h"
#include "widgets/UIPopAnimate.h"

#include <spdlog/spdlog.h>

namespace Block {

void UiReceiveTips::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UiReceiveTips::Open(std::vector<ItemData> itemData) {
    // Rewards of an earlier opening that were never granted are paid before they are replaced.
    if (my_itemData) AddNum(1);
    // A closing call left from an earlier opening would shut this one before its own time is up.
    if (m_autoHide) Engine::Calls::Current().Cancel(m_autoHide);
    m_autoHide = 0;

    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    my_itemData = std::move(itemData);
    const std::vector<ItemData>& rewards = *my_itemData;
    for (size_t i = 0; i < itemUI.size(); ++i) {
        Engine::GameObject* slot = itemUI[i].Get();
        if (!slot) continue;
        // Slots past the last reward are switched off. Rewards past the last slot are not drawn,
        // yet AddNum still pays them because it walks the list and not the slots.
        bool shown = i < rewards.size();
        if (shown) {
            if (Engine::GameObject* icon = slot->Find("Icon"))
                if (auto* image = icon->GetComponent<Engine::Image>())
                    image->SetSprite(ItemIconSprite(rewards[i].id));
            if (Engine::GameObject* num = slot->Find("NumText"))
                if (auto* text = num->GetComponent<Engine::Text>())
                    text->SetText("x" + std::to_string(rewards[i].num));
        }
        slot->SetActive(shown);
    }
    if (Engine::RectTransform* sparkle = ItemSparkleBlue.Get())
        sparkle->SetLocalPosition(rewards.size() == 1 ? Engine::Vector3{0, 182, 0}
                                                      : Engine::Vector3{0, 596, 0});

    Engine::Ref<UiReceiveTips> self(this);
    m_autoHide = Engine::Calls::Current().After(
        kAutoCloseTime,
        [self] {
            if (!self) return;
            // This call is already running, so its handle is cleared first and Hide has nothing to
            // cancel.
            self->m_autoHide = 0;
            self->Hide();
        },
        self);
}

void UiReceiveTips::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    if (name == "BtnDoubleReceive") {
        // Must come before Hide: it empties the held list, so the single grant inside Hide finds
        // nothing. A reward of 3 pays 6, not 9.
        AddNum(2);
        Hide();
    } else if (name == "BtnReceive" || name == "Mask") {
        Hide(); // grants once on the way out
    }
}

void UiReceiveTips::AddNum(int multiple) {
    if (!my_itemData) return;
    // The list leaves the member before anything is paid, so a nested call finds nothing to grant.
    // The reset is needed because a moved-from vector would still leave the optional engaged.
    std::vector<ItemData> rewards = std::move(*my_itemData);
    my_itemData.reset();
    for (const ItemData& reward : rewards)
        GameData::Instance().AddItemNum(ItemData(reward.id, multiple * reward.num));
}

void UiReceiveTips::Hide() {
    if (m_autoHide) Engine::Calls::Current().Cancel(m_autoHide);
    m_autoHide = 0;
    AddNum(1);
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
}

void UiReceiveTips::OnCloned(const Engine::CloneMap& map) {
    for (auto& slot : itemUI) slot.Remap(map);
    ItemSparkleBlue.Remap(map);
    popAnim.Remap(map);
}

} // namespace Block
