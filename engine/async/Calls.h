#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

using CallHandle = uint64_t; // 0 is no call

// Delayed and repeating calls, advanced with the timed sequences once a frame (after
// Update). A call waits at least until the next frame and runs on the first frame at or
// past its time, on the game clock or, when `realtime`, the real one. A call with an
// owner never runs once the owner is destroyed or being destroyed. Callbacks may cancel
// themselves or any other call, and schedule more, which wait for a later frame.
class Calls final : public RuntimeService {
public:
    // The runtime's calls.
    static Calls& Current() { return Runtime::Current().Service<Calls>(); }

    // `fn` once, `seconds` from now.
    CallHandle After(float seconds, std::function<void()> fn, Ref<Object> owner = {}, bool realtime = false);
    // `fn` first `first` seconds from now, then every `interval` seconds until cancelled,
    // at most once a frame (a late call stays due and runs on the next frames).
    CallHandle Every(float first, float interval, std::function<void()> fn, Ref<Object> owner = {},
                     bool realtime = false);

    // False when the handle names no pending call (unknown, finished or cancelled).
    bool Cancel(CallHandle handle);
    // Cancels every call owned by `owner`; returns how many.
    int CancelAll(const Object* owner);

    bool IsPending(CallHandle handle) const;
    size_t pendingCount() const;

    void OnPhase(FramePhase phase) override;
    bool Busy() const override { return pendingCount() > 0; }

private:
    struct Call {
        CallHandle id;
        std::function<void()> fn;
        double due;
        float interval;
        int madeFrame; // a call never runs in the frame that scheduled it or last ran it
        bool repeating;
        bool realtime;
        bool owned;
        Ref<Object> owner;
        bool cancelled = false;
    };
    CallHandle Schedule(float delay, float interval, bool repeating, std::function<void()> fn,
                        Ref<Object> owner, bool realtime);
    bool Live(const Call& c) const;
    void Compact();

    std::vector<Call> m_calls;
    CallHandle m_next = 0;
    int m_depth = 0; // > 0 while calls are running: cancelled ones are only marked
};

} // namespace Engine
