#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Writes texts on a thread of its own, one after the other, so that the disk and its flush stay
// off the thread that makes them (a frame). Each text is a whole file: while one is written, a
// newer one replaces the one waiting, which need not be written any more. Where the platform has
// no threads (the browser build) a text is written at once, inside Post.
class BackgroundSave {
public:
    // Writes a text; false with `error` set when it could not.
    using Write = std::function<bool(const std::string& text, std::string& error)>;
    struct Outcome {
        bool ok;
        std::string error; // when not ok
    };

    explicit BackgroundSave(Write write);
    ~BackgroundSave(); // writes the text waiting, if any, then stops
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    void Post(std::string text);
    // Returns once nothing waits or is being written.
    void Wait();
    // How the writes finished since the last call went, oldest first.
    std::vector<Outcome> Take();

private:
    void Run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::optional<std::string> m_waiting;
    bool m_writing = false;
    bool m_stop = false;
    std::vector<Outcome> m_outcomes;
    std::thread m_thread; // started at the first Post, where there are threads
};

} // namespace Engine
