// The browser build has no threads: the work runs at once, on the calling thread.
#include "engine/async/WorkerThread.h"

namespace Engine {

WorkerThread::WorkerThread(std::function<void()> work) {
    if (work) work();
}

bool WorkerThread::Available() {
    return false;
}

int WorkerThread::Cores() {
    return 1;
}

} // namespace Engine
