#pragma once
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

// Where tweens are made. Every tween starts playing at once (in the next tweens phase of
// the frame, or in this one when made before it) with the default ease, out-quad.
//
//     Tweens::DOScale(rt, 1.f, 0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });
//     Tweens::Sequence().Append(Tweens::DOLocalMoveY(rt, 0, 0.3f)).AppendInterval(1).AppendCallback(done);
namespace Engine::Tweens {

TweenManager& Manager();

// Animates any value the getter and setter give access to, from its value when the
// tween starts to `end`. T is float, Vector2, Vector3 or Color.
template <class T>
TweenHandle To(std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    Manager().Add(tween);
    return TweenHandle(tween);
}

// An empty sequence, to be filled with Append, Join, Insert and the rest.
SequenceHandle Sequence();

// Calls `callback` after `delay` seconds: a tween too, so it is killed, paused and found
// by id like any other.
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

} // namespace Engine::Tweens
