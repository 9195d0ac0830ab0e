/*
 * Brings the children of an object in and out with staggered tweens. PopStart records each child's
 * resting pose, then AnimateEnter puts the child at an offset, shrunken or faded start and tweens
 * it back; PopEnd runs AnimateExit from wherever the children are now. The pose cache must be
 * filled before an entrance, since the move and scale targets come from it. Both directions first
 * kill the tweens that carry the object's id, so two runs never pull at the same child.
 */
#include "widgets/UIGroupAnimate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace NoxUtils {

namespace {

// The image on the child, or else its text.
Engine::Graphic* FadeGraphic(const Engine::RectTransform& child) {
    if (auto* image = child.GetComponent<Engine::Image>()) return image;
    return child.GetComponent<Engine::Text>();
}

Engine::TweenHandle FadeTo(Engine::Graphic& g, float alpha, float duration) {
    Engine::Graphic* graphic = &g;
    return Engine::Tweens::DOFade(
        graphic, [graphic] { return graphic->color(); }, [graphic](Engine::Color c) { graphic->SetColor(c); },
        alpha, duration);
}

Engine::TweenHandle FadeGroup(Engine::CanvasGroup& group, float alpha, float duration) {
    Engine::CanvasGroup* g = &group;
    return Engine::Tweens::DOFloat(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

// A group added here stays on the child, so later runs find it and reuse it.
Engine::CanvasGroup& GroupOf(Engine::RectTransform& child) {
    if (auto* group = child.GetComponent<Engine::CanvasGroup>()) return *group;
    return child.gameObject().AddComponent<Engine::CanvasGroup>();
}

// The sideways and upright offsets of a child, by which side of the centre it is on.
Engine::Vector3 SideOffset(const Engine::RectTransform& child, const Engine::RectTransform& centre) {
    // The distance is the child's own width: one 100 wide and left of the centre gets (-100, 0,
    // 0), which points away from the centre.
    const float w = child.rect().width;
    return child.position().x < centre.position().x ? Engine::Vector3{-w, 0, 0} : Engine::Vector3{w, 0, 0};
}
Engine::Vector3 UprightOffset(const Engine::RectTransform& child, const Engine::RectTransform& centre) {
    // Unlike the sideways offset, this points towards the centre: a child below it gets +h. An
    // entrance therefore starts nearer the centre and moves outwards.
    const float h = child.rect().height;
    return child.position().y < centre.position().y ? Engine::Vector3{0, h, 0} : Engine::Vector3{0, -h, 0};
}

constexpr Engine::Vector3 kBelow{0, -400, 0};

} // namespace

void UIGroupAnimate::Start() {
    if (isAutoStartAnimate) PopStart();
}

void UIGroupAnimate::OnDestroy() {
    // The fade tweens reach graphics and canvas groups through plain pointers, so they have to
    // stop when the object goes.
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    _cacheDic.clear();
}

void UIGroupAnimate::OnCloned(const Engine::CloneMap&) {
    _cacheDic.clear(); // the copy's children are other objects
}

void UIGroupAnimate::PopStart() {
    gameObject().SetActive(true);
    // Must come before AnimateEnter, which reads the poses stored here and turns the hidden
    // children on again.
    CacheChildren();
    AnimateEnter(transform(), animateType, easePopIn, easeValuePopIn, speedPopIn, delayTime, offsetDelayTime);
}

void UIGroupAnimate::PopEnd() {
    AnimateExit(transform(), animateType, easePopOut, easeValuePopOut, speedPopOut, delayTime,
                offsetDelayTime);
}

void UIGroupAnimate::CacheChildren() {
    Engine::RectTransform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        const std::string key = std::to_string(child->instanceId());
        // Only the first pose seen is kept. A later PopStart may find a child displaced by an exit
        // or half way through a tween, and storing that would make it the new resting pose.
        if (!_cacheDic.contains(key))
            _cacheDic[key] = {child->localPosition(), child->localEulerAngles(), child->localScale(), 0};
        child->gameObject().SetActive(false);
    }
}

UIGroupAnimate::CacheState UIGroupAnimate::Cached(const Engine::RectTransform& child) const {
    auto it = _cacheDic.find(std::to_string(child.instanceId()));
    // A child that was never cached gets default vectors, not its present pose, so a direct call
    // to AnimateEnter needs its children cached beforehand.
    return it == _cacheDic.end() ? CacheState{{}, {}, {}, 0} : it->second;
}

void UIGroupAnimate::AnimateEnter(Engine::RectTransform& parent, AnimateType type, Engine::Ease ease,
                                  float power, float speed, float delay, float offsetDelay) {
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    int k = 0;
    for (int i = 0; i < parent.childCount(); ++i) {
        Engine::RectTransform& child = *parent.GetChild(i);
        const CacheState rest = Cached(child);
        // With no delay and a step of 0.1, the first three children start at 0, 0.1 and 0.2
        // seconds. The start pose below is set at once, so a child waits for its turn already
        // moved, shrunken or faded.
        const float at = delay + static_cast<float>(k) * offsetDelay;
        child.gameObject().SetActive(true);
        auto style = [&](Engine::TweenHandle h) { h.SetDelay(at).SetEase(ease).SetId(&gameObject()); };
        switch (type) {
        case AnimateType::Fade: {
            Engine::Graphic* g = FadeGraphic(child);
            if (!g) continue; // nothing to fade: takes no place in the stagger
            Engine::Color c = g->color();
            // Power 1 starts fully transparent and power 0.3 at alpha 0.7; the tween ends at alpha
            // 1 whatever the graphic had before.
            g->SetColor({c.r, c.g, c.b, 1 - power});
            style(FadeTo(*g, 1, speed));
            break;
        }
        case AnimateType::MoveCenterHorizontal:
            child.SetLocalPosition(rest.localPosition + SideOffset(child, parent) * power);
            style(Engine::Tweens::DOLocalMove(child, rest.localPosition, speed));
            break;
        case AnimateType::MoveCenterVertical:
            child.SetLocalPosition(rest.localPosition + UprightOffset(child, parent) * power);
            style(Engine::Tweens::DOLocalMove(child, rest.localPosition, speed));
            break;
        case AnimateType::Scale:
            // The clamp keeps the start scale between 0 and 1, so a power above 1 cannot turn the
            // child inside out.
            child.SetLocalScale(Engine::Vector3::one() * (1 - std::clamp(power, 0.f, 1.f)));
            style(Engine::Tweens::DOScale(child, rest.localScale, speed));
            break;
        case AnimateType::MoveBottomToTop: {
            Engine::CanvasGroup& group = GroupOf(child);
            group.SetAlpha(0);
            child.SetLocalPosition(rest.localPosition + kBelow * power);
            style(Engine::Tweens::DOLocalMove(child, rest.localPosition, speed));
            // The move and the fade are separate tweens with the same delay, ease and id, so they
            // run together and are killed together.
            style(FadeGroup(group, 1, speed));
            break;
        }
        default:
            break; // a kind read from data that names none: shown where it is
        }
        ++k;
    }
}

void UIGroupAnimate::AnimateExit(Engine::RectTransform& parent, AnimateType type, Engine::Ease ease,
                                 float power, float speed, float delay, float offsetDelay) {
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    // Counts down so that the last child leaves first: three children with a step of 0.1 wait 0.3,
    // 0.2 and 0.1 seconds. Even the last one waits a step. Nothing is hidden at the end; the
    // children stay active where the tweens leave them.
    int k = parent.childCount();
    for (int i = 0; i < parent.childCount(); ++i) {
        Engine::RectTransform& child = *parent.GetChild(i);
        const float at = delay + static_cast<float>(k) * offsetDelay;
        auto style = [&](Engine::TweenHandle h) { h.SetDelay(at).SetEase(ease).SetId(&gameObject()); };
        // The present position, not the cached one, so an exit that interrupts an entrance goes on
        // without a jump.
        const Engine::Vector3 p = child.localPosition();
        switch (type) {
        case AnimateType::Fade: {
            Engine::Graphic* g = FadeGraphic(child);
            // Leaves k as it is, so a child without a graphic uses up no step here either.
            if (!g) continue;
            style(FadeTo(*g, 0, speed));
            break;
        }
        case AnimateType::MoveCenterHorizontal:
            style(Engine::Tweens::DOLocalMove(child, p + SideOffset(child, parent) * power, speed));
            break;
        case AnimateType::MoveCenterVertical:
            // Subtracted because UprightOffset points towards the centre: the child carries on
            // outwards, the way it moved when entering.
            style(Engine::Tweens::DOLocalMove(child, p - UprightOffset(child, parent) * power, speed));
            break;
        case AnimateType::Scale:
            style(Engine::Tweens::DOScale(child, 1 - std::clamp(power, 0.f, 1.f), speed));
            break;
        case AnimateType::MoveBottomToTop: {
            child.gameObject().SetActive(true);
            Engine::CanvasGroup& group = GroupOf(child);
            style(Engine::Tweens::DOLocalMove(child, p + kBelow * power, speed));
            style(FadeGroup(group, 0, speed));
            break;
        }
        default:
            break;
        }
        --k;
    }
}

} // namespace NoxUtils
