/*
 * The worker and Join share m_session without a lock: the worker fills it, and Join reads it only
 * after the thread has ended.
 */
#include "app/SessionStart.h"

#include "engine/platform/ClassicLocale.h"

#include <system_error>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace App {

SessionStart::SessionStart(const AppOptions& options, const GameHooks& hooks, Where where,
                           std::function<void(Session&)> then)
    : m_options(options), m_hooks(hooks), m_then(std::move(then)) {
    // m_session stays empty on this path, which makes Join build.
    if (where != Where::Beside || !Engine::WorkerThread::Available()) return;
    try {
        m_thread = Engine::WorkerThread([this] {
            {
                Engine::ClassicLocale numbers;
                Build();
            }
            SDL_TLSCleanup(); // SDL keeps error texts per thread; this thread's go with it
        });
    } catch (const std::system_error& e) {
        spdlog::warn("No thread to build the game on beside the window's start ({}); it is built after it",
                     e.what());
    }
}

Session& SessionStart::Join() {
    // Also reached when no thread was started or on a second call, so WorkerThread::join must
    // accept both.
    m_thread.join();
    if (!m_session) Build();
    return *m_session;
}

void SessionStart::Build() {
    // Options and hooks are references, so both must outlive this call.
    m_session.emplace(m_options, m_hooks);
    if (m_then) m_then(*m_session);
}

} // namespace App
