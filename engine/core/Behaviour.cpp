/*
 * Runs a behaviour's sequences from a vector that the sequences themselves may change while they
 * run. To survive that, a routine is moved out of its entry before it executes and moved back
 * afterwards if it is still wanted; an entry whose routine is not valid() is thus one being run
 * further up the stack. Stopping marks entries, and erasing them is left to whichever code can do
 * so without disturbing a running pass.
 */
#include "engine/core/Behaviour.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <limits>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// Shared by all behaviours and incremented before use, so the first handle is 1 and 0 stays free
// for "no sequence".
CoroutineHandle g_nextHandle = 0;
}

Behaviour::~Behaviour() = default;

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, std::string name) {
    if (!routine.valid()) return 0;
    if (!isActiveAndEnabled()) {
        spdlog::warn("sequence '{}' not started: '{}' is inactive", name, gameObject().name());
        return 0;
    }
    CoroutineHandle id = ++g_nextHandle;
    m_coroutines.push_back({id, std::move(name), std::move(routine)});
    // Run up to the first wait. The vector may grow meanwhile, so find it again after.
    Coroutine running = std::move(m_coroutines.back().routine);
    // The routine may destroy this behaviour, so no member may be touched after Begin until this
    // reference has been checked.
    Ref<Behaviour> self(this);
    running.Begin();
    if (!self) return id; // it destroyed its own owner on the way
    auto it = std::find_if(m_coroutines.begin(), m_coroutines.end(), [id](auto& r) { return r.id == id; });
    if (it != m_coroutines.end()) {
        if (running.done() || it->stopped)
            m_coroutines.erase(it);
        else
            it->routine = std::move(running);
    }
    // Checks the whole list, as the first run may have ended this routine yet started others that
    // need ticking.
    if (!m_coroutines.empty())
        if (auto* rt = Runtime::TryCurrent()) rt->Service<CoroutineRunner>().Register(*this);
    return id;
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    for (auto& r : m_coroutines)
        if (r.id == handle) r.stopped = true;
    // During a tick entries are only marked, since erasing would shift the indices the loop uses.
    // Outside one, an entry with its routine moved out is kept so that StartCoroutine finds the
    // stopped flag and drops it.
    if (m_tickDepth == 0) std::erase_if(m_coroutines, [](auto& r) { return r.stopped && r.routine.valid(); });
}

void Behaviour::StopCoroutine(const std::string& name) {
    for (auto& r : m_coroutines)
        if (r.name == name) r.stopped = true;
    if (m_tickDepth == 0) std::erase_if(m_coroutines, [](auto& r) { return r.stopped && r.routine.valid(); });
}

void Behaviour::StopAllCoroutines() {
    for (auto& r : m_coroutines) r.stopped = true;
    if (m_tickDepth == 0) std::erase_if(m_coroutines, [](auto& r) { return r.routine.valid(); });
}

bool Behaviour::IsRunning(CoroutineHandle handle) const {
    return std::any_of(m_coroutines.begin(), m_coroutines.end(),
                       [handle](auto& r) { return r.id == handle && !r.stopped; });
}

// Stopped entries and a routine that is executing right now are left out, so neither shortens the
// wait.
double Behaviour::NextCoroutineIn() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Running& r : m_coroutines)
        if (!r.stopped && r.routine.valid()) soonest = std::min(soonest, r.routine.ResumeIn());
    return soonest;
}

size_t Behaviour::runningCoroutines() const {
    return std::count_if(m_coroutines.begin(), m_coroutines.end(), [](auto& r) { return !r.stopped; });
}

void Behaviour::TickCoroutines(bool endOfFrame) {
    if (!isActiveAndEnabled()) return;
    ++m_tickDepth;
    Ref<Behaviour> self(this);
    // Routines started during this pass are appended and wait for the next one.
    size_t n = m_coroutines.size();
    // The entry is indexed afresh each time rather than held by reference, because a routine that
    // starts another can make the vector reallocate.
    for (size_t i = 0; i < n && i < m_coroutines.size(); ++i) {
        if (m_coroutines[i].stopped || !m_coroutines[i].routine.valid()) continue;
        // Move the routine out while it runs: it may start or stop others.
        Coroutine running = std::move(m_coroutines[i].routine);
        bool alive = running.Tick(endOfFrame);
        // Leaves without lowering m_tickDepth, as that member is gone along with the object.
        if (!self) return; // destroyed from inside its own sequence
        // The flag is read again after the tick because the routine may have stopped itself; its
        // entry then stays marked for the sweep below.
        if (alive && !m_coroutines[i].stopped)
            m_coroutines[i].routine = std::move(running);
        else
            m_coroutines[i].stopped = true;
    }
    --m_tickDepth;
    std::erase_if(m_coroutines, [](auto& r) { return r.stopped; });
}

} // namespace Engine
