/*
 * Registers the dialog's buttons on waking, shows it with a pop motion and closes it on a press.
 * The home button leaves the run first; close and cancel only dismiss the dialog.
 */
#include "screens/UIBackHomeTips.h"

#include "core/run/GameManager.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "widgets/UIPopAnimate.h"

namespace Block {

void UIBackHomeTips::Awake() {
    if (NoxUtils::UIManager::Instance) NoxUtils::UIManager::Instance->AddBtnListener(transform());
}

void UIBackHomeTips::Open() {
    gameObject().SetActive(true);
    if (auto* pop = GetComponent<NoxUtils::UIPopAnimate>()) pop->PopStart();
}

void UIBackHomeTips::OnBtnClick(Engine::RectTransform& trsTarget) {
    const std::string& name = trsTarget.gameObject().name();
    // Other names are dropped before the click sound, so they neither play it nor close the
    // dialog.
    if (name != "BtnHome" && name != "BtnClose" && name != "BtnCancel") return;
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    if (name == "BtnHome" && GameManager::Instance) GameManager::Instance->OpenHomeUi();
    // With a pop component the closing is left to its end motion; without one the object is hidden
    // at once.
    if (auto* pop = GetComponent<NoxUtils::UIPopAnimate>())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
}

} // namespace Block
