#pragma once
#include "app/GameHooks.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/async/WorkerThread.h"

#include <functional>
#include <optional>

namespace App {

// Builds the session: on a thread of its own from the constructor on, beside whatever the
// caller does meanwhile (a window's SDL start and the window itself), or on the caller's thread
// at Join. `then` runs on the same thread once the session is built (a recording hooks in there,
// a window's first frame is stepped there). Join hands the session over; the caller touches none
// of what the session touches until then. The thread reads and writes numbers the C way whatever
// SDL's start does to the process's locale; where no thread can be had, Join does the work.
class SessionStart {
public:
    enum class Where { Beside, AtJoin };

    SessionStart(const AppOptions& options, const GameHooks& hooks, Where where,
                 std::function<void(Session&)> then = {});
    ~SessionStart() { m_thread.join(); }
    SessionStart(const SessionStart&) = delete;
    SessionStart& operator=(const SessionStart&) = delete;

    // Waits for the session (or builds it now) and gives it; the same one each time.
    Session& Join();

private:
    void Build();

    const AppOptions& m_options;
    const GameHooks& m_hooks;
    std::function<void(Session&)> m_then;
    std::optional<Session> m_session;
    Engine::WorkerThread m_thread;
};

} // namespace App
