/*
 * Keeps a list of delayed calls and runs the due ones in the Coroutines phase of a frame. After
 * and Every both go through Schedule, which appends an entry; OnPhase walks the list, and Live
 * decides whether an entry still counts. Entries leave the list only through Compact, and only
 * while no callbacks are running, so an index stays good for a whole pass.
 */
#include "engine/async/Calls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
constexpr double kSlack = 1e-7; // the clock adds floats up; a call due "now" must not slip a frame

double Now(bool realtime) {
    return realtime ? Time::realtimeAsDouble() : Time::timeAsDouble();
}

// Destroyed at the end of this frame: asked for itself, for its object or for an ancestor.
bool Going(const Object& o) {
    if (o.destroyPending()) return true;
    const GameObject* g = dynamic_cast<const GameObject*>(&o);
    if (auto* c = dynamic_cast<const Component*>(&o)) g = &c->gameObject();
    for (; g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}
} // namespace

CallHandle Calls::After(float seconds, std::function<void()> fn, Ref<Object> owner, bool realtime) {
    return Schedule(seconds, 0, false, std::move(fn), std::move(owner), realtime);
}

CallHandle Calls::Every(float first, float interval, std::function<void()> fn, Ref<Object> owner,
                        bool realtime) {
    return Schedule(first, interval, true, std::move(fn), std::move(owner), realtime);
}

CallHandle Calls::Schedule(float delay, float interval, bool repeating, std::function<void()> fn,
                           Ref<Object> owner, bool realtime) {
    if (!fn) return 0;
    // Remembered apart from the reference, which reads null later when the owner is gone. This is
    // how Live tells a call that never had an owner from one that lost it.
    bool owned = owner.Get() != nullptr;
    if (owned && Going(*owner)) return 0;
    CallHandle id = ++m_next;
    m_calls.push_back({id, std::move(fn), Now(realtime) + std::max(delay, 0.f), std::max(interval, 0.f),
                       Time::frameCount(), repeating, realtime, owned, std::move(owner)});
    return id;
}

bool Calls::Live(const Call& c) const {
    if (c.cancelled) return false;
    if (!c.owned) return true;
    Object* o = c.owner.Get();
    return o && !Going(*o);
}

bool Calls::Cancel(CallHandle handle) {
    if (handle == 0) return false;
    for (auto& c : m_calls)
        if (c.id == handle) {
            // Asked before marking, because Live is false for a cancelled entry.
            bool was = Live(c);
            c.cancelled = true;
            Compact();
            return was;
        }
    return false;
}

int Calls::CancelAll(const Object* owner) {
    if (!owner) return 0;
    int n = 0;
    for (auto& c : m_calls)
        if (c.owned && c.owner.Get() == owner && !c.cancelled) {
            c.cancelled = true;
            ++n;
        }
    Compact();
    return n;
}

bool Calls::IsPending(CallHandle handle) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return c.id == handle && Live(c); });
}

size_t Calls::pendingCount() const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return Live(c); }));
}

void Calls::Compact() {
    if (m_depth == 0) std::erase_if(m_calls, [&](const Call& c) { return !Live(c); });
}

void Calls::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Coroutines || m_calls.empty()) return;
    const int frame = Time::frameCount();
    ++m_depth;
    // Calls scheduled by these callbacks are appended and wait for a later frame; the
    // vector may grow meanwhile, so entries are found again by index after each call.
    const size_t n = m_calls.size();
    for (size_t i = 0; i < n; ++i) {
        Call& c = m_calls[i];
        // A call due at 2.0 runs when the clock reads 1.99999995, as the gap is within kSlack.
        if (!Live(c) || frame <= c.madeFrame || Now(c.realtime) + kSlack < c.due) continue;
        // Moved out of the entry because the callback may schedule more, and a growing vector
        // would move the function while it runs.
        std::function<void()> fn = std::move(c.fn);
        if (c.repeating) {
            // Counts from the old due time, not from now, so lateness does not add up: due at 1.0
            // with interval 0.5 and run at 1.2, it is next due at 1.5.
            c.due += c.interval;
            c.madeFrame = frame;
        } else {
            // Marked before it runs, so inside its own callback the call is no longer pending and
            // Cancel returns false.
            c.cancelled = true;
        }
        try {
            fn();
        } catch (const std::exception& e) {
            spdlog::error("a delayed call failed: {}", e.what());
        }
        // The reference c may dangle by now. A call that cancelled itself does not get its
        // function back.
        if (!m_calls[i].cancelled) m_calls[i].fn = std::move(fn);
    }
    --m_depth;
    Compact();
}

} // namespace Engine
