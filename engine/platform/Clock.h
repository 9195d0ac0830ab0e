#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// A moment on the local calendar.
struct DateTime {
    int year = 1970;
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int second = 0;    // 0..60 (a leap second)
    int dayOfWeek = 4; // 0 = Sunday
    int dayOfYear = 1; // 1..366
    std::int64_t unixSeconds = 0;

    // The calendar of a unix time seen from a zone utcOffsetSeconds east of UTC.
    static DateTime FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds = 0);
    // The unix time of a calendar moment in that zone; out-of-range fields carry over (month 13 is January).
    static std::int64_t ToUnix(int year, int month, int day, int hour, int minute, int second,
                               int utcOffsetSeconds = 0);

    bool operator==(const DateTime&) const = default;
};

// The local calendar of a unix time in the zone of this machine (daylight saving included).
DateTime LocalFromUnix(std::int64_t unixSeconds);

// Where real time and the calendar come from. The engine loop and the few calendar readers ask
// Clock::Current(); tests put a ManualClock there. Main thread only.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0; // monotonic real seconds from an arbitrary start
    virtual DateTime Now() const = 0;   // the local calendar

    static Clock& Current();                              // a SystemClock unless one was set
    static std::shared_ptr<Clock> CurrentShared();        // the same, shared
    static void SetCurrent(std::shared_ptr<Clock> clock); // null puts the system clock back
};

class SystemClock : public Clock {
public:
    double Seconds() const override;
    DateTime Now() const override;
};

// A clock that moves only when told. Its calendar is unix time seen from a fixed UTC offset.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t unixSeconds = 0, int utcOffsetSeconds = 0)
        : m_Unix(static_cast<double>(unixSeconds)), m_Offset(utcOffsetSeconds) {}

    double Seconds() const override { return m_Seconds; }
    DateTime Now() const override;

    void Advance(double seconds); // moves both the monotonic time and the calendar
    void SetSeconds(double seconds) { m_Seconds = seconds; }
    void SetUnixSeconds(std::int64_t unixSeconds) { m_Unix = static_cast<double>(unixSeconds); }
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void SetUtcOffset(int seconds) { m_Offset = seconds; }

private:
    double m_Seconds = 0;
    double m_Unix; // fractional, so small steps add up to whole seconds
    int m_Offset;
};

} // namespace Engine
