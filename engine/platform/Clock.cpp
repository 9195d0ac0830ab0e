/*
 * Converts between unix seconds and calendar fields by integer arithmetic, and holds the process's
 * current clock in one shared slot. The system clock reads the machine's zone through the C
 * library, while the manual clock passes its own seconds and offset through DateTime's
 * conversions. The slot is filled on first use, so Current has a clock to return even after
 * SetCurrent was given null.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Rounds down where plain division rounds towards zero, which keeps times before 1970 on the right
// day: FloorDiv(-1, 86400) is -1, leaving second 86399, or 23:59:59 of the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, so a leap day falls at the end of its year and shifts no
    // later month. 1970-01-01 thus becomes day 306 of year 1969, and the result is 584388 + 135080
    // - 719468 = 0.
    y -= m <= 2;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::shared_ptr<Clock>& CurrentSlot() {
    static std::shared_ptr<Clock> slot;
    return slot;
}

} // namespace

DateTime DateTime::FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds) {
    std::int64_t local = unixSeconds + utcOffsetSeconds;
    std::int64_t days = FloorDiv(local, SecondsPerDay);
    std::int64_t secs = local - days * SecondsPerDay;

    std::int64_t z = days + 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    // The divisions take out the leap days that came before, so that dividing by 365 gives the
    // year within the 400-year era, 0..399.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March = 0; 10 and 11 are January and February, which belong to the next
    // calendar year, hence the (m <= 2) below.
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    std::int64_t y = yoe + era * 400 + (m <= 2);

    DateTime t;
    t.year = static_cast<int>(y);
    t.month = m;
    t.day = d;
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    t.dayOfWeek = static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7); // 1970-01-01 was a Thursday
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    t.dayOfYear = before[m - 1] + d + (m > 2 && IsLeap(y));
    t.unixSeconds = unixSeconds;
    return t;
}

std::int64_t DateTime::ToUnix(int year, int month, int day, int hour, int minute, int second,
                              int utcOffsetSeconds) {
    // Month 0 gives year - 1 and m = 12, month 13 gives year + 1 and m = 1. Days are then counted
    // from the first of that month, so day 0 is the last day of the month before.
    std::int64_t y = year + FloorDiv(month - 1, 12);
    int m = static_cast<int>(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
    std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    return days * SecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second -
           utcOffsetSeconds;
}

Clock& Clock::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_shared<SystemClock>();
    return *slot;
}

std::shared_ptr<Clock> Clock::CurrentShared() {
    // Called for its side effect: it fills an empty slot, so the pointer returned is not null.
    Current();
    return CurrentSlot();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    // The slot gives up its share of the old clock, so a reference from Current() may dangle after
    // this; CurrentShared() keeps the clock alive.
    CurrentSlot() = std::move(clock);
}

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime LocalFromUnix(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    d.dayOfWeek = local.tm_wday;
    d.dayOfYear = local.tm_yday + 1;
    d.unixSeconds = unixSeconds;
    return d;
}

DateTime SystemClock::Now() const {
    return LocalFromUnix(static_cast<std::int64_t>(std::time(nullptr)));
}

DateTime ManualClock::Now() const {
    // floor, not a cast alone: -0.5 belongs to second -1, and a cast would make it 0.
    return DateTime::FromUnix(static_cast<std::int64_t>(std::floor(m_Unix)), m_Offset);
}

void ManualClock::Advance(double seconds) {
    m_Seconds += seconds;
    m_Unix += seconds;
}

void ManualClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
    // Uses the offset in force now, so SetUtcOffset has to come first; called later, it keeps the
    // instant and shifts the local reading.
    m_Unix = static_cast<double>(DateTime::ToUnix(year, month, day, hour, minute, second, m_Offset));
}

} // namespace Engine
