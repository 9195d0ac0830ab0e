/*
 * Checks a countdown label in three ways: how the time left is written, how the countdown runs and
 * finishes, and how few frames it asks for. TimerText is tested on a bare timer, while most
 * running tests put a label and a timer on one object and step a world. StartTimer sets the time,
 * later steps lower it and write the text, and reaching zero pauses the timer, shows the finish
 * text if there is one and raises the finish event. Countdown counts those events.
 */
#include "widgets/UITextTimer.h"

#include "RollWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/WindowPacing.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using NoxUtils::UITextTimer;
using RollTesting::RollWorld;
using TT = UITextTimer::TIMER_TYPE;

namespace {

struct Countdown {
    Engine::Text* label = nullptr;
    UITextTimer* timer = nullptr;
    int finished = 0;

    // The listener holds a pointer to this object, so a Countdown has to stay where it was built:
    // with a copy, the count would still go up in the original.
    Countdown(RollWorld& w, TT type) {
        Engine::GameObject& g = Engine::GameObject::Create("Timer", w.canvas);
        label = &g.AddComponent<Engine::Text>();
        timer = &g.AddComponent<UITextTimer>();
        timer->timeType = type;
        timer->finishEvents.Add([this] { ++finished; });
    }
};

TEST(UITextTimer, WritesTheTimeLeftInEachForm) {
    struct Case {
        TT type;
        float left;
        float full;
        const char* text;
    };
    // Whole numbers round halves to even, so 1.5 and 2.5 both give 2. The percentage is the time
    // used up, cut and not rounded: 1 of 8 s left is 87.5, shown as 87%, and a negative rest is
    // held at 100%. Hours wrap after a day, so 90000 s, 25 hours, reads 01:00, while the minute
    // and second form runs past an hour: 4509 = 75 * 60 + 9. The millisecond cases are exact in
    // binary, so cutting 7.8 ms to 7 does not depend on float error.
    const Case cases[] = {
        {TT::INTER, 1.5f, 10, "2"},
        {TT::INTER, 2.5f, 10, "2"},
        {TT::INTER, 0.5f, 10, "0"},
        {TT::INTER, 9.9f, 10, "10"},
        {TT::PERCENTAGE, 10, 10, "0%"},
        {TT::PERCENTAGE, 1, 8, "87%"},
        {TT::PERCENTAGE, -1, 8, "100%"},
        {TT::TIMER_MINUTE, 3725, 0, "01:02"},
        {TT::TIMER_MINUTE, 90000, 0, "01:00"},
        {TT::TIMER_SECOND, 3725, 0, "01:02:05"},
        {TT::TIMER_SECOND, 9.9f, 0, "00:00:09"},
        {TT::TIMER_SECOND, 86399, 0, "23:59:59"},
        {TT::TIMER_SECOND, 86405, 0, "00:00:05"},
        {TT::TIMER_MINUTE_SECOND, 4509, 0, "75:09"},
        {TT::TIMER_MINUTE_SECOND, 5, 0, "0:05"},
        {TT::TIMER_MS, 65.0078125f, 0, "00:01:05:07"},
        {TT::TIMER_MS, 0.046875f, 0, "00:00:00:046"},
        {TT::TIMER_MS, 3725.25f, 0, "01:02:05:250"},
        {static_cast<TT>(9), 5, 0, ""},
    };
    for (const Case& k : cases) {
        UITextTimer t;
        t.timeType = k.type;
        t.timer = k.left;
        t.targetTimer = k.full;
        EXPECT_EQ(t.TimerText(), k.text)
            << "type " << static_cast<int>(k.type) << ", " << k.left << " s left";
    }
}

TEST(UITextTimer, CountsDownRoundingHalvesToEvenAndFinishesOnceAtZero) {
    RollWorld w;
    Countdown c(w, TT::INTER);
    w.Step();
    c.label->SetText("idle");
    c.timer->StartTimer(2);
    EXPECT_EQ(c.label->text(), "idle") << "the text changes from the next frame on";
    for (const char* shown : {"2", "1", "0"}) { // 1.5, 1.0 and 0.5 s left
        w.runtime.Step(0.5f);
        EXPECT_EQ(c.label->text(), shown);
        EXPECT_EQ(c.finished, 0);
    }
    w.runtime.Step(0.5f);
    EXPECT_EQ(c.finished, 1);
    EXPECT_TRUE(c.timer->isPause);
    EXPECT_EQ(c.label->text(), "0") << "the last text stays";
    w.runtime.Step(0.5f);
    w.Step(30);
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(c.timer->getPercentage(), 1.f);
}

TEST(UITextTimer, FrameByFrameTheSecondsTickDown) {
    RollWorld w;
    Countdown c(w, TT::TIMER_SECOND);
    c.timer->StartTimer(3);
    w.Step();
    EXPECT_EQ(c.label->text(), "00:00:02");
    // The checks stand a frame to either side of a whole second, since after exactly 60 frames the
    // summed steps may land just above or below 2 s.
    w.Step(58); // 59 frames: 2.017 s left
    EXPECT_EQ(c.label->text(), "00:00:02");
    w.Step(2);
    EXPECT_EQ(c.label->text(), "00:00:01");
    w.Step(118); // 179 frames: 0.017 s left
    EXPECT_EQ(c.label->text(), "00:00:00");
    EXPECT_EQ(c.finished, 0);
    w.Step(2);
    EXPECT_EQ(c.finished, 1);
}

TEST(UITextTimer, StartKeepsTheTagAndFinishTextUnlessNewOnesAreGiven) {
    UITextTimer t;
    t.StartTimer(5, "Go!", "boss");
    t.StartTimer(3);
    EXPECT_EQ(t.timerTag, "boss");
    EXPECT_EQ(t.finishText(), "Go!");
    EXPECT_EQ(t.timer, 3.f);
    EXPECT_EQ(t.targetTimer, 3.f);
    EXPECT_FALSE(t.isPause);
    t.StartTimer(4, "Again", "minion");
    EXPECT_EQ(t.timerTag, "minion");
    EXPECT_EQ(t.finishText(), "Again");
}

TEST(UITextTimer, StopPausesAndRaisesTheFinishOnlyWhenForced) {
    RollWorld w;
    Countdown c(w, TT::INTER);
    c.timer->StartTimer(5);
    w.Step(10);
    c.timer->StopTimer();
    const float left = c.timer->timer;
    w.Step(600);
    EXPECT_EQ(c.timer->timer, left);
    EXPECT_EQ(c.finished, 0);
    // Forcing raises the event even though the timer is already paused.
    c.timer->StopTimer(true);
    EXPECT_EQ(c.finished, 1);
}

TEST(UITextTimer, TheFinishTextIsShownWhenTheCountdownEnds) {
    RollWorld w;
    Countdown c(w, TT::INTER);
    c.timer->StartTimer(1, "Time's up");
    w.Step(40);
    EXPECT_EQ(c.label->text(), "0");
    w.Step(30);
    EXPECT_EQ(c.finished, 1);
    EXPECT_EQ(c.label->text(), "Time's up");
}

TEST(UITextTimer, AFinishListenerMayStartTheNextCountdown) {
    RollWorld w;
    Countdown c(w, TT::INTER);
    c.timer->finishEvents.Add([&] {
        // The constructor's listener was added first, so the count is already 1 here at the first
        // finish and 2 at the second, which ends the chain. The restarted timer has to keep
        // running, so the pause at zero must come before the listeners are called.
        if (c.finished == 1) c.timer->StartTimer(1);
    });
    c.timer->StartTimer(1);
    w.Step(70);
    EXPECT_EQ(c.finished, 1);
    EXPECT_FALSE(c.timer->isPause);
    w.Step(70);
    EXPECT_EQ(c.finished, 2);
    EXPECT_TRUE(c.timer->isPause);
}

TEST(UITextTimer, ActiveAtStartCountsDownTheTargetTime) {
    for (bool active : {true, false}) {
        RollWorld w;
        Countdown c(w, TT::TIMER_SECOND);
        EXPECT_EQ(c.timer->textLabel.Get(), c.label);
        // Setting these after AddComponent still works, because the timer does not act on them
        // until the world is stepped.
        c.timer->activeAtStart = active;
        c.timer->targetTimer = 4;
        w.Step(2);
        EXPECT_EQ(c.timer->isPause, !active) << active;
        EXPECT_EQ(c.label->text(), active ? "00:00:03" : "") << active;
    }
}

TEST(UITextTimer, FindTakesTheFirstTaggedTimerInHierarchyOrderAmongActiveObjects) {
    RollWorld w;
    Engine::GameObject& root = Engine::GameObject::Create("Root", w.canvas);
    Engine::GameObject& hidden = Engine::GameObject::Create("Hidden", &root);
    Engine::GameObject& first = Engine::GameObject::Create("First", &root);
    Engine::GameObject& inner = Engine::GameObject::Create("Inner", &first);
    Engine::GameObject& second = Engine::GameObject::Create("Second", &root);
    auto tagged = [](Engine::GameObject& g, const char* tag) {
        auto& t = g.AddComponent<UITextTimer>();
        t.timerTag = tag;
        return &t;
    };
    auto* onRoot = tagged(root, "own");
    tagged(hidden, "x");
    auto* deep = tagged(inner, "x");
    tagged(second, "x");
    // Second carries two timers, so the search has to look at each timer of an object and not give
    // up at one with another tag.
    auto* onlySecond = tagged(second, "y");
    hidden.SetActive(false);

    EXPECT_EQ(UITextTimer::Find(root, "own"), onRoot);
    EXPECT_EQ(UITextTimer::Find(root, "x"), deep) << "the hidden branch is skipped, depth before siblings";
    EXPECT_EQ(UITextTimer::Find(root, "y"), onlySecond);
    EXPECT_EQ(UITextTimer::Find(root, "none"), nullptr);
    // The search covers the given object and what lies below it, so the y on the sibling Second is
    // not found.
    EXPECT_EQ(UITextTimer::Find(first, "y"), nullptr);
}

// A timer asks for a frame when its shown text next changes, not every frame: paced as the
// window paces frames, every text shows within a frame of when it shows at 60 frames a
// second, with about one frame per text.
TEST(UITextTimer, AsksForAFrameWhenTheShownTextChanges) {
    struct Case {
        TT type;
        float seconds;
        int changes; // texts after the first, the finish included
    };
    // INTER over 5 s shows 5, 4, 3, 2, 1, 0 and then end: seven texts, six changes. The percentage
    // does not get to show 100% here, because the finish text takes its place, so 0% to 99% and
    // end make 100 changes.
    const Case cases[] = {
        {TT::INTER, 5, 6},        {TT::PERCENTAGE, 4, 100},          {TT::TIMER_MINUTE, 150, 3},
        {TT::TIMER_SECOND, 3, 3}, {TT::TIMER_MINUTE_SECOND, 61, 61}, {TT::TIMER_MS, 0.5f, 29},
    };
    using Shown = std::vector<std::pair<double, std::string>>; // when each new text showed
    auto run = [](const Case& k, bool paced, int& frames) {
        RollWorld w;
        Countdown c(w, k.type);
        c.timer->StartTimer(k.seconds, "end");
        Shown shown;
        auto note = [&] {
            if (shown.empty() || shown.back().second != c.label->text())
                shown.emplace_back(w.runtime.time().time, c.label->text());
        };
        frames = 0;
        if (paced) {
            frames = TestSupport::StepLikeTheWindow(w.runtime, k.seconds + 1, note, 1000);
        } else {
            for (int i = 0; i < (k.seconds + 1) * 60; ++i, ++frames) {
                w.Step();
                note();
            }
        }
        // EXPECT is used here since the fatal ASSERT macros need a function that returns void, and
        // this one returns the texts.
        EXPECT_EQ(c.finished, 1);
        return shown;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(k.type)));
        int steady = 0, paced = 0;
        const Shown every = run(k, false, steady);
        const Shown asked = run(k, true, paced);
        ASSERT_EQ(every.size(), static_cast<size_t>(k.changes + 1));
        ASSERT_EQ(asked.size(), every.size());
        for (size_t i = 0; i < every.size(); ++i) {
            EXPECT_EQ(asked[i].second, every[i].second);
            EXPECT_NEAR(asked[i].first, every[i].first, 1 / 60.0 + 0.002) << asked[i].second;
        }
        // The millisecond text changes with each frame, so there are no frames to save.
        if (k.type != TT::TIMER_MS) {
            EXPECT_LE(paced, k.changes + 3) << "about a frame a text";
        }
    }
}

} // namespace
