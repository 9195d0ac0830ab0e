/*
 * Opening the window starts two things that run side by side: an endless tween of the money and a
 * coroutine that reveals the bottom bar. A button press then settles the run's counters through
 * runConfig, closes the window and reports through runChanged. Open can be called again while the
 * window is up, since it first drops the earlier tween and coroutine.
 */
#include "progress/PRADWithdraw.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "model/GameLevelConfig.h"
#include "widgets/UIPopAnimate.h"

#include <spdlog/spdlog.h>

namespace Block {
namespace {

constexpr const char* kShowBottom = "ShowBottom";
constexpr Engine::Vector3 kMoneyStart[4] = {{-99, -266, 0}, {-40, -200, 0}, {23, -219, 0}, {23, -206, 0}};
constexpr Engine::Vector3 kMoneyEnd[4] = {{-107, 65, 0}, {-40, 51, 0}, {23, 39, 0}, {86.4f, 34.5f, 0}};
constexpr float kMoneyStep = 0.2f;
constexpr float kMoneyPause = 2.f;

} // namespace

void PRADWithdraw::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void PRADWithdraw::Open() {
    gameObject().SetActive(true);
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    if (quence) quence.Kill();
    quence = {};

    auto placeAtStart = [self = Engine::Ref<PRADWithdraw>(this)] {
        if (!self) return;
        for (std::size_t i = 0; i < self->moneyTran.size(); ++i)
            if (Engine::RectTransform* t = self->moneyTran[i].Get()) t->SetLocalPosition(kMoneyStart[i]);
    };
    placeAtStart();
    auto seq = Engine::Tweens::Sequence();
    seq.AppendCallback(placeAtStart); // every loop starts from the same places
    for (std::size_t i = 0; i < moneyTran.size(); ++i)
        if (Engine::RectTransform* t = moneyTran[i].Get())
            seq.Append(Engine::Tweens::DOLocalMove(*t, kMoneyEnd[i], kMoneyStep));
    // With all four pieces a round takes 4 x 0.2 s of flight, one piece after another, plus the 2
    // s rest: 2.8 s.
    seq.AppendInterval(kMoneyPause);
    seq.SetLoops(-1).SetTarget(this);
    quence = seq;

    StopCoroutine(kShowBottom);
    if (Engine::GameObject* bottom = trsGoBottom.Get()) bottom->SetActive(false);
    StartCoroutine(ShowBottom(), kShowBottom);

    if (Engine::Text* tip = openTipTxt.Get())
        tip->SetText(ConfigManager::Instance().GetKey("open_rb_tips01"));
}

Engine::Coroutine PRADWithdraw::ShowBottom() {
    co_await Engine::WaitForSeconds{kBottomDelay};
    // The bar is looked up only after the wait, as it may have gone in the meantime.
    if (Engine::GameObject* bottom = trsGoBottom.Get()) bottom->SetActive(true);
}

void PRADWithdraw::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    GameLevelConfig* run = runConfig ? runConfig() : nullptr;
    // The counters as they were before the press, so that runChanged is called only for a real
    // change; without a run both are 0.
    const int rb = run ? run->RBNum() : 0, add = run ? run->AddRBNum() : 0;
    if (name == "BtnPlayAD") {
        if (run) {
            // A kept packet is used up first: with AddRBNum 2 and RBNum 10 this leaves 1 and 10.
            // Only at AddRBNum 0 is RBNum cleared.
            if (run->AddRBNum() > 0)
                run->SetAddRBNum(run->AddRBNum() - 1);
            else
                run->SetRBNum(0);
        }
        Close();
    } else if (name == "BtnClose") {
        // Closing keeps a packet for later only from RBNum 10 on: 12 and AddRBNum 0 become 0 and
        // 1, while 9 stays 9.
        if (run && run->RBNum() > 9) {
            run->SetAddRBNum(run->AddRBNum() + 1);
            run->SetRBNum(0);
        }
        Close();
    }
    if (run && (run->RBNum() != rb || run->AddRBNum() != add) && runChanged) runChanged();
    GameConfig::isOpenRBTips = false;
}

void PRADWithdraw::Close() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
}

void PRADWithdraw::OnBtnOpenRB() {
    gameObject().SetActive(false);
}

void PRADWithdraw::HideUi() {
    gameObject().SetActive(false);
}

void PRADWithdraw::OnDisable() {
    // A closed window keeps no endless animation running.
    if (quence) quence.Kill();
    quence = {};
}

void PRADWithdraw::OnCloned(const Engine::CloneMap& map) {
    for (auto& t : moneyTran) t.Remap(map);
    trsGoBottom.Remap(map);
    openTipTxt.Remap(map);
    popAnim.Remap(map);
    // The copy starts without a handle, so disabling it can't kill the source's animation.
    quence = {};
}

} // namespace Block
