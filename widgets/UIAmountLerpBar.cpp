/*
 * Eases a lagging value toward progress each frame and draws the two on a pair of filled images.
 * The direction of the change decides which image gets which value, and so the trail's colour.
 * ForceSetProgress makes both values equal, which leaves Update nothing to ease.
 */
#include "widgets/UIAmountLerpBar.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace NoxUtils {

namespace {
// The trail eases on without end; closer than this it draws where the value is.
constexpr float kSettled = 1e-4f;
} // namespace

void UIAmountLerpBar::Awake() {
    // Otherwise _progress stays at 0 and the first updates fill the bar.
    if (!startFillAnimate) ForceSetProgress(1);
}

void UIAmountLerpBar::OnCloned(const Engine::CloneMap& map) {
    mBgBar.Remap(map);
    mColorBar1.Remap(map);
    mColorBar2.Remap(map);
}

void UIAmountLerpBar::ForceSetProgress(float v) {
    progress = _progress = v;
    if (mColorBar1) mColorBar1->SetFillAmount(v);
    if (mColorBar2) mColorBar2->SetFillAmount(v);
}

double UIAmountLerpBar::NextChangeIn() const {
    return std::fabs(progress - _progress) > kSettled ? 0 : kNever;
}

void UIAmountLerpBar::Update() {
    // Falling from 1 to 0.5 at speed 2 with a 0.1 s frame gives 0.9: the trail draws 0.9, the main
    // bar 0.5.
    _progress = Engine::Mathf::Lerp(_progress, progress, lerpSpeed * Engine::Time::deltaTime());
    const bool rising = _progress < progress;
    if (mColorBar1) {
        mColorBar1->SetColor(rising ? healColor : damageColor);
        mColorBar1->SetFillAmount(rising ? progress : _progress);
    }
    if (mColorBar2) {
        mColorBar2->SetColor(baseColor);
        mColorBar2->SetFillAmount(rising ? _progress : progress);
    }
}

} // namespace NoxUtils
