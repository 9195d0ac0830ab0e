/*
 * Keeps a shown value that eases towards progress and gives the larger of the two to the trail bar
 * and the smaller to the main bar. ForceSetProgress sets both at once, which leaves no trail.
 */
#include "widgets/UISliceLerpBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

#include "widgets/UISlicedProgressBar.h"
#include <cmath>

namespace NoxUtils {

namespace {
// The trail eases on without end; closer than this it draws where the value is.
constexpr float kSettled = 1e-4f;
} // namespace

void UISliceLerpBar::Awake() {
    if (mBar1) mImageBar1 = mBar1->GetComponent<Engine::Image>();
    if (mBar2) mImageBar2 = mBar2->GetComponent<Engine::Image>();
    // Without this call the shown value stays at 0 and the bar fills up from empty. The call also
    // overwrites any progress set before Awake.
    if (!startFillAnimate) ForceSetProgress(1);
}

void UISliceLerpBar::OnCloned(const Engine::CloneMap& map) {
    mBgBar.Remap(map);
    mBar1.Remap(map);
    mBar2.Remap(map);
    mImageBar1.Remap(map);
    mImageBar2.Remap(map);
}

void UISliceLerpBar::ForceSetProgress(float v) {
    progress = _progress = v;
    if (mBar1) mBar1->SetProgress(v);
    if (mBar2) mBar2->SetProgress(v);
}

double UISliceLerpBar::NextChangeIn() const {
    return std::fabs(progress - _progress) > kSettled ? 0 : kNever;
}

void UISliceLerpBar::Update() {
    _progress = Engine::Mathf::Lerp(_progress, progress, lerpSpeed * Engine::Time::deltaTime());
    // Going from 0.5 to 0.8 the trail bar jumps to 0.8 while the main bar follows; going back, the
    // main bar drops to 0.5 first.
    const bool rising = _progress < progress;
    if (mImageBar1) mImageBar1->SetColor(rising ? increseColor : decreaseColor);
    if (mImageBar2) mImageBar2->SetColor(baseColor);
    if (mBar1) mBar1->SetProgress(rising ? progress : _progress);
    if (mBar2) mBar2->SetProgress(rising ? _progress : progress);
}

} // namespace NoxUtils
