/*
 * The sign state lives in GameData; the window reads it to paint the cells and changes it when a
 * day is taken. Awake first collects the parts of the cells into listSign, which refreshSignUI
 * then fills on Open and after a reward is taken. Cells are pressed by name: the name is the
 * cell's index from 0, while isReceiveSign counts days from 1, hence the + 1 in the calls.
 */
#include "progress/UISignIn.h"

#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "model/EventManager.h"
#include "progress/GameData.h"
#include "progress/RewardScreens.h"
#include "widgets/UIPopAnimate.h"

#include <charconv>
#include <string>

namespace Block {
namespace {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

constexpr const char* kSignAtlas = "SignInSpriteAtlas";
constexpr const char* kCanTake = "yxz"; // the background of the day that can be taken now
constexpr const char* kWaiting = "wxz"; // every other day

template <class T>
T* ChildComponent(Engine::GameObject& cell, const char* name) {
    Engine::GameObject* child = cell.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void UISignIn::Awake() {
    BuildItems();
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UISignIn::BuildItems() {
    listSign.clear();
    for (const Engine::Ref<Engine::GameObject>& cellRef : go) {
        Engine::GameObject* cell = cellRef.Get();
        if (!cell) {
            // An empty entry keeps the places in listSign equal to the day indices; skipping it
            // would move later days one cell forward.
            listSign.emplace_back(nullptr, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        listSign.emplace_back(cell, ChildComponent<Engine::Text>(*cell, "TitleTxt"),
                              ChildComponent<Engine::Text>(*cell, "NumTxt"),
                              ChildComponent<Engine::Image>(*cell, "ItemIcon"), cell->Find("Mask"));
    }
}

void UISignIn::Open() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    refreshSignUI();
}

void UISignIn::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    if (name == "BtnClose") {
        AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
        Close();
        return;
    }
    int day = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), day);
    // The whole name has to be a number within 0..6: "3" tries the fourth day, while "3a" is not
    // read to its end and "7" is out of range.
    if (ec == std::errc() && end == name.data() + name.size() && day >= 0 && day < kDays) ReceiveReward(day);
}

void UISignIn::Close() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
}

int UISignIn::GetRewardIdx() const {
    return GameData::Instance().GetRewardIdx();
}

bool UISignIn::isReceiveSign(int idx) const {
    return GameData::Instance().isReceiveSign(idx);
}

void UISignIn::ReceiveReward(int idx) {
    GameData& data = GameData::Instance();
    if (idx < 0 || idx >= static_cast<int>(data.signReward.size())) return;
    if (!isReceiveSign(idx + 1)) {
        AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
        // A refusal has two tips: with 3 days taken, cell 1 answers that it is already received,
        // cell 5 that its day has not come.
        RewardScreens::ShowTipKey(idx < GetRewardIdx() ? "receive_already" : "day_insufficient");
        return;
    }
    AudioManager::Instance().Play(E_AudioType::E_LvUp1, 1, false);
    // The day is booked before the dialog opens and the cells are redrawn, so both already find it
    // taken. For cell 2 the index becomes 3.
    data.SetDayNum(0);
    data.SetRewardIndex(idx + 1);
    RewardScreens::OpenReward(data.signReward[idx]);
    refreshSignUI();
    EventManager::TryRedTipsEvent(Event_Type::SignRed, false);
}

void UISignIn::refreshSignUI() {
    GameData& data = GameData::Instance();
    const int taken = GetRewardIdx();
    const std::string dayFormat = ConfigManager::Instance().GetKey("day");
    for (int a = 0; a < static_cast<int>(listSign.size()) && a < kDays; ++a) {
        SignItem& item = listSign[a];
        if (Engine::Text* day = item.dayTxt.Get()) day->SetText(NoxUtils::I18n::Format(dayFormat, a + 1));
        // The seventh cell shows its three rewards as its template draws them.
        if (a < kDays - 1 && a < static_cast<int>(data.signReward.size()) && !data.signReward[a].empty()) {
            // Only the first record of a day is shown, though OpenReward is given all of them.
            const ItemData& reward = data.signReward[a].front();
            if (Engine::Text* num = item.numTxt.Get())
                num->SetText(NoxUtils::I18n::Format("x{0}", reward.Num()));
            if (Engine::Image* icon = item.itemIcon.Get()) {
                icon->SetSprite(RewardScreens::ItemIcon(reward.ID()));
                // Has to follow SetSprite, since the size is taken from the new icon.
                icon->SetNativeSize();
            }
        }
        if (Engine::GameObject* cell = item.myObj.Get())
            if (auto* background = cell->GetComponent<Engine::Image>())
                background->SetSprite(kSignAtlas, isReceiveSign(a + 1) ? kCanTake : kWaiting);
        // With 3 days taken the masks cover cells 0 to 2.
        if (Engine::GameObject* mask = item.mask.Get()) mask->SetActive(a < taken);
    }
}

void UISignIn::OnCloned(const Engine::CloneMap& map) {
    // BuildItems reads these references, so they must point to the copy's cells before it wakes.
    for (auto& cell : go) cell.Remap(map);
    popAnim.Remap(map);
    listSign.clear(); // rebuilt from the copy's own cells when it wakes
}

} // namespace Block
