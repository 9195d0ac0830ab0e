/*
 * Start subscribes to diamond updates and draws once; after that an update event leads back to
 * ShowDiamondsChangeTips, which reads GameData afresh and takes no value from the event. The
 * subscription holds a bare pointer to this object, so OnDestroy must end it with the token kept
 * from Start.
 */
#include "progress/ResidentUi.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/Format.h"
#include "framework/ui/UIManager.h"
#include "model/EventManager.h"
#include "progress/GameData.h"
#include "widgets/UIRollNumber.h"

namespace Block {

void ResidentUi::Start() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
    // The bar follows the diamonds from the start.
    if (!m_listening) {
        m_diamondToken = EventManager::AddDiamondUpdateEvent([this] { ShowDiamondsChangeTips(); });
        m_listening = true;
    }
    // Draws the current state without waiting for a first event.
    ShowDiamondsChangeTips();
}

void ResidentUi::OnDestroy() {
    if (m_listening) EventManager::RemoveDiamondUpdateEvent(m_diamondToken);
    m_listening = false;
}

void ResidentUi::OnBtnClick(Engine::RectTransform& trsTarget) {
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    if (trsTarget.gameObject().name() == "BtnIcon" && openSettings) openSettings();
}

void ResidentUi::ShowDiamondsChangeTips() {
    const GameData& data = GameData::Instance();
    const float offer = data.GetIsDiamondChange();
    // A hint fading out keeps the offer it showed rather than reading "0".
    if (Engine::Text* text = diamondsChangeTipsTxt.Get(); text && offer > 0)
        text->SetText(
            NoxUtils::I18n::Format(ConfigManager::Instance().GetKey("diamond_change_tips01"), offer));
    if (Engine::GameObject* tips = diamondsChangeTips.Get()) {
        Engine::CanvasGroup* group = tips->GetComponent<Engine::CanvasGroup>();
        // The group is added on first use, so the hint object needs no set-up of its own.
        if (!group) group = &tips->AddComponent<Engine::CanvasGroup>();
        // A fade begun less than 1 s ago may still be running; left alive, it would pull the alpha
        // against the new one.
        Engine::Tweens::Manager().Kill(*group);
        Engine::Tweens::DOFloat(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
            offer > 0 ? 1.f : 0.f, kFadeTime);
    }
    // The counter follows the diamonds whether or not there is an offer.
    if (NoxUtils::UIRollNumber* count = diamondsNum.Get()) count->SetTargetValue(data.diamondNum);
}

void ResidentUi::OnCloned(const Engine::CloneMap& map) {
    diamondsChangeTips.Remap(map);
    diamondsChangeTipsTxt.Remap(map);
    diamondsNum.Remap(map);
}

} // namespace Block
