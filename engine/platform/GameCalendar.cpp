/*
 * Answers Now in one of three ways: from its own unix time once started, from the base clock while
 * untouched, or from the base clock plus the advanced seconds. Start switches to the first for
 * good, and Step and Advance then add to the same fractional count. The calendar fields are worked
 * out afresh at each reading.
 */
#include "engine/platform/GameCalendar.h"

#include <cmath>
#include <ctime>

namespace Engine {
namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Exactly `width` decimal digits at `at`, or nullopt.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
    // Checked before any character is read; signs and spaces are refused by the loop, so a result
    // is never negative.
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

// Reads only the date and time of day; the weekday, day of year and unixSeconds of the argument
// play no part.
std::int64_t UnixFromLocal(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1; // the zone's own rule for that day
    return static_cast<std::int64_t>(std::mktime(&tm));
}

GameCalendar::GameCalendar(std::shared_ptr<Clock> base)
    : m_Base(base ? std::move(base) : std::make_shared<SystemClock>()) {}

DateTime GameCalendar::Now() const {
    // Frames of a sixtieth of a second do not add up to whole seconds exactly.
    constexpr double kSlack = 1e-4;
    // Without the slack, a sum of 59.99999 after a minute of frames would still read as second 59.
    if (m_Started) return LocalFromUnix(static_cast<std::int64_t>(std::floor(m_Unix + kSlack)));
    if (m_Advanced == 0) return m_Base->Now();
    // Moved on in the zone of the clock underneath, as that clock's own calendar reads.
    const DateTime base = m_Base->Now();
    // The base's local fields read as if they were UTC, less its true unix time, give its zone's
    // offset: 14:00 local at 12:00 UTC gives 7200. The base may be a ManualClock with an offset
    // unlike the machine's, so LocalFromUnix would not do here.
    const std::int64_t offset =
        DateTime::ToUnix(base.year, base.month, base.day, base.hour, base.minute, base.second) -
        base.unixSeconds;
    return DateTime::FromUnix(base.unixSeconds + static_cast<std::int64_t>(std::floor(m_Advanced + kSlack)),
                              static_cast<int>(offset));
}

// Seconds advanced before this no longer count, since Now looks at m_Started first.
void GameCalendar::Start(const DateTime& local) {
    m_Started = true;
    m_Unix = static_cast<double>(UnixFromLocal(local));
}

void GameCalendar::Step(double seconds) {
    // Before Start the base clock keeps the time, so frames must not be added on top of it.
    if (m_Started && seconds > 0) m_Unix += seconds;
}

void GameCalendar::Advance(double seconds) {
    if (m_Started)
        m_Unix += seconds;
    else
        m_Advanced += seconds;
}

std::optional<DateTime> GameCalendar::ParseLocalTime(std::string_view text) {
    // The length check comes first because the fixed positions below are read without bounds
    // checks.
    if (text.size() != 16 && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return std::nullopt;
    if (text.size() == 19 && text[16] != ':') return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    std::optional<int> second = text.size() == 19 ? Digits(text, 17, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index. 2024-02-29 passes, 2023-02-29
    // does not.
    if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    // The remaining fields keep their defaults, so the result suits Start but is not a full
    // DateTime to compare with Now().
    DateTime d;
    d.year = *year;
    d.month = *month;
    d.day = *day;
    d.hour = *hour;
    d.minute = *minute;
    d.second = *second;
    return d;
}

GameCalendar* GameCalendar::Installed() {
    // With no clock set, Current() installs a SystemClock and the cast gives null.
    return dynamic_cast<GameCalendar*>(&Clock::Current());
}

} // namespace Engine
