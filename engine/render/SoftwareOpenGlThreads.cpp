/*
 * Works out a thread count from a window's area and puts it in the environment; on Android,
 * Emscripten and non-Unix builds SetDefault changes nothing and returns 0.
 */
#include "engine/render/SoftwareOpenGlThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

constexpr const char* kVariable = "LP_NUM_THREADS";
constexpr long long kPixelsPerThread = 300000;

} // namespace

int SoftwareOpenGlThreads::For(int width, int height, int cores) {
    const long long pixels = static_cast<long long>(std::max(width, 1)) * std::max(height, 1);
    // Rounds up: 540 x 960 is 518400 pixels, which gives 2.
    const long long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
    // hardware_concurrency() may report 0; raising cores to 1 keeps the clamp's upper bound from
    // falling below its lower one.
    return static_cast<int>(std::clamp<long long>(wanted, 1, std::max(cores, 1)));
}

int SoftwareOpenGlThreads::SetDefault(int width, int height) {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // A variable set to an empty string counts as set too.
    if (const char* set = std::getenv(kVariable)) {
        spdlog::debug("{}={} as set", kVariable, set);
        return 0;
    }
    const int threads = For(width, height, static_cast<int>(std::thread::hardware_concurrency()));
    if (setenv(kVariable, std::to_string(threads).c_str(), 0) != 0) return 0;
    spdlog::debug("{}={} for a {} x {} window, should OpenGL be drawn on the CPU", kVariable, threads, width,
                  height);
    return threads;
#else
    (void)width, (void)height;
    return 0;
#endif
}

} // namespace Engine
