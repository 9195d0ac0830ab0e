/*
 * Suspends timed sequences and resumes them when their wait is over. A co_await goes through an
 * await_transform overload, which records in the promise what is waited for and in which frame;
 * Tick asks Ready whether that is over, clears the record and resumes the body. A child sequence
 * lives in its parent's promise and is ticked through it, so only the outermost one needs ticking
 * from outside.
 */
#include "engine/async/Coroutine.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <spdlog/spdlog.h>

namespace Engine {

// Rethrows only to learn the type for the log. The exception stops here instead of reaching
// whoever resumed the sequence, which then counts as done.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("timed sequence ended by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("timed sequence ended by an unknown exception");
    }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::timeAsDouble() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Realtime;
    resumeAt = Time::realtimeAsDouble() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    predicate = std::move(w.predicate);
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::While;
    predicate = std::move(w.predicate);
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Coroutine::promise_type::await_transform(EndOfFrame) {
    wait = Wait::EndOfFrame;
    suspendedFrame = Time::frameCount();
    return {};
}
Coroutine::ChildAwait Coroutine::promise_type::await_transform(Coroutine&& c) {
    auto started = std::make_unique<Coroutine>(std::move(c));
    // The child runs up to its first wait inside the parent's co_await. If it ends there, no wait
    // is recorded and the parent goes on without suspending.
    started->Begin();
    if (started->done()) return {true};
    wait = Wait::Child;
    child = std::move(started);
    suspendedFrame = Time::frameCount();
    return {false};
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (m_handle) m_handle.destroy();
}

void Coroutine::Begin() {
    // Resuming an empty or finished handle is undefined behaviour.
    if (m_handle && !m_handle.done()) m_handle.resume();
}

bool Coroutine::Ready(bool endOfFrame) {
    auto& p = m_handle.promise();
    int frame = Time::frameCount();
    switch (p.wait) {
    case Wait::None:
        return !endOfFrame;
    case Wait::EndOfFrame:
        // Has no frame check, so a sequence that starts this wait in the pass after Update resumes
        // at the end of the same frame.
        return endOfFrame;
    case Wait::Child: {
        // Ticked in both passes, since the child may itself wait for the end of the frame. When it
        // ends, the parent resumes within the same Tick.
        if (p.child && !p.child->done()) p.child->Tick(endOfFrame);
        return !p.child || p.child->done();
    }
    default:
        break;
    }
    // Every other wait lasts at least until the next frame, and is checked after Update.
    if (endOfFrame || frame <= p.suspendedFrame) return false;
    switch (p.wait) {
    case Wait::Seconds:
        // The small allowance absorbs rounding in the summed clock, which could otherwise cost one
        // more frame.
        return Time::timeAsDouble() + 1e-7 >= p.resumeAt;
    case Wait::Realtime:
        return Time::realtimeAsDouble() + 1e-7 >= p.resumeAt;
    case Wait::Until:
        return !p.predicate || p.predicate();
    case Wait::While:
        return !p.predicate || !p.predicate();
    case Wait::Frame:
        return true;
    default:
        return true;
    }
}

double Coroutine::ResumeIn() const {
    if (done()) return std::numeric_limits<double>::infinity();
    const auto& p = m_handle.promise();
    switch (p.wait) {
    case Wait::Seconds: {
        const double scale = Time::timeScale();
        if (scale <= 0) return std::numeric_limits<double>::infinity();
        // Turns game seconds into real ones: 1 second left at a time scale of 0.5 takes 2 real
        // seconds.
        return std::max(0.0, p.resumeAt - Time::timeAsDouble()) / scale;
    }
    case Wait::Realtime:
        return std::max(0.0, p.resumeAt - Time::realtimeAsDouble());
    case Wait::Child:
        return p.child ? p.child->ResumeIn() : 0;
    default:
        return 0;
    }
}

bool Coroutine::Tick(bool endOfFrame) {
    if (done()) return false;
    if (!Ready(endOfFrame)) return true;
    auto& p = m_handle.promise();
    // Cleared before resuming, because the body writes its next wait into these same fields;
    // clearing afterwards would wipe it.
    p.wait = Wait::None;
    p.predicate = nullptr;
    p.child.reset();
    m_handle.resume();
    return !m_handle.done();
}

} // namespace Engine
