/*
 * Shows a message on a rising backdrop, then hides it and runs the remembered callback. ShowTips
 * stores the text and callback and activates the object; OnEnable starts the rise and its
 * completion calls Arrived.
 */
#include "screens/UiGameStateTips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"

namespace Block {

void UiGameStateTips::ShowTips(const std::string& msg, std::function<void()> call,
                               const std::string& mouseStr) {
    if (auto* text = tipsText.Get()) text->SetText(msg);
    // A callback replaced during a rise is dropped without being run.
    callback = std::move(call);
    gameObject().SetActive(true);
    // An empty name means "no sound"; the audio manager would only warn about it.
    if (!mouseStr.empty()) NoxUtils::AudioManager::Instance().Play(mouseStr, 1, false);
    transform().SetAsLastSibling();
}

bool UiGameStateTips::IsShowing() const {
    return gameObject().activeInHierarchy();
}

std::string UiGameStateTips::ShownText() const {
    if (!IsShowing()) return {};
    auto* text = tipsText.Get();
    return text ? text->text() : std::string();
}

void UiGameStateTips::OnEnable() {
    auto* rise = bg.Get();
    if (!rise) return;
    // One rise at a time, or two tweens would move the backdrop and both would end in Arrived.
    m_rise.Kill();
    rise->SetLocalPosition({0, kStartY, 0});
    m_rise = Engine::Tweens::DOLocalMove(*rise, {0, kEndY, 0}, kRiseTime).OnComplete([this] { Arrived(); });
}

void UiGameStateTips::OnDisable() {
    m_rise.Kill();
    transform().SetLocalPosition({0, 0, 0});
}

void UiGameStateTips::Arrived() {
    // Hidden first: the callback may show the next tip, which must stay.
    auto done = std::move(callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly, and before
    // done() so that a callback stored by a new ShowTips survives.
    callback = nullptr;
    gameObject().SetActive(false);
    if (done) done();
}

void UiGameStateTips::OnCloned(const Engine::CloneMap& map) {
    tipsText.Remap(map);
    bg.Remap(map);
}

} // namespace Block
