/*
 * Converts between the local calendar and millisecond stamps.
 */
#include "framework/persistence/TimeStamp.h"

namespace NoxUtils {

std::int64_t TimeStamp::Now() {
    Engine::DateTime local = Engine::Clock::Current().Now();
    std::int64_t wall = Engine::DateTime::ToUnix(local.year, local.month, local.day, local.hour, local.minute,
                                                 local.second, 0);
    return wall * MillisecondPerSecond;
}

std::int64_t TimeStamp::Days() {
    std::int64_t now = Now();
    // Rounds down rather than towards zero, so a stamp of -1 falls on day -1, not day 0.
    return now >= 0 ? now / MillisecondPerDay : (now - MillisecondPerDay + 1) / MillisecondPerDay;
}

Engine::DateTime TimeStamp::GetDateTime(std::int64_t timeStampMS) {
    // Also rounds down: -1 ms becomes second -1, and -1000 ms does too.
    std::int64_t seconds = timeStampMS >= 0 ? timeStampMS / 1000 : (timeStampMS - 999) / 1000;
    return Engine::DateTime::FromUnix(seconds, 0);
}

} // namespace NoxUtils
