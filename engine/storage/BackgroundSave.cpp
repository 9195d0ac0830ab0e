/*
 * Passes posted texts to one worker through a single slot, m_waiting, guarded by m_mutex. Run
 * empties the slot, writes with the lock released, and queues an Outcome that stays until Take
 * collects it.
 */
#include "engine/storage/BackgroundSave.h"

#include "engine/async/WorkerThread.h"

#include <utility>

namespace Engine {

BackgroundSave::BackgroundSave(Write write) : m_write(std::move(write)) {}

BackgroundSave::~BackgroundSave() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock; otherwise Run could test its predicate, miss the change and the
        // notify, and leave join waiting forever.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundSave::Post(std::string text) {
    if (!WorkerThread::Available()) {
        Outcome outcome{true, {}};
        outcome.ok = m_write(text, outcome.error);
        m_outcomes.push_back(std::move(outcome));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // With A being written, posting B and then C writes only A and C; B gets no Outcome.
        m_waiting = std::move(text);
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_all();
}

void BackgroundSave::Wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_waiting && !m_writing; });
}

std::vector<BackgroundSave::Outcome> BackgroundSave::Take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

void BackgroundSave::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_waiting; });
        if (!m_waiting) return; // stopped with nothing left to write
        std::string text = std::move(*m_waiting);
        m_waiting.reset();
        // Set before unlocking, so Wait cannot take the emptied slot for a finished write.
        m_writing = true;
        lock.unlock();
        Outcome outcome{true, {}};
        outcome.ok = m_write(text, outcome.error);
        lock.lock();
        m_writing = false;
        m_outcomes.push_back(std::move(outcome));
        if (!m_waiting) m_idle.notify_all();
    }
}

} // namespace Engine
