/*
 * Eases a shown value towards progress, draws both layers from the pair through Show, then drives
 * the background's colour. Start copies progress into the shown value, so the bar opens without a
 * lag. NextChangeIn follows the same conditions as Update, so the two must be changed together.
 */
#include "widgets/UIProgressAmount.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace NoxUtils {

void UIProgressAmount::Start() {
    if (imageTop) imageTop->SetColor(colorHeal);
    _progress = progress;
    Show();
}

void UIProgressAmount::OnCloned(const Engine::CloneMap& map) {
    imageBg.Remap(map);
    imageBottom.Remap(map);
    imageTop.Remap(map);
}

void UIProgressAmount::Show() {
    if (imageBottom) {
        // With progress 0.8 and a shown value of 0.5 the bottom layer fills to 0.8 and the top to
        // 0.5, leaving the gain visible between them.
        imageBottom->SetFillAmount(std::max(progress, _progress));
        imageBottom->SetColor(progress >= _progress ? colorIncrease : colorReduce);
    }
    if (imageTop) imageTop->SetFillAmount(std::min(progress, _progress));
}

double UIProgressAmount::NextChangeIn() const {
    if (progress != _progress) return 0;
    const Engine::Image* bg = imageBg.Get();
    if (!bg) return kNever;
    if (progress <= dangerRange) return 0;
    // Colours reach the screen in 8 bits: a smaller difference draws the same.
    constexpr float kSame = 1.f / 1024;
    const Engine::Color c = bg->color();
    const bool settled = std::fabs(c.r - colorBg.r) < kSame && std::fabs(c.g - colorBg.g) < kSame &&
                         std::fabs(c.b - colorBg.b) < kSame && std::fabs(c.a - colorBg.a) < kSame;
    return settled ? kNever : 0;
}

void UIProgressAmount::Update() {
    const float dt = Engine::Time::deltaTime();
    // Lerp only approaches its target, so a gap below 0.01 is closed exactly; NextChangeIn needs
    // that equality before it can report rest.
    if (std::fabs(progress - _progress) >= 0.01f)
        _progress = Engine::Mathf::Lerp(_progress, progress, 2 * dt);
    else
        _progress = progress;
    Show();
    if (!imageBg) return;
    if (progress <= dangerRange) {
        _dangerFadeTime += 2 * dt;
        // The fraction runs from 0 to 1 twice a second and is folded into a triangle: 0.25 gives
        // 0.5, 0.5 gives 1, 0.75 gives 0.5.
        const float t = std::fmod(_dangerFadeTime, 1.f);
        const float pulse = t <= 0.5f ? 2 * t : 2 * (1 - t);
        imageBg->SetColor(colorBg + (colorDanger - colorBg) * pulse);
    } else {
        const float k = 10 * dt;
        const Engine::Color c = imageBg->color();
        imageBg->SetColor(c + (colorBg - c) * k); // not clamped: a long frame may overshoot
    }
}

} // namespace NoxUtils
