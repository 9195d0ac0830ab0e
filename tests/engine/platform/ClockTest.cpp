/*
 * Checks the conversion between Unix seconds and calendar fields, and the two clocks built on it.
 * DateTime is tested first as plain arithmetic, in both directions. ManualClock then shows that
 * one Advance moves both its monotonic seconds and its calendar. The last test swaps the
 * process-wide Clock::Current for a manual one and puts the system clock back, so that state does
 * not reach tests that run later.
 */
#include "engine/platform/Clock.h"

#include <memory>

#include <gtest/gtest.h>

namespace {
using Engine::DateTime;
using Engine::ManualClock;

TEST(DateTime, CalendarOfKnownMoments) {
    struct Case {
        std::int64_t unix;
        int offset;
        int y, mo, d, h, mi, s, dow, doy;
    };
    for (auto c : {Case{0, 0, 1970, 1, 1, 0, 0, 0, 4, 1},
                   Case{951782400, 0, 2000, 2, 29, 0, 0, 0, 2, 60}, // a leap day of a 400-year
                   Case{-1, 0, 1969, 12, 31, 23, 59, 59, 3, 365},   // before the epoch
                   Case{1735689599, 0, 2024, 12, 31, 23, 59, 59, 2, 366},
                   Case{1735660800, 8 * 3600, 2025, 1, 1, 0, 0, 0, 3, 1}, // new year in UTC+8 only
                   Case{4107542400, 0, 2100, 3, 1, 0, 0, 0, 1, 60},       // 2100 is not a leap year
                   Case{1709210096, 0, 2024, 2, 29, 12, 34, 56, 4, 60},
                   Case{-2208988800, 0, 1900, 1, 1, 0, 0, 0, 1, 1}}) {
        DateTime t = DateTime::FromUnix(c.unix, c.offset);
        // The expected unixSeconds is the unshifted input: an offset changes the calendar fields,
        // never the instant. With 1735660800 and 8 hours, the fields read 1 January 2025 while the
        // stored second is still in 2024 in UTC.
        DateTime expected{c.y, c.mo, c.d, c.h, c.mi, c.s, c.dow, c.doy, c.unix};
        EXPECT_EQ(t, expected) << c.unix << " +" << c.offset << ": " << t.year << "-" << t.month << "-"
                               << t.day << " " << t.hour << ":" << t.minute << ":" << t.second << " dow "
                               << t.dayOfWeek << " doy " << t.dayOfYear;
    }
}

TEST(DateTime, ToUnixUndoesFromUnixAndCarriesOverflowingFields) {
    for (int offset : {0, 8 * 3600, -5 * 3600 - 1800}) {
        // Each step is 3197286 seconds, that is 37 days and 486 seconds, so the time of day drifts
        // along with the date. The range passes both ends of a 32-bit integer, hence the 64-bit
        // counter.
        for (std::int64_t u = -4'000'000'000; u < 8'000'000'000; u += 86'413 * 37 + 5) {
            DateTime t = DateTime::FromUnix(u, offset);
            ASSERT_EQ(DateTime::ToUnix(t.year, t.month, t.day, t.hour, t.minute, t.second, offset), u)
                << u << " +" << offset;
        }
    }
    // Fields out of range carry instead of failing: month 13 is the next January, day 0 the last
    // day of the month before, month 0 the previous December.
    EXPECT_EQ(DateTime::ToUnix(2024, 13, 1, 0, 0, 0), DateTime::ToUnix(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(DateTime::ToUnix(2024, 3, 0, 0, 0, 0), DateTime::ToUnix(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(DateTime::ToUnix(2024, 0, 1, 0, 0, 0), DateTime::ToUnix(2023, 12, 1, 0, 0, 0));
}

TEST(ManualClock, AdvanceMovesRealTimeAndTheCalendarTogether) {
    ManualClock clock(0, 8 * 3600);
    clock.SetLocal(2024, 3, 9, 23, 59, 59); // a Saturday
    EXPECT_EQ(clock.Now().dayOfWeek, 6);
    // The steps are binary fractions, so their sums are exact: 0.75 stays within second 59, and
    // the last quarter makes exactly one second and crosses midnight.
    clock.Advance(0.5);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 0.75);
    EXPECT_EQ(clock.Now().second, 59) << "three quarters of a second is not a new second";
    clock.Advance(0.25);
    DateTime t = clock.Now();
    EXPECT_EQ(t.day, 10);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.dayOfWeek, 0);
    EXPECT_EQ(t.unixSeconds, DateTime::ToUnix(2024, 3, 10, 0, 0, 0, 8 * 3600));

    clock.SetUtcOffset(0); // the same instant seen from UTC
    EXPECT_EQ(clock.Now().day, 9);
    EXPECT_EQ(clock.Now().hour, 16);
    clock.SetSeconds(100);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 100);
    EXPECT_EQ(clock.Now().hour, 16) << "moving the monotonic time leaves the calendar alone";
}

TEST(Clock, CurrentIsTheInjectedClockUntilCleared) {
    auto manual = std::make_shared<ManualClock>(1709210096);
    Engine::Clock::SetCurrent(manual);
    EXPECT_EQ(&Engine::Clock::Current(), manual.get());
    manual->Advance(2);
    EXPECT_DOUBLE_EQ(Engine::Clock::Current().Seconds(), 2);
    EXPECT_EQ(Engine::Clock::Current().Now().unixSeconds, 1709210098);
    Engine::Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<Engine::SystemClock*>(&Engine::Clock::Current()), nullptr);
}

} // namespace
