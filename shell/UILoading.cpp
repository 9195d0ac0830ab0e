/*
 * Holds the main scene back until the anti-addiction bridge gives its go-ahead, and fills the bar
 * meanwhile. Start hands the bridge a callback into LoadGame, which begins the load with
 * activation off and starts the first fill. The end of that fill lowers isGoWeChatLogin, and
 * Update runs the last step once the load has also reached 0.9. FinishBar then fills the rest and
 * lets the scene activate.
 */
#include "shell/UILoading.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/TapSDKCtrl.h"

#include <spdlog/spdlog.h>

bool UILoading::StartupPending() {
    if (!Instance) return false;
    if (Instance->mAysncLoad || !Instance->m_kitAsked) return true;
    return !TapSDKCtrl::I().answered();
}

void UILoading::Awake() {
    Instance = this;
}

void UILoading::OnDestroy() {
    // Another loader may have taken Instance since; only the loader it points to clears it.
    if (Instance == this) Instance = nullptr;
}

void UILoading::Start() {
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (Engine::GameObject* root = trsImgBarRoot.Get()) root->SetActive(false);
    Engine::Ref<UILoading> self(this);
    m_kitAsked = true;
    TapSDKCtrl::I().Init([self] {
        if (self) self->LoadGame();
    });
}

void UILoading::LoadGame() {
    if (mAysncLoad) return; // the main scene loads once
    if (Engine::GameObject* root = trsImgBarRoot.Get()) root->SetActive(true);
    mAysncLoad = Engine::Runtime::Current().scenes().LoadSceneAsync(mainSceneName);
    if (!mAysncLoad) {
        spdlog::error("the loading scene cannot load '{}': no such scene", mainSceneName);
        return;
    }
    mAysncLoad->allowSceneActivation = false;
    Engine::Ref<UILoading> self(this);
    auto done = [self] {
        if (self) self->isGoWeChatLogin = false;
    };
    if (Engine::Image* bar = imgBar.Get()) {
        bar->SetFillAmount(0);
        Engine::Tweens::DOFloat(
            bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, kFirstFill,
            kFirstFillTime)
            .OnComplete(done);
    } else {
        Engine::Tweens::Sequence().AppendInterval(kFirstFillTime).AppendCallback(done).SetTarget(this);
    }
}

bool UILoading::LastStepDue() const {
    // The flag starts true, so a scene built within the 3 s still waits for the first fill.
    return mAysncLoad && mAysncLoad->progress >= 0.9f && !isGoWeChatLogin;
}

double UILoading::NextChangeIn() const {
    return LastStepDue() ? 0 : kNever;
}

void UILoading::Update() {
    if (LastStepDue()) {
        isGoWeChatLogin = true;
        DeltaLogin();
    }
}

void UILoading::DeltaLogin() {
    if (isPreLogin) return;
    isPreLogin = true;
    StartCoroutine(FinishBar());
}

Engine::Coroutine UILoading::FinishBar() {
    if (Engine::Image* bar = imgBar.Get())
        Engine::Tweens::DOFloat(
            bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1.f,
            kLastFillTime);
    // As long as the fill above, so the bar is full at the switch; without a bar the wait still
    // runs.
    co_await Engine::WaitForSeconds{kLastFillTime};
    if (mAysncLoad) mAysncLoad->allowSceneActivation = true;
}

void UILoading::OnCloned(const Engine::CloneMap& map) {
    imgBar.Remap(map);
    trsImgBarRoot.Remap(map);
}
