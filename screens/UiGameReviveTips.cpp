/*
 * Offers a revive for a limited time, with one callback for going home and one for reviving.
 * ShowOverTips stores both and starts a countdown that ticks once a second. The offer ends by a
 * button or by the countdown reaching zero, which counts as going home. Each ending stops the
 * countdown, forgets both callbacks, runs the chosen one and plays the closing motion, so an offer
 * is answered once.
 */
#include "screens/UiGameReviveTips.h"

#include <string>

#include "core/run/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "screens/DialogButtons.h"
#include "widgets/UIPopAnimate.h"

namespace Block {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

namespace {
// Either callback may be empty, and calling an empty std::function would throw.
void Run(std::function<void()> action) {
    if (action) action();
}
} // namespace

void UiGameReviveTips::Start() {
    StartDialogButtons(transform(), btnAnim.Get());
}

void UiGameReviveTips::ShowOverTips(std::function<void()> callback1, std::function<void()> callback2) {
    gameObject().SetActive(true);
    if (auto* text = reviveText.Get()) {
        // Without a game manager the text shows 0 for both numbers.
        int limit = 0, left = 0;
        if (auto* game = GameManager::Instance) {
            limit = game->levelConfig.LimitADNum;
            left = game->levelConfig.GameADNum;
        }
        text->SetText(NoxUtils::I18n::Format(ConfigManager::Instance().GetKey("go_game_num"), limit, left));
    }
    homeAction = std::move(callback1);
    reviveAction = std::move(callback2);
    AudioManager::Instance().Play(E_AudioType::E_Down_Time5, 2, false);
    // The direct DownTime call below takes the first second off at once, so the player sees 9
    // first. Nine timed ticks follow, and the offer ends about nine seconds after opening.
    time = 10;
    if (auto* p = pop.Get()) p->PopStart();
    // Opening the dialog again during a countdown would otherwise leave two timers lowering the
    // same number.
    CancelCountdown();
    DownTime();
    // The first tick above may already have ended the offer (never with time = 10).
    if (time > 0)
        m_countdown = Engine::Calls::Current().Every(
            1.0f, 1.0f, [this] { DownTime(); }, Engine::Ref<Engine::Object>(this));
}

void UiGameReviveTips::DownTime() {
    time -= 1;
    if (auto* text = timeTex.Get()) text->SetText(std::to_string(time));
    if (time == 5) AudioManager::Instance().Play(E_AudioType::E_Down_Time5, 2, false);
    if (time > 0) return;
    CancelCountdown();
    // The callback is moved to a local and both members are cleared before it runs, so a call back
    // into this dialog finds no old action to repeat. The explicit null is needed because a
    // moved-from function has no guaranteed state.
    auto home = std::move(homeAction);
    homeAction = nullptr;
    reviveAction = nullptr;
    Run(std::move(home));
    if (auto* p = pop.Get()) p->PopEnd();
    AudioManager::Instance().StopSE();
}

void UiGameReviveTips::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    const bool home = name == "BtnHome" || name == "BtnClose";
    if (!home && name != "BtnRevive") return;
    auto& audio = AudioManager::Instance();
    // Silences the countdown sound before the click is played; the other way round, the click
    // would be cut off.
    audio.StopSE();
    audio.Play(E_AudioType::E_Click1, 1, false);
    // Stopped for both branches, as ADResurgence does not stop the countdown itself.
    CancelCountdown();
    if (home) {
        auto action = std::move(homeAction);
        homeAction = nullptr;
        reviveAction = nullptr;
        Run(std::move(action));
        if (auto* p = pop.Get()) p->PopEnd();
    } else {
        ADResurgence(); // closes the dialog and forgets both callbacks itself
    }
    audio.Play(E_AudioType::E_Click2, 1, false);
}

void UiGameReviveTips::ADResurgence() {
    // Counted down before the callback runs, so the revive code already sees the reduced number.
    if (auto* game = GameManager::Instance) game->levelConfig.GameADNum -= 1;
    auto action = std::move(reviveAction);
    homeAction = nullptr;
    reviveAction = nullptr;
    Run(std::move(action));
    if (auto* p = pop.Get()) p->PopEnd();
}

bool UiGameReviveTips::IsCounting() const {
    // An id of 0 means that no countdown was started; for any other id the scheduler is asked
    // whether the call is still pending.
    return m_countdown != 0 && Engine::Calls::Current().IsPending(m_countdown);
}

void UiGameReviveTips::CancelCountdown() {
    if (m_countdown != 0) Engine::Calls::Current().Cancel(m_countdown);
    m_countdown = 0;
}

void UiGameReviveTips::OnDestroy() {
    // The repeating call captures this object, so it must not outlive it.
    CancelCountdown();
}

void UiGameReviveTips::OnCloned(const Engine::CloneMap& map) {
    timeTex.Remap(map);
    reviveText.Remap(map);
    pop.Remap(map);
    btnAnim.Remap(map);
}

} // namespace Block
