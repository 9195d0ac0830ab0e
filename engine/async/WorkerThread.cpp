/*
 * Runs the given work on a std::thread and counts the cores open to this process.
 */
#include "engine/async/WorkerThread.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Engine {

WorkerThread::WorkerThread(std::function<void()> work) : m_thread(std::move(work)) {}

bool WorkerThread::Available() {
    return true;
}

int WorkerThread::Cores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace Engine
