/*
 * Sends bursts of pooled icons from a start point to a target. The Emit overloads set the end
 * points and start Emission, which takes the icons one by one and passes each to Launch; there a
 * tween sequence spawns it, flies it over, shrinks it and calls Return, which puts it back into
 * the pool. An icon's resting scale travels with it, since its real scale is zero while it waits.
 * m_pending lists the icons taken but not launched, so OnDisable can give them back.
 */
#include "widgets/UIImageFlyTo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "framework/MyRandom.h"
#include "framework/pool/BhvEasyPool.h"

namespace NoxUtils {

void UIImageFlyTo::Awake() {
    bhvEasyPool = GetComponent<BhvEasyPool>();
}

void UIImageFlyTo::OnCloned(const Engine::CloneMap& map) {
    bhvEasyPool.Remap(map);
    targetObject.Remap(map);
    m_pending.clear();
}

// The emissions stop with the object; an icon one of them had taken but not yet sent off
// would otherwise never fly and never go back.
void UIImageFlyTo::OnDisable() {
    std::vector<Pending> pending = std::move(m_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; a resumed
    // emission then finds no entry for its icon.
    m_pending.clear();
    for (Pending& p : pending)
        if (p.icon) Return(*p.icon, p.restScale);
}

void UIImageFlyTo::Emit(int count, float flight) {
    if (!isActiveAndEnabled()) return;
    startPosition = transform().position();
    Emit(targetObject ? targetObject->transform().position() : Engine::Vector3{}, count, flight);
}

void UIImageFlyTo::Emit(Engine::Vector3 endPos, int count, float flight) {
    if (!isActiveAndEnabled()) return;
    // Running emissions read the end points from these members for each icon, so a new Emit also
    // redirects the icons an earlier burst has yet to launch.
    targetPosition = endPos;
    StartCoroutine(Emission(count, flight));
}

void UIImageFlyTo::Emit(Engine::Vector3 startPos, Engine::Vector3 endPos, int count, float flight,
                        EmitCallback callback) {
    if (!isActiveAndEnabled()) return;
    onParticleEmit = std::move(callback);
    startPosition = startPos;
    targetPosition = endPos;
    // 0 means the configured count or time here too, rather than storing a count of none.
    if (count != 0) emitCount = count;
    if (flight != 0) duration = flight;
    StartCoroutine(Emission(count, flight));
}

void UIImageFlyTo::Return(Engine::GameObject& icon, Engine::Vector3 restScale) {
    // The icon's tweens must end before it is pooled, or they would go on changing its scale and
    // position after the reset.
    Engine::Tweens::Manager().KillById(&icon, false);
    icon.transform().SetLocalScale(restScale);
    if (bhvEasyPool) bhvEasyPool->Put(&icon);
}

Engine::Coroutine UIImageFlyTo::Emission(int count, float flight) {
    const int n = count != 0 ? count : emitCount;
    const float d = flight != 0 ? flight : duration;
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* icon = bhvEasyPool ? bhvEasyPool->Get() : nullptr;
        if (!icon) co_return; // no pool, or nothing it can copy
        icon->transform().SetPosition(startPosition);
        // Called before the scale is read, so a size the callback gives the icon becomes its
        // resting scale.
        if (onParticleEmit) onParticleEmit(*icon, i, n);
        const Engine::Vector3 rest = icon->transform().localScale();
        icon->transform().SetLocalScale(Engine::Vector3::zero());
        icon->SetAsLastSibling();
        if (emitTime > 0) {
            m_pending.push_back({icon, rest});
            // Each icon waits in turn: with an emitTime of 0.1, five icons leave at about 0.1 to
            // 0.5 seconds. At 0 or below they all leave in one pass.
            co_await Engine::WaitForSeconds{emitTime};
            auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                   [icon](const Pending& p) { return p.icon.Get() == icon; });
            if (it == m_pending.end()) continue; // given back meanwhile
            // Copied out first, because erasing the entry invalidates the iterator.
            const Engine::Ref<Engine::GameObject> alive = it->icon;
            m_pending.erase(it);
            if (!alive) continue;
        }
        Launch(*icon, rest, i, n, d);
    }
}

void UIImageFlyTo::Launch(Engine::GameObject& icon, Engine::Vector3 rest, int i, int n, float d) {
    using namespace Engine::Tweens;
    Engine::RectTransform& t = icon.transform();
    const float r = MyRandom::Range(radiusMin, radiusMax);
    auto seq = Sequence();
    switch (spawnType) {
    case SpawnType::Explode:
    case SpawnType::Drop: {
        const bool explode = spawnType == SpawnType::Explode;
        // Explode shares out a full circle and Drop a quarter: 8 exploding icons stand 45 degrees
        // apart, 4 dropped ones 22.5.
        const float step =
            (explode ? 2 * std::numbers::pi_v<float> : std::numbers::pi_v<float> / 2) / static_cast<float>(n);
        const Engine::Vector3 offset{std::cos(step * static_cast<float>(i)) * r,
                                     std::sin(step * static_cast<float>(i)) * r, 0};
        // Gives each icon its own spawn time of 0.1 to 0.5 seconds, so they do not move in step.
        const float spawn = 0.3f + MyRandom::Range(-0.2f, 0.2f);
        // Runs beside the sequence rather than in it; carrying the icon as id lets Return stop it
        // as well.
        DOScale(t, explode ? rest : Engine::Vector3::one(), spawn)
            .SetEase(Engine::Ease::OutBack)
            .SetId(&icon);
        if (explode)
            seq.Append(DOMove(t, startPosition + offset, spawn));
        else
            seq.Append(DOJump(t, startPosition + offset, 300, 1, spawn).SetEase(Engine::Ease::OutBounce));
        break;
    }
    default: // Liner and any other value: there at once
        t.SetLocalScale(rest);
        break;
    }
    seq.AppendInterval(moveDelayTime);
    if (moveType == MoveType::Liner)
        seq.Append(DOMove(t, targetPosition, d));
    else
        seq.Append(DOJump(t, targetPosition, static_cast<float>(MyRandom::Range(-300, 300)), 1, d));
    seq.Insert(d + moveDelayTime + kShrinkTime, DOScale(t, Engine::Vector3::zero(), kShrinkTime));
    // The component or the icon may be destroyed during the flight, so the callback holds
    // references it can test instead of plain pointers.
    Engine::Ref<UIImageFlyTo> self = this;
    Engine::Ref<Engine::GameObject> iconRef = &icon;
    seq.SetId(&icon).AppendCallback([self, iconRef, rest] {
        if (self && iconRef) self->Return(*iconRef, rest);
    });
}

} // namespace NoxUtils
