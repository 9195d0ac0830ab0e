/*
 * Plays the pop, hold and drift of one encouragement word as a single tween sequence of 0.25 +
 * 0.15 + 1 + 0.5 = 1.9 s.
 */
#include "core/effects/EncourageAnim.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Block {

void EncourageAnim::Play() {
    using namespace Engine;
    RectTransform& t = transform();
    // An unfinished earlier run would otherwise keep writing scale, position and alpha against the
    // new one.
    Tweens::Manager().Kill(t);
    if (CanvasGroup* g = group.Get()) Tweens::Manager().Kill(*g);

    t.SetLocalScale({0.3f, 0.3f, 1});
    // The drift starts from wherever the word stands now, so it must be placed before Play is
    // called.
    Vector3 at = t.localPosition();
    Ref<CanvasGroup> fade = group;
    if (fade) fade->SetAlpha(1);

    auto seq = Tweens::Sequence();
    seq.Append(Tweens::DOScale(t, 1.15f, 0.25f).SetEase(Ease::OutBack));
    seq.Append(Tweens::DOScale(t, 1.f, 0.15f));
    seq.AppendInterval(1.f);
    seq.Append(Tweens::DOLocalMove(t, at + Vector3{0, 60, 0}, 0.5f).SetEase(Ease::InQuad));
    if (fade)
        seq.Join(Tweens::DOFloat(
                     fade.Get(), [fade] { return fade ? fade->alpha() : 0.f; },
                     [fade](float a) {
                         if (fade) fade->SetAlpha(a);
                     },
                     0.f, 0.5f)
                     .SetEase(Ease::InQuad));
    // Ties the sequence to the transform, which is what the Kill at the top looks for.
    seq.SetTarget(&t);
}

} // namespace Block
