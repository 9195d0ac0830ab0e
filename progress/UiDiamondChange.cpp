/*
 * Trades gems for money in steps, matched by index across three lists: the cells in changeItem,
 * the prices in diamondChangeArray and the done marks in diamondChangeStateArray. Awake writes the
 * fixed texts and binds the buttons once; Open and a successful exchange redraw what changes. A
 * press on an exchange button goes to ClickChange, which checks the trade and books it in
 * GameData.
 */
#include "progress/UiDiamondChange.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "progress/GameData.h"
#include "progress/RewardScreens.h"
#include "widgets/UIPopAnimate.h"

#include <string>

namespace Block {
namespace {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

// Null when the child or its Text is missing; callers then leave that label alone. A path such as
// "BtnChange/Text" leads through a child.
Engine::Text* TextAt(Engine::GameObject& cell, const char* path) {
    Engine::GameObject* child = cell.Find(path);
    return child ? child->GetComponent<Engine::Text>() : nullptr;
}

// The money of all steps together, done or not: what a full bar stands for.
int Total(const GameData& data) {
    int total = 0;
    for (const DiamondChangeData& step : data.diamondChangeArray) total += step.rbNum;
    return total;
}

} // namespace

void UiDiamondChange::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
    InitChangeUI();
}

void UiDiamondChange::InitChangeUI() {
    const GameData& data = GameData::Instance();
    ConfigManager& texts = ConfigManager::Instance();
    // Stops at the end of the shorter list, so surplus cells keep their template texts and get no
    // click action.
    for (int i = 0;
         i < static_cast<int>(changeItem.size()) && i < static_cast<int>(data.diamondChangeArray.size());
         ++i) {
        Engine::GameObject* cell = changeItem[i].Get();
        if (!cell) continue;
        const DiamondChangeData& step = data.diamondChangeArray[i];
        if (Engine::Text* money = TextAt(*cell, "RBNum"))
            money->SetText(NoxUtils::I18n::Format(texts.GetKey("exchange_money"), step.rbNum));
        if (Engine::Text* price = TextAt(*cell, "BtnChange/Text"))
            price->SetText(NoxUtils::I18n::Format(texts.GetKey("exchange_price"), step.diamondNum));
        if (Engine::GameObject* button = cell->Find("BtnChange"))
            if (auto* b = button->GetComponent<Engine::Button>()) {
                Engine::Ref<UiDiamondChange> self(this);
                // Add stacks actions, so a second run of InitChangeUI would make one press call
                // ClickChange twice.
                b->onClick().Add([self, i] {
                    if (self) self->ClickChange(i);
                });
            }
    }
}

void UiDiamondChange::Open() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    RefreshChangeUI();
}

void UiDiamondChange::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    // The exchange buttons click through ClickChange.
    if (name == "BtnChange") return;
    AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
    if (name == "BtnClose") {
        if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
            pop->PopEnd();
        else
            gameObject().SetActive(false);
    }
}

void UiDiamondChange::RefreshChangeUI() {
    const GameData& data = GameData::Instance();
    for (int i = 0; i < static_cast<int>(changeItem.size()); ++i) {
        Engine::GameObject* cell = changeItem[i].Get();
        if (!cell) continue;
        // A cell with no entry in the state list counts as not exchanged.
        const bool exchanged =
            i < static_cast<int>(data.diamondChangeStateArray.size()) && data.diamondChangeStateArray[i] > 0;
        if (Engine::GameObject* mask = cell->Find("Mask")) mask->SetActive(exchanged);
    }
    const int total = Total(data);
    // Steps of 10, 20 and 30 make a total of 60; after the first two the bar stands at 0.5.
    if (Engine::Image* bar = rbSlider.Get())
        bar->SetFillAmount(
            total > 0 ? static_cast<float>(data.DiamondChangeRBNum()) / static_cast<float>(total) : 0.f);
    if (Engine::Text* mine = myDiamondNum.Get())
        mine->SetText("<size=65>" + ConfigManager::Instance().GetKey("exchange_my_gems") + "</size>" +
                      Engine::ToText(data.DiamondNum()));
    if (Engine::Text* done = myDiamondChangeNum.Get())
        done->SetText(NoxUtils::I18n::Format("{0}/{1}", data.DiamondChangeRBNum(), total));
}

void UiDiamondChange::ClickChange(int idx) {
    AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
    GameData& data = GameData::Instance();
    const int steps = static_cast<int>(data.diamondChangeArray.size());
    if (idx < 0 || idx >= steps || idx >= static_cast<int>(data.diamondChangeStateArray.size())) return;
    // A finished step ends here without a tip.
    if (data.diamondChangeStateArray[idx] >= 1) return;
    // Step 0 has none before it, so order never holds it back; step 2 waits until step 1 is
    // marked.
    if (idx >= 1 && data.diamondChangeStateArray[idx - 1] == 0) {
        RewardScreens::ShowTipKey("exchange_in_order");
        return;
    }
    const DiamondChangeData& step = data.diamondChangeArray[idx];
    // The count can hold fractions: 99.5 doesn't pay a price of 100, and then nothing is changed.
    if (data.DiamondNum() >= static_cast<float>(step.diamondNum)) {
        data.SetDiamondChangeRBNum(data.DiamondChangeRBNum() + step.rbNum);
        data.SetDiamondNum(0); // the whole count is spent, not only the price
        data.SetDiamondChangeStateArray(idx, 1);
        // Comes after the three writes, as it reads all of them back.
        RefreshChangeUI();
    } else {
        RewardScreens::ShowTipKey("exchange_gems_short");
    }
}

void UiDiamondChange::OnCloned(const Engine::CloneMap& map) {
    // Only the references are turned to the copy here; its buttons are bound by its own Awake.
    for (auto& cell : changeItem) cell.Remap(map);
    rbSlider.Remap(map);
    myDiamondNum.Remap(map);
    myDiamondChangeNum.Remap(map);
    rbIcon.Remap(map);
    popAnim.Remap(map);
}

} // namespace Block
