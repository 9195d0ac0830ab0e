/*
 * Builds the banner as one tween sequence: backdrop in, icon in, a one second hold, backdrop out,
 * icon out, then the callback and hiding. A missing part is replaced by a pause of the same
 * length, so the run lasts 0.3 + 0.3 + 1 + 0.3 + 0.3 = 2.2 s either way. The game object serves as
 * the sequence's id, by which a later Open or OnDestroy stops it.
 */
#include "screens/UiNewGameScoreAnim.h"

#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Block {

namespace {
constexpr float kY = 195.0f;
constexpr float kMove = 0.3f;
} // namespace

void UiNewGameScoreAnim::Open(std::function<void()> callback) {
    gameObject().SetActive(true);
    // An older sequence has to go before the reset below, or it would keep moving the same parts
    // and its finish would hide the new banner.
    Engine::Tweens::Manager().KillById(&gameObject());
    auto* maskT = mask ? &mask->transform() : nullptr;
    auto* iconT = newIcon ? &newIcon->transform() : nullptr;
    auto* group = newIcon ? newIcon->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (maskT) maskT->SetLocalPosition({-1285, kY, 0});
    if (iconT) iconT->SetLocalPosition({-1285, kY, 0});
    if (group) group->SetAlpha(0);
    if (effect1) effect1->gameObject().SetActive(false);
    if (effect2) effect2->gameObject().SetActive(false);

    Engine::Ref<Engine::ParticleSystem> fx1 = effect1, fx2 = effect2;
    auto showEffects = [fx1, fx2] {
        if (auto* fx = fx1.Get()) fx->gameObject().SetActive(true);
        if (auto* fx = fx2.Get()) fx->gameObject().SetActive(true);
    };
    // The references are looked up when the step runs. The object is checked after the callback,
    // which may have destroyed it.
    Engine::Ref<Engine::GameObject> self = &gameObject();
    auto finish = [self, callback = std::move(callback)] {
        if (callback) callback();
        if (auto* go = self.Get()) go->SetActive(false);
    };

    auto seq = Engine::Tweens::Sequence();
    seq.SetId(&gameObject()).SetTarget(this);
    if (maskT)
        seq.Append(Engine::Tweens::DOLocalMove(*maskT, {0, kY, 0}, kMove));
    else
        seq.AppendInterval(kMove);
    if (group) {
        Engine::CanvasGroup* g = group;
        // The fade takes the sequence slot and the icon's slide is joined to it, so both run in
        // the same 0.3 s. The effects start when the fade ends; without a canvas group a separate
        // callback after the slide starts them.
        seq.Append(Engine::Tweens::DOFloat(
                       g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, kMove)
                       .OnComplete(showEffects));
        if (iconT) seq.Join(Engine::Tweens::DOLocalMove(*iconT, {0, kY, 0}, kMove));
    } else {
        if (iconT)
            seq.Append(Engine::Tweens::DOLocalMove(*iconT, {0, kY, 0}, kMove));
        else
            seq.AppendInterval(kMove);
        seq.AppendCallback(showEffects);
    }
    seq.AppendInterval(1.0f);
    if (maskT)
        seq.Append(Engine::Tweens::DOLocalMove(*maskT, {1285, kY, 0}, kMove));
    else
        seq.AppendInterval(kMove);
    if (iconT)
        seq.Append(Engine::Tweens::DOLocalMove(*iconT, {1385, kY, 0}, kMove));
    else
        seq.AppendInterval(kMove);
    seq.AppendCallback(finish);
}

void UiNewGameScoreAnim::OnDestroy() {
    Engine::Tweens::Manager().KillById(&gameObject());
}

void UiNewGameScoreAnim::OnCloned(const Engine::CloneMap& map) {
    mask.Remap(map);
    newIcon.Remap(map);
    effect1.Remap(map);
    effect2.Remap(map);
}

} // namespace Block
