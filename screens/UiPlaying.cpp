/*
 * Keeps the in-run overlay in step with the game and turns its button presses into board
 * operations. Awake registers the event listeners and hides the screen; StartGame resets the
 * widgets and shows it. From then on events reach the handlers, which update labels, bars and
 * badges from the run's GameLevelConfig, from GameData or from the event's own value. Presses
 * enter through OnBtnClick, where the item actions consult GameConfig::isPlayGame, the item count
 * and whether the item is already armed. The hand hint runs beside this as a named coroutine that
 * touches restart.
 */
#include "screens/UiPlaying.h"

#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"
#include "model/GameLevelConfig.h"
#include "model/GameUtlis.h"
#include "progress/GameData.h"
#include "progress/ItemData.h"
#include "progress/PRADWithdraw.h"
#include "progress/UiDiamondChange.h"
#include "progress/UiRBOpenTips.h"
#include "ranking/UI_StudentInfo.h"
#include "screens/UIBackHomeTips.h"
#include "screens/UIRoot.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiNewGameScoreAnim.h"
#include "screens/UiReceiveItemTips.h"
#include "widgets/UIRollNumber.h"

#include <string>

namespace Block {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

namespace {

constexpr const char* kTarget = "100"; // the red-packet target label never changes

// Looked up at each use instead of being kept, and null while there is no board or no operations
// object; callers check for that.
OperatingMgr* Ops() {
    return BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
}

UIDrag* RemovePreview() {
    OperatingMgr* ops = Ops();
    return ops ? ops->m_RemovepPeview.Get() : nullptr;
}

UiReceiveItemTips* ItemGift() {
    return UIRoot::Ins ? UIRoot::Ins->uiReceiveItemTips.Get() : nullptr;
}

void ShowItemGift(ItemData& item) {
    if (UiReceiveItemTips* gift = ItemGift()) gift->ShowAddItemTips(item);
}

// Points into the GameManager's own config, so the result is for immediate use and must not be
// stored beyond the manager's life.
GameLevelConfig* Run() {
    return GameManager::Instance ? &GameManager::Instance->levelConfig : nullptr;
}

void SetShown(const Engine::Ref<Engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Click() {
    AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
}

// Both accessors go through a Ref because the slider can disappear while the tween runs. The
// slider is also handed over as the tween's target, which is how Kill(*slider) finds the movement
// later.
Engine::TweenHandle SlideTo(Engine::Slider& slider, float value, float duration) {
    Engine::Ref<Engine::Slider> s(&slider);
    return Engine::Tweens::DOFloat(
        &slider, [s] { return s ? s->value() : 0.f; },
        [s](float v) {
            if (s) s->SetValue(v);
        },
        value, duration);
}

} // namespace

void UiPlaying::Awake() {
    // The data store announces its diamonds while it loads; it must exist before this screen
    // listens, or the listener would reach for a store still being made.
    GameData::Instance();
    // Registering twice would overwrite the tokens and leave the first set of listeners impossible
    // to remove. The lambdas hold this screen directly, so OnDestroy has to take them out.
    if (!m_listening) {
        m_itemToken = EventManager::AddItemEvent([this](ItemData& item) { ItemChangeEvent(item); });
        m_scoreToken = EventManager::AddGameScoreEvent([this](int value) { UpdateScore(value); });
        m_passToken =
            EventManager::AddGamePassEvent([this](GameLevelConfig& config) { GamePassCall(config); });
        m_rbNumToken = EventManager::AddGamRBNumEvent([this](int value) { UpDateRBNum(value); });
        m_rbAddToken = EventManager::ADDRBADDEvent([this] { UpDateRBAddNum(); });
        m_diamondToken = EventManager::AddDiamondUpdateEvent([this] { ShowDiamondsChangeTips(); });
        m_listening = true;
    }
    if (NoxUtils::UIManager::Instance) NoxUtils::UIManager::Instance->AddBtnListener(transform());
    gameObject().SetActive(false);
}

void UiPlaying::OnDestroy() {
    if (!m_listening) return;
    EventManager::RemoveItemEvent(m_itemToken);
    EventManager::RemoveGameScoreEvent(m_scoreToken);
    EventManager::ReomvePassEvent(m_passToken);
    EventManager::RemoveGamRBNumEvent(m_rbNumToken);
    EventManager::ReomveRBADDEvent(m_rbAddToken);
    EventManager::RemoveDiamondUpdateEvent(m_diamondToken);
    m_listening = false;
}

void UiPlaying::StartGame() {
    // Allows the full-bar dialog to open once more in the new run; UpDateRBNum sets the flag when
    // it does.
    GameConfig::isOpenRBTips = false;
    gameObject().SetActive(true);
    // Jumps to the value, whereas UpdateScore sets a target to roll to.
    if (scoreText) scoreText->ForceSetValue(static_cast<float>(Run() ? Run()->GameScore() : 0));
    // A bar still moving from the last run would otherwise overwrite the reset.
    for (const Engine::Ref<Engine::Slider>& slider : {scoreSlider, rbIconSlider})
        if (slider) {
            Engine::Tweens::Manager().Kill(*slider);
            slider->SetValue(0);
        }
    // The icon stays hidden until UpDateRBNum brings a value above 0.
    if (rbIconSlider) rbIconSlider->gameObject().SetActive(false);
    SetRankText();
    SetText(targetRBNumTxt, kTarget);
    GameData& data = GameData::Instance();
    // Pushes the current counts through the event handler, so labels and badges are right before
    // the first item changes.
    ItemChangeEvent(data.removeItem);
    ItemChangeEvent(data.resetItem);
    ItemChangeEvent(data.rotateItem);
    SetShown(targetRBEffect, false);
    SetShown(rBRedTipsObj, false);
    SetShown(overTips, false);
    // The hint is stopped before the hand is hidden, so a wait left from the last run cannot bring
    // it back.
    StopCoroutine(kHandMove);
    SetShown(handObj, false);
    ShowDiamondsChangeTips();
}

void UiPlaying::SetRankText() {
    int rank = UI_StudentInfo::I ? UI_StudentInfo::I->GetRankNum() : 0;
    auto& config = ConfigManager::Instance();
    SetText(rankText, rank <= 0 ? config.GetKey("rank_num_tips11")
                                : NoxUtils::I18n::Format(config.GetKey("rank_num_tips05"), rank));
}

void UiPlaying::ItemChangeEvent(ItemData& itemData) {
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::RectTransform> badge;
    // Item 1 is remove, 2 is turn and 3 is renew; the same numbers are used for TakeBackLentItem
    // and SpendItem below. Another id changes nothing on this screen.
    switch (itemData.ID()) {
    case 1:
        text = itemDesNumText;
        badge = desItemAddTips;
        break;
    case 2:
        text = itemRotateNumText;
        badge = rotateItemAddTips;
        break;
    case 3:
        text = itemResetNumText;
        badge = resetItemAddTips;
        break;
    default:
        return;
    }
    SetText(text, std::to_string(itemData.Num()));
    if (badge) badge->gameObject().SetActive(itemData.Num() <= 0);
}

void UiPlaying::UpdateScore(int) {
    if (!scoreText) return;
    GameLevelConfig* run = Run();
    // The event's value is ignored and the run is read instead, so the label follows the run's own
    // score, or 0 without a run.
    scoreText->SetTargetValue(static_cast<float>(run ? run->GameScore() : 0));
    // The banner shows as the score passes the best, not once the rolling number rests: a
    // player who keeps placing would never see it.
    if (!run || !GameConfig::isPlayGame) return;
    int best = GameUtlis::GetHistoryScore();
    // The banner needs an earlier best to beat and comes once per run. With a best of 500, a score
    // of 500 does nothing and 510 opens it; with a best of 0 it stays away.
    if (run->isPopMaxScoreTips || best <= 0 || best >= run->GameScore()) return;
    // Set before the window is fetched, so later score events in this run do not try again.
    run->isPopMaxScoreTips = true;
    if (auto* ui = NoxUtils::UIManager::Instance)
        if (auto* banner = ui->GetWindow<UiNewGameScoreAnim>(true)) banner->Open(nullptr);
}

void UiPlaying::GamePassCall(GameLevelConfig&) {
    SetRankText();
    SetText(targetRBNumTxt, kTarget);
}

void UiPlaying::UpDateRBNum(int value) {
    // Both sides become float before dividing, since an integer division would give 0 until the
    // bar is full. With a target of 20, for example, 5 gives 0.25.
    const float v = static_cast<float>(value) / static_cast<float>(GameConfig::TargetRBNum);
    // Earlier movements are stopped first, so two tweens do not pull one bar towards different
    // values.
    for (const Engine::Ref<Engine::Slider>& slider : {scoreSlider, rbIconSlider})
        if (slider) Engine::Tweens::Manager().Kill(*slider);
    if (scoreSlider) SlideTo(*scoreSlider, v, kBarTime);
    if (rbIconSlider) {
        // Shown before the slide so that the movement is visible; the completion below hides it
        // again once the bar is empty or full.
        if (v > 0) rbIconSlider->gameObject().SetActive(true);
        Engine::Ref<UiPlaying> self(this);
        SlideTo(*rbIconSlider, v, kBarTime).OnComplete([self, v] {
            if (!self) return;
            // Checked when the slide ends, a second after the event, because the run may have
            // finished meanwhile. The flag keeps further full-bar events from opening the dialog
            // again in the same run.
            if (v >= 1 && !GameConfig::isOpenRBTips && GameConfig::isPlayGame) {
                GameConfig::isOpenRBTips = true;
                if (OperatingMgr* ops = Ops()) {
                    ops->SetOldDefaultBlock();
                    ops->HideLineTips();
                }
                if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance)
                    if (auto* tips = ui->GetWindow<UiRBOpenTips>(true)) tips->Open();
            }
            if (self->rbIconSlider) self->rbIconSlider->gameObject().SetActive(v > 0 && v < 1);
        });
    }
    SetText(targetRBNumTxt, kTarget);
    // The glow follows the new value at once and does not wait for the bar to arrive.
    SetShown(targetRBEffect, v >= 1);
}

void UiPlaying::UpDateRBAddNum() {
    GameLevelConfig* run = Run();
    int waiting = run ? run->AddRBNum() : 0;
    SetShown(rBRedTipsObj, waiting > 0);
    SetText(addRBNumTxt, std::to_string(waiting));
    // A changed count begins a fresh wait, and hides the hand at once if it was showing.
    RestartHandMove();
}

void UiPlaying::OnClickTargetRB() {
    GameLevelConfig* run = Run();
    // Opens with at least 10 red packets in the run or at least one waiting: 9 and 0 does nothing,
    // while 10 and 0 or 0 and 1 opens the window.
    if (!run || (run->RBNum() <= 9 && run->AddRBNum() <= 0)) return;
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance)
        if (auto* withdraw = ui->GetWindow<PRADWithdraw>(true)) withdraw->Open();
}

void UiPlaying::ShowDiamondsChangeTips() {
    GameData& data = GameData::Instance();
    if (diamondsNum) diamondsNum->SetTargetValue(data.DiamondNum());
    SetShown(gemChangeTips, data.GetIsDiamondChange() > 0);
}

void UiPlaying::PlayDiamondEffect() {
    if (BulletImpactMetalDemo) BulletImpactMetalDemo->Restart();
}

// ---- items

void UiPlaying::BlockRotate() {
    Click();
    if (!GameConfig::isPlayGame) return;
    // Only one of remove and turn may be armed, so a pending removal is cancelled before anything
    // else is decided. BlockDestroy does the reverse.
    if (UIDrag* preview = RemovePreview()) preview->RestItemRemove();
    ItemData& item = GameData::Instance().rotateItem;
    if (item.Num() <= 0) {
        ShowItemGift(item);
        return;
    }
    OperatingMgr* ops = Ops();
    if (!ops) return;
    if (GameConfig::isCanRotate) {
        // Disarmed unused: a lent turn goes back, and the board may have no move left.
        ops->SetOldDefaultBlock();
        GameData::Instance().TakeBackLentItem(2);
        ops->EndAllGames();
        return;
    }
    // Nothing on offer can be turned, so the mode stays off and a silent tip explains why; the
    // empty last argument means no sound.
    if (!ops->isBlockRotate()) {
        GameConfig::isCanRotate = false;
        if (UIRoot::Ins && UIRoot::Ins->uiGameStateTips)
            UIRoot::Ins->uiGameStateTips->ShowTips(ConfigManager::Instance().GetKey("not_rotate_block_tips"),
                                                   nullptr, "");
        return;
    }
    ops->ShowRotateIcon();
    GameConfig::isCanRotate = true;
}

void UiPlaying::BlockDestroy() {
    Click();
    if (!GameConfig::isPlayGame) return;
    OperatingMgr* ops = Ops();
    if (GameConfig::isCanRotate && ops) ops->SetOldDefaultBlock();
    ItemData& item = GameData::Instance().removeItem;
    if (item.Num() <= 0) {
        ShowItemGift(item);
        return;
    }
    UIDrag* preview = RemovePreview();
    if (!preview) return;
    // A press while removal is armed cancels it, gives back a lent item and checks for the end of
    // the game, as in BlockRotate. Otherwise the preview goes to its default position.
    if (preview->isUseDesItem) {
        preview->RestItemRemove();
        GameData::Instance().TakeBackLentItem(1);
        if (ops) ops->EndAllGames();
    } else
        preview->RemoveDefaultPos();
}

void UiPlaying::BlockRest() {
    if (!GameConfig::isPlayGame) {
        Click();
        return;
    }
    // Renewing acts at once and has no armed state, so the item is spent right here.
    ItemData& item = GameData::Instance().resetItem;
    if (item.Num() > 0) {
        // This branch has its own sound, which is why the plain click is played separately in the
        // other branches and not at the top.
        AudioManager::Instance().Play(E_AudioType::E_Refresh_Item, 1, false);
        if (OperatingMgr* ops = Ops()) {
            // An armed turn and a running drag are cleared first, because the blocks they refer to
            // are about to be rebuilt.
            ops->SetOldDefaultBlock();
            ops->DragClear();
            ops->ReBuildNewBlock(true);
        }
        GameData::Instance().SpendItem(3);
        return;
    }
    Click();
    UiReceiveItemTips* gift = ItemGift();
    // An offer that is already open is left alone, so repeated presses do not restart its opening
    // animation.
    if (gift && !gift->gameObject().activeInHierarchy()) gift->ShowAddItemTips(item);
}

// ---- buttons and the hand hint

void UiPlaying::OnBtnClick(Engine::RectTransform& trsTarget) {
    // Buttons are told apart by their object names, so renaming one in the scene disconnects it
    // here without an error.
    const std::string& name = trsTarget.gameObject().name();
    if (name == "BtnUseRotateItem") {
        BlockRotate();
    } else if (name == "BtnUseDesItem") {
        BlockDestroy();
    } else if (name == "BtnUseResetItem") {
        BlockRest();
    } else if (name == "BtnTargetRB") {
        // The item actions check for a running game themselves; this button and the home button
        // are checked here. The diamond exchange opens in either case.
        if (GameConfig::isPlayGame) OnClickTargetRB();
    } else if (name == "BtnHome") {
        Click();
        if (GameConfig::isPlayGame && UIRoot::Ins && UIRoot::Ins->uiBackHomeTips)
            UIRoot::Ins->uiBackHomeTips->Open();
    } else if (name == "BtnDiamonds") {
        if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance)
            if (auto* exchange = ui->GetWindow<UiDiamondChange>(true)) exchange->Open();
    }
}

void UiPlaying::Update() {
    if (Engine::Input::touchCount() > 0) RestartHandMove();
}

// Stopping by name first keeps a single hint running, however many touches arrive. A hidden screen
// starts none.
void UiPlaying::RestartHandMove() {
    StopCoroutine(kHandMove);
    if (gameObject().activeInHierarchy()) StartCoroutine(HandMove(), kHandMove);
}

// Each start hides the hand and waits 5 s. With a red packet waiting, a touch at 0 s brings the
// hand at 5 s; a touch at 7 s hides it until 12 s.
Engine::Coroutine UiPlaying::HandMove() {
    auto waiting = [] {
        GameLevelConfig* run = Run();
        return run && run->AddRBNum() > 0;
    };
    SetShown(handObj, false);
    while (waiting()) {
        co_await Engine::WaitForSeconds{kHandDelay};
        // The packets may have been opened during the wait, so the count is read again before the
        // hand appears. Once shown, the hand stays while the loop keeps checking.
        if (!waiting()) break;
        SetShown(handObj, true);
    }
    SetShown(handObj, false);
}

} // namespace Block
