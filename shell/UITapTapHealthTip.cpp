/*
 * Shows the health warning and acts on its one button. Open sets the words and keeps the type,
 * which BtnSure reads later to choose between ending the game and merely closing. Presses arrive
 * through OnBtnClick, after Start has given the window's transform to the UI manager.
 */
#include "shell/UITapTapHealthTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/ui/UIManager.h"
#include "shell/TapSDKCtrl.h"
#include "widgets/UIPopAnimate.h"

void UITapTapHealthTip::Start() {
    // A repeated Start must not add the listener twice.
    if (m_wired) return;
    m_wired = true;
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UITapTapHealthTip::Open(E_HealthTipType type) {
    if (NoxUtils::UIPopAnimate* animator = pop.Get()) animator->PopStart();
    mType = type;
    const bool overTime = type == E_HealthTipType::OverTime;
    auto& words = ConfigManager::Instance();
    if (Engine::Text* desc = txtDesc.Get())
        desc->SetText(words.GetKey(overTime ? "health_tip_overtime" : "health_tip_minor"));
    if (Engine::Text* button = txtBtn.Get())
        button->SetText(words.GetKey(overTime ? "health_tip_quit" : "health_tip_ok"));
}

void UITapTapHealthTip::BtnSure() {
    if (mType == E_HealthTipType::OverTime) TapSDKCtrl::I().LogoutGame();
    Close();
}

void UITapTapHealthTip::Close() {
    // With an animator, closing is left to PopEnd; without one the object is switched off at once.
    if (NoxUtils::UIPopAnimate* animator = pop.Get())
        animator->PopEnd();
    else
        gameObject().SetActive(false);
}

void UITapTapHealthTip::OnBtnClick(Engine::RectTransform& trsTarget) {
    if (trsTarget.gameObject().name() == "BtnSure") BtnSure();
}

void UITapTapHealthTip::OnCloned(const Engine::CloneMap& map) {
    txtDesc.Remap(map);
    txtBtn.Remap(map);
    pop.Remap(map);
}
