/*
 * Mirrors the sound, music, colour-mark and language settings in two-state switches and passes
 * changes straight to their owners. Init reads the owners' current values into the switches;
 * afterwards OnBtnClick picks the action by the pressed object's name. For the on/off switches it
 * flips the index first and reports the result, with 0 meaning on. Start wires the buttons, and
 * Update only times out a run of header presses.
 */
#include "screens/UiSetting.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/i18n/I18N.h"
#include "framework/ui/UIManager.h"
#include "model/ColourMarks.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UISwitchChild.h"

#include <spdlog/spdlog.h>

namespace Block {

using NoxUtils::AudioManager;
using NoxUtils::I18n::I18N;
using NoxUtils::I18n::LanguageCode;

void UiSetting::Start() {
    // Wiring twice would deliver each press twice, and a switch flipped twice ends up where it
    // began.
    if (!m_wired) {
        m_wired = true;
        if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
    }
    if (Engine::Text* version = txtVersion.Get()) version->SetText("V" + Engine::Application::version());
}

void UiSetting::Init() {
    if (Engine::GameObject* id = userId.Get()) id->SetActive(false);
    if (NoxUtils::UIPopAnimate* animator = pop.Get()) animator->PopStart();
    AudioManager& audio = AudioManager::Instance();
    if (NoxUtils::UISwitchChild* sound = scSound.Get()) sound->SetIndex(audio.canPlaySound ? 0 : 1);
    if (NoxUtils::UISwitchChild* music = scMusic.Get()) music->SetIndex(audio.canPlayMusic ? 0 : 1);
    if (NoxUtils::UISwitchChild* marks = scMarks.Get()) marks->SetIndex(ColourMarks::On() ? 0 : 1);
    ShowLanguage();
}

void UiSetting::ShowLanguage() {
    // Anything other than ZH shows as index 1, so the row has no state for a third language.
    if (NoxUtils::UISwitchChild* lang = scLang.Get())
        lang->SetIndex(I18N::Instance().gameLang() == LanguageCode::ZH ? 0 : 1);
}

void UiSetting::Update() {
    // The timer also runs down once after creation, as it starts at 1; that changes nothing
    // because the count is still 0.
    if (timeLast_click > 0) {
        timeLast_click -= Engine::Time::deltaTime();
        if (timeLast_click <= 0) clickTimes = 0;
    }
}

void UiSetting::OnBtnClick(Engine::RectTransform& trsTarget) {
    AudioManager& audio = AudioManager::Instance();
    audio.Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    const std::string& name = trsTarget.gameObject().name();
    if (name == "scSound") {
        if (NoxUtils::UISwitchChild* sound = scSound.Get()) {
            // The switch is the source of the new value: at index 0 (on) it goes to 1, and the
            // next line then reports false to the audio manager.
            sound->SetIndex(sound->index() == 0 ? 1 : 0);
            audio.SetSoundOpen(sound->index() == 0);
        }
    } else if (name == "scMusic") {
        if (NoxUtils::UISwitchChild* music = scMusic.Get()) {
            music->SetIndex(music->index() == 0 ? 1 : 0);
            audio.SetMusicOpen(music->index() == 0, true);
        }
    } else if (name == "scMarks") {
        if (NoxUtils::UISwitchChild* marks = scMarks.Get()) {
            marks->SetIndex(marks->index() == 0 ? 1 : 0);
            ColourMarks::Set(marks->index() == 0);
        }
    } else if (name == "btnYinSi") {
        OpenPage(userPrivacy);
    } else if (name == "btnYongHu") {
        OpenPage(userAgreement);
    } else if (name == "closeBtn") {
        Close();
    } else if (name == "btnHeader") {
        // The second is measured from the first press of a run and later presses do not extend it.
        // Presses at 0, 0.4 and 0.9 s count as 3, and one at 1.2 s starts again from 1.
        if (clickTimes == 0) timeLast_click = 1;
        ++clickTimes;
    } else if (name == "btnLangZh" || name == "btnLangEn") {
        // The language is set before the row is redrawn, since ShowLanguage reads it back from
        // I18N.
        I18N::Instance().setLanguage(name == "btnLangZh" ? LanguageCode::ZH : LanguageCode::EN);
        ShowLanguage();
    }
    // Reached by every press, even one whose name matches no branch, and only after a new sound
    // setting has been passed on.
    audio.Play(NoxUtils::E_AudioType::E_Click2, 1, false);
}

void UiSetting::OpenPage(const std::string& url) {
    if (url.empty()) {
        spdlog::warn("no address is set for this page (config/URLConfig)");
        return;
    }
    Engine::Application::OpenURL(url);
}

void UiSetting::Close() {
    if (NoxUtils::UIPopAnimate* animator = pop.Get())
        animator->PopEnd();
    else
        gameObject().SetActive(false);
    AudioManager::Instance().RemuseBGM();
}

void UiSetting::ClickCopyBtn() {
    if (!qqStr.empty()) Engine::Clipboard::Set(qqStr);
}

void UiSetting::OnCloned(const Engine::CloneMap& map) {
    pop.Remap(map);
    levelName.Remap(map);
    icon.Remap(map);
    fillImage.Remap(map);
    txtVersion.Remap(map);
    qqTex.Remap(map);
    nameTex.Remap(map);
    scSound.Remap(map);
    scMusic.Remap(map);
    scMarks.Remap(map);
    playerIcon.Remap(map);
    userId.Remap(map);
    playerId.Remap(map);
    scLang.Remap(map);
}

} // namespace Block
