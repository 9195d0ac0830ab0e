#include "engine/async/WorkerThread.h"

namespace Engine {

WorkerThread::WorkerThread(std::function<void()> work) : m_thread(std::move(work)) {}

bool WorkerThread::Available() {
    return true;
}

} // namespace Engine
