#pragma once
#include <functional>
#include <thread>

namespace Engine {

// Work off the calling thread, where the platform has threads. The browser build has none: there
// the work runs at once, on the calling thread, inside the constructor. join() (or destruction)
// waits for the work either way, so callers read its results the same way on both.
class WorkerThread {
public:
    WorkerThread() = default;
    explicit WorkerThread(std::function<void()> work);
    ~WorkerThread() { join(); }
    WorkerThread(WorkerThread&& other) noexcept = default;
    WorkerThread& operator=(WorkerThread&& other) noexcept {
        join();
        m_thread = std::move(other.m_thread);
        return *this;
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool joinable() const { return m_thread.joinable(); }
    void join() {
        if (m_thread.joinable()) m_thread.join();
    }

    // Whether work really runs beside the caller (false in the browser build).
    static bool Available();
    // How many cores this process may run on at once (the ones its affinity allows, not all the
    // machine has); 1 where work does not run beside the caller.
    static int Cores();

private:
    std::thread m_thread;
};

} // namespace Engine
