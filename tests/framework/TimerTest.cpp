/*
 * Covers two timers: Timer, a plain value that moves when Tick is called, and BhvTimer, a
 * component that moves with the runtime's frames and raises OnTimeEvents. The Timer tests tick by
 * hand and read the state after each call. The BhvTimer tests advance game time and look at the
 * moments the event fired, with a tolerance because events fall on frames.
 */
#include "framework/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/BhvTimer.h"

#include <gtest/gtest.h>

namespace {

using NoxUtils::Timer;

TEST(Timer, ReportsFinishingOnceAndALoopingOneRunsAgainOnTheNextTick) {
    struct Case {
        bool loop;
        Timer::State afterNext;
    };
    for (auto c : {Case{true, Timer::State::Running}, Case{false, Timer::State::Finished}}) {
        Timer t;
        t.StartTimer(1, c.loop);
        t.Tick(0.6f);
        EXPECT_TRUE(t.IsRunning());
        EXPECT_FALSE(t.OnFinished());
        // The total is now 1.2 s of a 1 s timer, yet progress stays at 1 and the time left at 0.
        t.Tick(0.6f);
        EXPECT_TRUE(t.IsFinshed()) << c.loop;
        EXPECT_TRUE(t.OnFinished()) << c.loop;
        EXPECT_EQ(t.progress(), 1);
        EXPECT_EQ(t.LeftTime(), 0);
        t.Tick(0.1f);
        EXPECT_EQ(t.state, c.afterNext) << c.loop;
        EXPECT_FALSE(t.OnFinished()) << c.loop;
        if (c.loop) {
            // The tick that restarts a loop counts no time: neither the 0.2 s overshoot nor its
            // own 0.1 s is carried over.
            EXPECT_EQ(t.ElapseTime(), 0);
        }
    }
}

TEST(Timer, PausedTimersStandStillAndMinusOneTakesTheFrameTime) {
    Engine::Runtime rt;
    Timer t(5, false);
    EXPECT_EQ(t.state, Timer::State::Idle);
    t.StartTimer(0, false);
    // A duration of zero is raised to a small minimum.
    EXPECT_FLOAT_EQ(t.duration, 0.01f);
    t.StartTimer(2, false);
    t.paused = true;
    t.Tick(1);
    EXPECT_EQ(t.ElapseTime(), 0);
    t.paused = false;
    // Sets the frame time that the Tick without argument picks up: 0.25 of 2 s is a progress of
    // 0.125 with 1.75 s left.
    rt.Step(0.25f);
    t.Tick();
    EXPECT_FLOAT_EQ(t.ElapseTime(), 0.25f);
    EXPECT_FLOAT_EQ(t.progress(), 0.125f);
    EXPECT_FLOAT_EQ(t.LeftTime(), 1.75f);
}

// The members are built in order, and rt must come first because creating the object needs a live
// runtime. The event handler keeps a pointer to this struct, so it must not be copied or moved.
struct TimerWorld {
    Engine::Runtime rt;
    BhvTimer& timer = Engine::GameObject::Create("Timer").AddComponent<BhvTimer>();
    std::vector<float> fired; // game time of every event
    TimerWorld() {
        timer.OnTimeEvents.Add([this] { fired.push_back(static_cast<float>(rt.time().time)); });
    }
};

TEST(BhvTimer, FiresTheTargetNumberOfTimesThenStops) {
    TimerWorld w;
    w.timer.StartTimer(0.5f, 3, 0);
    w.rt.Advance(0.45f);
    EXPECT_TRUE(w.fired.empty());
    // Long enough for many more events, so a count of three proves that the timer stopped itself.
    w.rt.Advance(5);
    ASSERT_EQ(w.fired.size(), 3u);
    EXPECT_NEAR(w.fired[0], 0.5f, 0.02f);
    EXPECT_NEAR(w.fired[2], 1.5f, 0.05f);
    EXPECT_FALSE(w.timer.isRunning());
    EXPECT_EQ(w.timer.loopTime, 3);
}

TEST(BhvTimer, RunsForeverFromTheStartWithItsDefaults) {
    TimerWorld w; // activeAtStart, every 2 s, no limit
    EXPECT_TRUE(w.timer.isRunning());
    // Events are due at 2, 4, 6, 8 and 10 s; the extra 0.1 s allows for the last one falling on a
    // later frame.
    w.rt.Advance(10.1f);
    EXPECT_EQ(w.fired.size(), 5u);
    EXPECT_TRUE(w.timer.isRunning());
}

TEST(BhvTimer, DelayedStartWaitsThenFiresOnce) {
    TimerWorld w;
    // Also halts the timer that was running from the start. The event is due after the delay and
    // the interval together, 1 + 0.5 s, so 1.4 s is still too early.
    w.timer.DelayStartTimer(1, 0.5f);
    EXPECT_FALSE(w.timer.isRunning());
    w.rt.Advance(1.4f);
    EXPECT_TRUE(w.fired.empty());
    w.rt.Advance(3);
    ASSERT_EQ(w.fired.size(), 1u);
    EXPECT_NEAR(w.fired[0], 1.5f, 0.05f);
}

TEST(BhvTimer, JitterKeepsEveryIntervalWithinItsBounds) {
    TimerWorld w;
    // A target of 0 means no limit. A jitter of 0.5 puts each interval between 0.5 and 1.5 s, so
    // 40 s holds at least some 26 events.
    w.timer.StartTimer(1, 0, 0.5f);
    w.rt.Advance(40);
    ASSERT_GE(w.fired.size(), 20u);
    float shortest = 10, longest = 0;
    for (size_t i = 1; i < w.fired.size(); ++i) {
        float gap = w.fired[i] - w.fired[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 0.5f - 0.02f);
    EXPECT_LE(longest, 1.5f + 0.05f);
    // Equal intervals of 1 s would pass both bounds; this shows that they really vary.
    EXPECT_GT(longest - shortest, 0.2f);
}

} // namespace
