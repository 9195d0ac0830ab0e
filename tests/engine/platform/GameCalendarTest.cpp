/*
 * Checks the calendar a game reads its dates from, which wraps another clock. ParseLocalTime turns
 * text into a DateTime or nothing. After Start the date moves only by Step and Advance; without
 * Start it follows the wrapped clock, shifted by Advance.
 */
#include "engine/platform/GameCalendar.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::DateTime;
using Engine::GameCalendar;

TEST(GameCalendar, ReadsOnlyRealLocalTimes) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Seconds may be left out, but every field needs its full width and nothing may trail. Days
    // are checked against the month and year, so 29 February passes in 2024 and fails in 2023;
    // dates before 1970 are refused.
    for (Case c :
         {Case{"2024-03-31T23:58", true}, Case{"2024-02-29T00:00:59", true}, Case{"2023-02-29T10:00", false},
          Case{"2024-04-31T10:00", false}, Case{"2024-13-01T10:00", false}, Case{"2024-03-31T24:00", false},
          Case{"2024-03-31T23:60", false}, Case{"2024-03-31T23:59:60", false},
          Case{"2024-03-31 23:58", false}, Case{"2024-3-31T23:58", false}, Case{"2024-03-31T23:58:", false},
          Case{"2024-03-31T23:58Z", false}, Case{"", false}, Case{"1969-12-31T10:00", false}}) {
        EXPECT_EQ(GameCalendar::ParseLocalTime(c.text).has_value(), c.valid) << c.text;
    }
    DateTime d = *GameCalendar::ParseLocalTime("2024-02-29T07:08:09");
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.hour, 7);
    EXPECT_EQ(d.minute, 8);
    EXPECT_EQ(d.second, 9);
}

TEST(GameCalendar, AStartedCalendarRunsWithTheGameAndTheClockCommand) {
    auto base = std::make_shared<Engine::ManualClock>(1'000'000);
    GameCalendar calendar(base);
    calendar.Start(*GameCalendar::ParseLocalTime("2024-03-31T23:59:58"));
    EXPECT_EQ(calendar.Now().day, 31);
    // A sixtieth has no exact binary form, yet sixty of them must count as a full second: 58
    // becomes 59.
    for (int i = 0; i < 60; ++i) calendar.Step(1.0 / 60); // one second of frames
    EXPECT_EQ(calendar.Now().second, 59);
    base->Advance(3600); // real time passing outside the game moves nothing
    EXPECT_EQ(calendar.Now().second, 59);
    // Only the date is detached by Start; Seconds still comes from the wrapped clock.
    EXPECT_EQ(calendar.Seconds(), base->Seconds());
    calendar.Advance(1);
    const DateTime next = calendar.Now();
    EXPECT_EQ(next.month, 4);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.hour, 0);
    EXPECT_EQ(next.second, 0);
}

TEST(GameCalendar, WithoutAStartItFollowsTheClockUnderneathMovedByTheClockCommand) {
    auto base = std::make_shared<Engine::ManualClock>(1'700'000'000);
    GameCalendar calendar(base);
    EXPECT_EQ(calendar.Now(), base->Now());
    calendar.Step(100); // the game's steps leave a calendar that follows the clock alone
    EXPECT_EQ(calendar.Now(), base->Now());
    calendar.Advance(86400);
    EXPECT_EQ(calendar.Now(), DateTime::FromUnix(1'700'000'000 + 86400));
}
