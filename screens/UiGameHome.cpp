/*
 * Runs the home screen: it shows the diamond count, lights the red dots, offers a saved run and
 * sends button presses to the game or to other windows. Awake fills the screen and subscribes to
 * the events that later update the dots and the counter. Each dot's wiggle is a tween sequence
 * filed under the dot's transform, and the enable, disable and destroy handlers use that id to
 * resume, pause or kill it. Starting or continuing a run hides the screen, and ShowUi brings it
 * back.
 */
#include "screens/UiGameHome.h"

#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "model/EventManager.h"
#include "progress/GameData.h"
#include "progress/UISignIn.h"
#include "progress/UiDiamondChange.h"
#include "progress/UiTask.h"
#include "ranking/UI_StudentInfo.h"
#include "widgets/UIRollNumber.h"

#include <string>

namespace Block {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

void UiGameHome::Awake() {
    ShowDiamondsChangeTips();
    if (NoxUtils::UIManager::Instance) NoxUtils::UIManager::Instance->AddBtnListener(transform());
    RefreshTips();
    RefreshContinue();
    // Subscribes once. A second round would overwrite the tokens, and OnDestroy could no longer
    // remove the first handlers.
    if (!m_listening) {
        m_signToken =
            EventManager::AddRedTipsEvent(Event_Type::SignRed, [this](bool show) { SetShowSignTips(show); });
        m_taskToken =
            EventManager::AddRedTipsEvent(Event_Type::TaskRed, [this](bool show) { SetShowTaskTips(show); });
        m_diamondToken = EventManager::AddDiamondUpdateEvent([this] { ShowDiamondsChangeTips(); });
        m_listening = true;
    }
}

void UiGameHome::OnEnable() {
    // The calendar may have moved on while the screen was away (a run, a night left open).
    if (m_listening) {
        // The day is checked first, because the dots below are worked out from the player data.
        GameData::Instance().CheckNewDay();
        RefreshTips();
        RefreshContinue();
    }
    // Comes after the refresh, so it also reaches a sequence that the refresh has just built.
    for (const Engine::Ref<Engine::GameObject>& dot : {signTips, taskTips})
        if (dot) Engine::Tweens::Manager().PlayById(&dot->transform());
}

void UiGameHome::OnDisable() {
    for (const Engine::Ref<Engine::GameObject>& dot : {signTips, taskTips})
        if (dot) Engine::Tweens::Manager().PauseById(&dot->transform());
}

void UiGameHome::OnDestroy() {
    // The sequences loop without end and act on the dots' transforms, so they are killed here even
    // when nothing was subscribed.
    for (const Engine::Ref<Engine::GameObject>& dot : {signTips, taskTips})
        if (dot) Engine::Tweens::Manager().KillById(&dot->transform());
    if (!m_listening) return;
    EventManager::RemoveRedTipsEvent(Event_Type::SignRed, m_signToken);
    EventManager::RemoveRedTipsEvent(Event_Type::TaskRed, m_taskToken);
    EventManager::RemoveDiamondUpdateEvent(m_diamondToken);
    m_listening = false;
}

void UiGameHome::ShowUi() {
    gameObject().SetActive(true);
}

void UiGameHome::RefreshContinue() {
    const bool saved = RunSave::Exists();
    if (continueButton) continueButton->SetActive(saved);
    if (Engine::GameObject* play = playButton.Get()) {
        Engine::Vector3 at = play->transform().localPosition();
        // Play moves aside only if there is a continue button to make room for; otherwise it goes
        // back to x = 0. The other coordinates stay as they are.
        at.x = saved && continueButton ? kPlayShift : 0.f;
        play->transform().SetLocalPosition(at);
    }
}

void UiGameHome::ShowDiamondsChangeTips() {
    GameData& data = GameData::Instance();
    if (diamondsNum) diamondsNum->SetTargetValue(data.DiamondNum());
    if (gemChangeTips) gemChangeTips->SetActive(data.GetIsDiamondChange() > 0);
}

void UiGameHome::RefreshTips() {
    // Asked of the player data the sign-in window reads, so that the window is neither made
    // nor hidden just to light a dot.
    GameData& data = GameData::Instance();
    bool canSign = false;
    // One day that can be signed is enough to light the dot. Days count from 1, and once one is
    // found the rest are not asked.
    for (int day = 1; day <= UISignIn::kDays; ++day) canSign = canSign || data.isReceiveSign(day);
    SetShowSignTips(canSign);
    SetShowTaskTips(data.GetIsTaskReward());
}

void UiGameHome::SetShowSignTips(bool isShow) {
    SetShowTips(signTips.Get(), signEffect.Get(), isShow);
}

void UiGameHome::SetShowTaskTips(bool isShow) {
    SetShowTips(taskTips.Get(), taskEffect.Get(), isShow);
}

void UiGameHome::SetShowTips(Engine::GameObject* tips, Engine::ParticleSystem* effect, bool isShow) {
    if (tips) {
        tips->SetActive(isShow);
        if (isShow)
            Wiggle(tips->transform(), effect);
        else {
            // A hidden dot keeps no endless sequence running behind it.
            Engine::Tweens::Manager().KillById(&tips->transform());
            // The kill can stop the dot in mid-swing, so its rotation is set back to zero for the
            // next showing.
            tips->transform().SetLocalEulerAngles({});
        }
    }
    if (effect) effect->gameObject().SetActive(isShow);
}

// Every few seconds the dot shakes its head and its sparkle plays. One sequence per dot:
// a new start replaces the one running.
void UiGameHome::Wiggle(Engine::RectTransform& t, Engine::ParticleSystem* effect) {
    // Without the kill, each refresh would add another sequence turning the same dot. The reset
    // makes the new one start upright.
    Engine::Tweens::Manager().KillById(&t);
    t.SetLocalEulerAngles({});
    // The callback holds a reference and tests it on each loop, since the effect may be null or
    // may go away before the sequence does.
    Engine::Ref<Engine::ParticleSystem> sparkle(effect);
    auto seq = Engine::Tweens::Sequence();
    seq.AppendCallback([sparkle] {
        if (sparkle) sparkle->Restart();
    });
    // Six turns alternate between +10 and -10 degrees, ending at -10, and the next tween brings
    // the dot upright. One loop takes 6 * 0.1 + 0.05 + 3 = 3.65 seconds.
    for (int i = 0; i < 6; ++i) {
        float angle = i % 2 == 0 ? kWiggleAngle : -kWiggleAngle;
        seq.Append(Engine::Tweens::DOLocalRotate(t, {0, 0, angle}, kWiggleStep));
    }
    seq.Append(Engine::Tweens::DOLocalRotate(t, {}, kWiggleBack));
    seq.AppendInterval(kWigglePause);
    // The id must be this transform, as the kill, play and pause calls of this class look the
    // sequence up by it.
    seq.SetId(&t).SetTarget(&t).SetLoops(-1);
    // An event can light a dot while the screen is hidden; OnEnable then starts the paused
    // sequence.
    if (!gameObject().activeInHierarchy()) seq.Pause(); // goes on when the screen shows
}

void UiGameHome::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    auto& audio = AudioManager::Instance();
    audio.Play(E_AudioType::E_Click1, 1, false);
    if (name == "BtnPlayGame") {
        if (GameManager::Instance) GameManager::Instance->PlayGame();
        gameObject().SetActive(false);
    } else if (name == "BtnContinue") {
        // The run is read before anything is hidden, so a save that fails to read leaves the
        // player on this screen.
        auto run = RunSave::Read();
        if (run && GameManager::Instance) {
            GameManager::Instance->ContinueGame(*run);
            gameObject().SetActive(false);
        } else {
            RefreshContinue(); // the save did not read back and is gone
        }
    } else if (name == "BtnRank") {
        // The ranking board is reached through its own static pointer, so this branch needs no
        // window manager; the windows below do.
        if (UI_StudentInfo::I) UI_StudentInfo::I->Open();
    } else if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) {
        // The check-in button is the daily sign-in by another door.
        if (name == "BtnSign" || name == "btnPunchTheClock") {
            if (auto* sign = ui->GetWindow<UISignIn>(true)) sign->Open();
        } else if (name == "BtnTask") {
            if (auto* task = ui->GetWindow<UiTask>(true)) task->Open();
        } else if (name == "BtnDiamonds") {
            if (auto* exchange = ui->GetWindow<UiDiamondChange>(true)) exchange->Open();
        }
    }
    audio.Play(E_AudioType::E_Click2, 1, false);
}

} // namespace Block
