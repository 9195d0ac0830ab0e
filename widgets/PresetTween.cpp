/*
 * Plays one of five short tweens on an element's scale, rotation or alpha, chosen by type and
 * sized by power and duration. RunTween does nothing while isTween is set, and the effect's
 * completion callback clears that flag. The game object serves as the tween's id, which is how
 * OnDisable finds the effect to kill it. Start records the resting scale that the punch returns
 * to.
 */
#include "widgets/PresetTween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace NoxUtils {

namespace {

constexpr int kVibrato = 10;
constexpr float kElasticity = 1;

Engine::TweenHandle FadeTo(Engine::Graphic& graphic, float alpha, float duration) {
    Engine::Graphic* g = &graphic;
    return Engine::Tweens::DOFade(
        g, [g] { return g->color(); }, [g](Engine::Color c) { g->SetColor(c); }, alpha, duration);
}

} // namespace

void PresetTween::Start() {
    _scale = transform().localScale();
}

void PresetTween::OnDisable() {
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    // Killed effects never complete, so nothing else would say this one is over.
    isTween = false;
}

// The effect running on the original stays with it.
void PresetTween::OnCloned(const Engine::CloneMap&) {
    // A true flag carried into the copy would block RunTween there, since the running effect's
    // callback clears the original's flag.
    isTween = false;
}

void PresetTween::RunTween() {
    if (isTween) return;
    const float p = power;
    const float d = duration;
    Engine::RectTransform& rt = transform();
    Engine::Graphic* graphic = GetComponent<Engine::Graphic>();
    using namespace Engine::Tweens;

    Engine::TweenHandle effect;
    switch (type) {
    case TweenType::PunchRotate:
        effect = DOPunchRotation(rt, Engine::Vector3{0, 0, 30} * p, d, kVibrato, kElasticity);
        break;
    case TweenType::FadeInOut:
        if (!graphic) return; // nothing to fade
        // A power of 0.3 dips alpha to 0.7 and brings it back to 1; from power 1 up the clamp
        // holds the dip at 0.
        effect = Sequence()
                     .Append(FadeTo(*graphic, std::clamp(1 - p, 0.f, 1.f), d * 0.5f))
                     .Append(FadeTo(*graphic, 1, d * 0.5f));
        break;
    case TweenType::FadeWave:
        if (!graphic) return;
        rt.SetLocalScale(Engine::Vector3::zero());
        // Inserting the growth at time 0 runs it beside both fades. With power 1 and duration 0.3
        // the element grows from 0 to 2, fully opaque at 0.15 and gone at the end.
        effect = Sequence()
                     .Append(FadeTo(*graphic, 1, d * 0.5f))
                     .Append(FadeTo(*graphic, 0, d * 0.5f))
                     .Insert(0, DOScale(rt, 1 + p, d));
        break;
    case TweenType::JellyBounce:
        effect = Sequence()
                     .Append(DOScale(rt, Engine::Vector3{1 + 0.1f * p, 1 - 0.1f * p, 1}, d * 0.33f))
                     .Append(DOScale(rt, Engine::Vector3{1 - 0.1f * p, 1 + 0.05f * p, 1}, d * 0.33f))
                     .Append(DOScale(rt, Engine::Vector3::one(), d * 0.33f));
        break;
    default: // PunchScale and any other value
        // An effect killed midway may have left another scale, and the punch swings around
        // whatever scale it starts from.
        rt.SetLocalScale(_scale);
        effect = DOPunchScale(rt, Engine::Vector3::one() * (0.1f * p), d, kVibrato, kElasticity);
        break;
    }
    // Set only once an effect exists, so the returns for a missing graphic leave the next call
    // free to try again.
    isTween = true;
    effect.SetId(&gameObject()).OnComplete([this] { isTween = false; });
}

} // namespace NoxUtils
