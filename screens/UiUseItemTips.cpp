/*
 * Offers one randomly drawn item as a rescue and turns the player's answer into either an item in
 * use or the decline callback. Open draws the item, fills in the texts and starts the wait that
 * brings up the close button. OnBtnClick takes only the first answer. UseItem lends the item,
 * closes the dialog, has the HUD start using it and takes the loan back if it was not armed.
 */
#include "screens/UiUseItemTips.h"

#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/MyRandom.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "progress/GameData.h"
#include "screens/ItemIcon.h"
#include "screens/UIRoot.h"
#include "screens/UiPlaying.h"
#include "widgets/UIPopAnimate.h"

#include <spdlog/spdlog.h>

namespace Block {

void UiUseItemTips::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UiUseItemTips::Open(int num, std::function<void()> _callback) {
    callback = std::move(_callback);
    m_answered = false;

    int id = NoxUtils::MyRandom::Range(1, 4);
    OperatingMgr* ops = BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
    // Item 2 rotates pieces, so it is offered only if some piece can rotate. Otherwise, or when
    // there is no board to ask, item 1 takes its place.
    if (id == 2 && !(ops && ops->GetIsAnyRotate())) id = 1;
    item = ItemData(id, GameConfig::UseItemNum);

    ConfigManager& texts = ConfigManager::Instance();
    if (Engine::Text* t = tipsTxt.Get()) t->SetText(NoxUtils::I18n::Format(texts.GetKey("place_tips"), num));
    // The text key is built from the id: item 3 reads "give_use_tips03".
    if (Engine::Text* t = useTipsTxt.Get()) t->SetText(texts.GetKey("give_use_tips0" + std::to_string(id)));
    if (Engine::Image* icon = itemIcon.Get()) {
        icon->SetSprite(ItemIconSprite(id));
        icon->SetNativeSize();
        icon->transform().SetLocalPosition(id == 2 ? Engine::Vector3{5, 0, 0} : Engine::Vector3{3, 0, 0});
    }
    if (Engine::Text* t = itemNumText.Get()) t->SetText("x" + std::to_string(item.num));
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();

    // A wait still running from an earlier offer would show the close button too early in this
    // one, so it is stopped by name before the button is hidden and a new wait begins.
    StopCoroutine("ShowClose");
    if (Engine::RectTransform* close = btnClose.Get()) close->gameObject().SetActive(false);
    StartCoroutine(M_ShowClose(), "ShowClose");
}

Engine::Coroutine UiUseItemTips::M_ShowClose() {
    co_await Engine::WaitForSeconds{static_cast<float>(GameConfig::showCloseTime)};
    // The button is looked up after the wait, not before it, because it may have gone in the
    // meantime.
    if (Engine::RectTransform* close = btnClose.Get()) close->gameObject().SetActive(true);
}

void UiUseItemTips::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    // One answer per offer: presses while the dialog closes change nothing.
    if (m_answered) return;
    if (name == "BtnRevive") {
        UseItem();
    } else if (name == "BtnClose") {
        // Set before the callback runs, so code that asks answered() from inside it already gets
        // true.
        m_answered = true;
        if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
            pop->PopEnd();
        else
            gameObject().SetActive(false);
        // The callback is moved out and the member cleared before the call. It may open this
        // dialog again, which assigns a new callback; that must neither replace a function while
        // it runs nor be wiped afterwards.
        std::function<void()> declined = std::move(callback);
        callback = nullptr;
        if (declined) declined();
    }
}

void UiUseItemTips::UseItem() {
    m_answered = true;
    GameData& data = GameData::Instance();
    // Lent before the HUD is asked to use it; the check at the end undoes the loan if arming
    // fails.
    data.LendItem(item);
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_LvUp1, 1, false);
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
    UiPlaying* hud = UIRoot::Ins ? UIRoot::Ins->uiPlaying.Get() : nullptr;
    if (!hud) {
        spdlog::error("the rescue item {} was granted but there is no HUD to use it", item.id);
        return;
    }
    switch (item.id) {
    case 2:
        hud->BlockRotate();
        break;
    case 3:
        hud->BlockRest();
        break;
    default:
        hud->BlockDestroy();
        break;
    }
    // An item that could not be armed was not used.
    OperatingMgr* ops = BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
    UIDrag* preview = ops ? ops->m_RemovepPeview.Get() : nullptr;
    // Read after the HUD call, because that call is what sets the flags. Item 2 counts as armed
    // when isCanRotate is on, item 3 always does, and item 1 needs a removal preview with
    // isUseDesItem set. With no preview, item 1 is taken back.
    const bool armed =
        item.id == 2 ? GameConfig::isCanRotate : item.id == 3 || (preview && preview->isUseDesItem);
    if (!armed) data.TakeBackLentItem(item.id);
}

void UiUseItemTips::OnCloned(const Engine::CloneMap& map) {
    itemIcon.Remap(map);
    itemNumText.Remap(map);
    popAnim.Remap(map);
    btnClose.Remap(map);
    tipsTxt.Remap(map);
    useTipsTxt.Remap(map);
}

} // namespace Block
