/*
 * Runs a canvas group through fade-in, hold and fade-out, one step per Update. No phase is stored:
 * Update takes the first one whose elapsed time has not passed its duration, so StartFade, Restart
 * and FadeOut steer it just by setting those times. When none is left it stops, raises onFadeOut
 * and sets alpha to 0.
 */
#include "widgets/UIGroupFade.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace NoxUtils {

namespace {

float SmoothStep(float a, float b, float x) {
    x = std::clamp(x, 0.f, 1.f);
    // Eases both ends: x 0.25 becomes 0.15625. The clamp above matters because the last frame of a
    // phase overshoots its duration.
    x = 3 * x * x - 2 * x * x * x;
    return a + (b - a) * x;
}

} // namespace

void UIGroupFade::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) spdlog::warn("UIGroupFade on '{}' has no canvas group to fade", gameObject().name());
    StartFade(fadeIn, fadeWait, fadeOut, autoStart);
}

void UIGroupFade::OnCloned(const Engine::CloneMap& map) {
    canvasGroup.Remap(map);
}

void UIGroupFade::SetAlpha(float a) {
    if (canvasGroup) canvasGroup->SetAlpha(a);
}

void UIGroupFade::StartFade(float in, float wait, float out, bool start) {
    fadeIn = in;
    fadeWait = wait;
    fadeOut = out;
    _fadeIn = _fadeWait = _fadeOut = 0;
    SetAlpha(in == 0 ? 1 : 0);
    isFading = start;
}

void UIGroupFade::Restart() {
    // The fade-in time is kept, so a finished fade-in is not repeated and an unfinished one goes
    // on.
    _fadeWait = _fadeOut = 0;
    isFading = true;
}

void UIGroupFade::FadeOut() {
    isFading = true;
    _fadeWait = fadeWait;
    _fadeOut = 0;
}

double UIGroupFade::NextChangeIn() const {
    if (!isFading) return kNever;
    const bool fadingIn = _fadeIn <= fadeIn && fadeIn != 0;
    const bool holding = !fadingIn && _fadeWait <= fadeWait && fadeWait != 0;
    // Sleeping through the hold is right only once alpha is 1; after a Restart during the
    // fade-out, Update must first run once to bring it back.
    if (holding && canvasGroup && canvasGroup->alpha() == 1)
        return Engine::Time::RealSecondsFor(fadeWait - _fadeWait);
    return 0;
}

void UIGroupFade::Update() {
    if (!isFading) return;
    if (!canvasGroup) { // nothing to fade: the phases would pass unseen
        isFading = false;
        return;
    }
    const float t = Engine::Time::deltaTime();
    if (_fadeIn <= fadeIn && fadeIn != 0) {
        _fadeIn += t;
        SetAlpha(SmoothStep(0, 1, _fadeIn / fadeIn));
    } else if (_fadeWait <= fadeWait && fadeWait != 0) {
        _fadeWait += t;
        SetAlpha(1);
    } else if (_fadeOut <= fadeOut && fadeOut != 0) {
        _fadeOut += t;
        SetAlpha(SmoothStep(1, 0, _fadeOut / fadeOut));
    } else {
        // Cleared before the event, so a handler that starts the fade again is not cancelled on
        // return.
        isFading = false;
        onFadeOut.Invoke();
        SetAlpha(0);
    }
}

} // namespace NoxUtils
