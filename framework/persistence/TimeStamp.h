#pragma once
#include "engine/platform/Clock.h"

#include <chrono>
#include <cstdint>

namespace NoxUtils {

// Millisecond time stamps: counts from 1970-01-01 00:00:00 to the reading of the local calendar,
// taken as it is (no conversion to universal time), from Engine::Clock::Current(), so tests set the
// time with a ManualClock. The engine's calendar reads whole seconds, so stamps are whole seconds too.
class TimeStamp {
public:
    static constexpr std::int64_t MillisecondPerDay = 86'400'000;
    static constexpr std::int64_t MillisecondPerHour = 3'600'000;
    static constexpr std::int64_t MillisecondPerMinute = 60'000;
    static constexpr std::int64_t MillisecondPerSecond = 1'000;

    static std::int64_t Now();
    // Whole days since 1970-01-01 on the local calendar.
    static std::int64_t Days();
    static std::chrono::milliseconds GetTimeSpan(std::int64_t timeStampMS) {
        return std::chrono::milliseconds(timeStampMS);
    }
    // 1970-01-01 00:00:00 plus that many milliseconds (whole seconds kept), as a calendar moment.
    static Engine::DateTime GetDateTime(std::int64_t timeStampMS);
    static std::int64_t GetTimeStampOffsetNow(std::int64_t timeStamp) { return Now() - timeStamp; }
};

} // namespace NoxUtils
