#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace Engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct NextFrame {};
struct EndOfFrame {};

// A timed sequence: a C++20 coroutine that waits over frames with
// `co_await WaitForSeconds{0.2f}`, `co_await NextFrame{}`, `co_await WaitUntil{pred}`,
// or `co_await` another timed sequence until it ends. It runs through its owner
// (Behaviour::StartCoroutine), which stops it when destroyed or deactivated.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Realtime, Until, While, Frame, EndOfFrame, Child };

    // Awaiting a sequence that ends without ever waiting goes straight on.
    struct ChildAwait {
        bool finished;
        bool await_ready() const noexcept { return finished; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;
        int suspendedFrame = -1;
        std::function<bool()> predicate;
        std::unique_ptr<Coroutine> child;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        ChildAwait await_transform(Coroutine&& child);
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }

    // Runs it up to its first wait (what starting a sequence does).
    void Begin();
    // Resumes it when its wait is over; `endOfFrame` tells which point of the frame this is.
    // Returns false once it has finished.
    bool Tick(bool endOfFrame);
    // Real seconds until its wait can be over: what is left of a wait for seconds, 0 for a
    // wait that is checked every frame, infinity once it has finished.
    double ResumeIn() const;

private:
    explicit Coroutine(Handle h) : m_handle(h) {}
    bool Ready(bool endOfFrame);
    Handle m_handle;
};

} // namespace Engine
