/*
 * Builds empty sequences and delayed calls, and hands each to the current runtime's manager before
 * returning a handle to it.
 */
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {
// A tween that only waits, then calls.
class CallTween final : public Tween {
public:
    // The delay is passed as the tween's duration, so the wait is its whole run and the action
    // fires from LoopEnded.
    CallTween(float delay, std::function<void()> action) : Tween(delay), m_action(std::move(action)) {}

protected:
    void Render(float, int) override {}
    void LoopEnded() override {
        // Calling an empty std::function would throw.
        if (m_action) m_action();
    }

private:
    std::function<void()> m_action;
};
} // namespace

namespace Tweens {

TweenManager& Manager() {
    return Runtime::Current().Service<TweenManager>();
}

SequenceHandle Sequence() {
    auto sequence = std::make_shared<Engine::Sequence>();
    Manager().Add(sequence);
    return SequenceHandle(sequence);
}

TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto tween = std::make_shared<CallTween>(delay, std::move(callback));
    Manager().Add(tween);
    TweenHandle handle(tween);
    handle.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale);
    return handle;
}

} // namespace Tweens
} // namespace Engine
