/*
 * Coordinates SDL hint changes and readers through one gate: a mutex guards a reader count and a
 * changing flag, and a single condition variable announces changes to either. The mutex is held
 * only to look at or update these, not while SDL applies a change. A thread that holds a Reader
 * must not call Set, as it would wait for itself.
 */
#include "engine/platform/SdlSettings.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable free;
    int readers = 0;
    bool changing = false;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

} // namespace

bool SdlSettings::Set(const char* name, const char* value) {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    if (gate.readers > 0) {
        // Correct, but a change made here holds up this thread (the first frame, say) for as
        // long as the sound system takes to open: settings belong before it starts.
        const auto start = std::chrono::steady_clock::now();
        gate.free.wait(lock, [&] { return gate.readers == 0 && !gate.changing; });
        spdlog::warn(
            "Setting {} waited {:.0f} ms for the sound system to stop reading SDL's settings", name,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    gate.free.wait(lock, [&] { return !gate.changing; });
    // The flag stands in for the mutex during SDL_SetHint, which runs hint callbacks on this
    // thread. Such a callback may call BeingRead, but not Set, SetDefault or a Reader, which would
    // wait for this very change.
    gate.changing = true;
    lock.unlock();
    const bool ok = SDL_SetHint(name, value) == SDL_TRUE;
    lock.lock();
    gate.changing = false;
    lock.unlock();
    // Readers and setters wait on the same condition for different things, so all are woken to
    // test their own.
    gate.free.notify_all();
    if (!ok) spdlog::warn("SDL did not take the setting {}={}", name, value ? value : "(none)");
    return ok;
}

bool SdlSettings::SetDefault(const char* name, const char* value) {
    {
        // Reading while no change is being made.
        Gate& gate = TheGate();
        std::unique_lock lock(gate.mutex);
        gate.free.wait(lock, [&] { return !gate.changing; });
        if (SDL_GetHint(name)) return true;
    }
    // The lock is released by now; Set takes the same mutex, which is not recursive.
    return Set(name, value);
}

bool SdlSettings::BeingRead() {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    return gate.readers > 0;
}

SdlSettings::Reader::Reader() {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    gate.free.wait(lock, [&] { return !gate.changing; });
    ++gate.readers;
}

SdlSettings::Reader::~Reader() {
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.mutex);
        --gate.readers;
    }
    gate.free.notify_all();
}

} // namespace Engine
