/*
 * Checks a number label that rolls towards its target, covering the movement per frame, the start
 * and end events, delayed starts and the text formats. Counter builds a label with its roll,
 * counts both events and normally consumes the end event of the first frame. Tests then set a
 * target, step the world and compare the text, the value and the counts. Because FramesToEnd
 * watches the same `ends` counter, a test that measures a second roll resets it first.
 */
#include "widgets/UIRollNumber.h"

#include "RollWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using NoxUtils::UIRollNumber;
using RollTesting::RollWorld;
using VT = UIRollNumber::VALUE_TYPE;

namespace {

// A number on its own text, settled at 0 by its first frame (which raises one end event,
// counted in `ends` before the test begins).
struct Counter {
    // Held by reference, so the world must be declared before the counter and outlive it.
    RollWorld& w;
    Engine::Text* label = nullptr;
    UIRollNumber* roll = nullptr;
    int ends = 0;
    int starts = 0;

    // The listeners capture `this`, so a Counter has to stay at its address for as long as the
    // roll may raise events. Passing false for `settle` leaves the first frame to the test.
    explicit Counter(RollWorld& world, bool settle = true) : w(world) {
        Engine::GameObject& g = Engine::GameObject::Create("Score", w.canvas);
        label = &g.AddComponent<Engine::Text>();
        roll = &g.AddComponent<UIRollNumber>();
        roll->scrollEndEvent.Add([this] { ++ends; });
        roll->scrollStartEvent.Add([this] { ++starts; });
        if (settle) {
            w.Step();
            ends = starts = 0;
        }
    }
    // Steps until the roll ends (at most `limit` frames); the number of frames taken.
    int FramesToEnd(int limit = 2000) {
        // `ends` is not cleared here: with a count left from an earlier roll this returns 1 after
        // a single step.
        for (int n = 1; n <= limit; ++n) {
            w.Step();
            if (ends > 0) return n;
        }
        // A negative result makes the callers' greater-than-zero checks fail when the roll never
        // ends.
        return -1;
    }
};

TEST(UIRollNumber, RollsATenthOfTheDistancePerFrameAndEndsOnceAtTheExactTarget) {
    RollWorld w;
    Counter c(w);
    EXPECT_EQ(c.label->text(), "0");
    c.roll->SetTargetValue(100);
    EXPECT_EQ(c.roll->targetValue(), 100);
    EXPECT_EQ(c.label->text(), "0") << "nothing moves before the next frame";
    // 100 × (1 − 0.9ⁿ), rounded: 10, 19, 27.1, 34.39, 40.951.
    for (const char* shown : {"10", "19", "27", "34", "41"}) {
        w.Step();
        EXPECT_EQ(c.label->text(), shown);
    }
    // 100 × 0.9ⁿ ≤ 0.001 first holds at n = 110.
    EXPECT_EQ(c.FramesToEnd() + 5, 110);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.starts, 1);
    // The last step snaps to the target; without that the value would stay up to 0.001 short of
    // it.
    EXPECT_EQ(c.roll->currentValue(), 100.f);
    EXPECT_FALSE(c.roll->scrolling());
    EXPECT_EQ(c.label->text(), "100");
    w.Step(30);
    EXPECT_EQ(c.ends, 1) << "an arrived roll stays quiet";
}

TEST(UIRollNumber, TheShareCoveredFollowsTheFrameTimeAndTheLerpRate) {
    struct Case {
        float dt;
        float lerp;
        const char* firstFrame;
        bool endsAtOnce;
    };
    // The share covered is lerp × dt × 60, capped at 1. At 1/30 s it is 0.1 × 2 = 0.2, which shows
    // 20; at 1/4 s it is 0.1 × 15 = 1.5, so the roll arrives and ends within one frame.
    for (auto k : {Case{1 / 60.f, 0.1f, "10", false}, Case{1 / 30.f, 0.1f, "20", false},
                   Case{1 / 60.f, 0.5f, "50", false}, Case{1 / 4.f, 0.1f, "100", true},
                   Case{1 / 60.f, 3.f, "100", true}}) {
        RollWorld w;
        Counter c(w);
        c.roll->lerpValue = k.lerp;
        c.roll->SetTargetValue(100);
        // Steps the runtime directly to choose the frame time, which w.Step does not take here.
        w.runtime.Step(k.dt);
        EXPECT_EQ(c.label->text(), k.firstFrame) << k.dt << " s, lerp " << k.lerp;
        EXPECT_EQ(c.ends, k.endsAtOnce ? 1 : 0) << k.dt << " s, lerp " << k.lerp;
    }
}

TEST(UIRollNumber, ANewTargetDuringARollRedirectsIt) {
    RollWorld w;
    Counter c(w);
    c.roll->SetTargetValue(100);
    w.Step(10); // 65.13
    EXPECT_EQ(c.label->text(), "65");
    c.roll->SetTargetValue(20);
    w.Step();
    EXPECT_EQ(c.label->text(), "61") << "65.13 − 0.1 × 45.13";
    EXPECT_GT(c.FramesToEnd(), 0);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.starts, 1) << "the running roll is redirected, not restarted";
    EXPECT_EQ(c.roll->currentValue(), 20.f);
    EXPECT_EQ(c.label->text(), "20");
}

TEST(UIRollNumber, LargeAndNegativeTargetsArriveExactly) {
    // Far from zero the last thousandths are below a float step; the roll must still end.
    for (float target : {12345.f, 54321.f, 1234567.f, -50000.f, 3e7f}) {
        RollWorld w;
        Counter c(w);
        c.roll->SetTargetValue(target);
        // Near 3e7 neighbouring floats are 2 apart. A tenth of a remaining gap of 8 is 0.8, less
        // than half a float step, so adding it changes nothing and the roll would hang without a
        // way to finish.
        EXPECT_GT(c.FramesToEnd(), 0) << target;
        EXPECT_EQ(c.roll->currentValue(), target) << target;
        // Large integers switch to exponent form, so the expected text comes from Format rather
        // than from the plain digits.
        EXPECT_EQ(c.label->text(), UIRollNumber::Format(target, VT::INTEGER)) << target;
    }
}

TEST(UIRollNumber, SettingTheCurrentValueAgainStillEndsOnTheNextFrame) {
    RollWorld w;
    Counter c(w);
    c.roll->SetTargetValue(30);
    c.FramesToEnd();
    c.ends = 0;
    // Setting an equal target starts a zero-length roll. Its end event comes with the next frame,
    // not from inside the call.
    c.roll->SetTargetValue(30);
    EXPECT_EQ(c.ends, 0);
    w.Step();
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.label->text(), "30");
}

TEST(UIRollNumber, ForceSetValueJumpsAndEndsOnTheNextFrame) {
    RollWorld w;
    Counter c(w);
    c.roll->SetTargetValue(100);
    w.Step(3);
    // The running roll is replaced: text and target change at once, but the end event waits for
    // the next frame and comes only once.
    c.roll->ForceSetValue(500);
    EXPECT_EQ(c.label->text(), "500");
    EXPECT_EQ(c.roll->targetValue(), 500);
    EXPECT_EQ(c.ends, 0);
    w.Step();
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.label->text(), "500");
    w.Step(5);
    EXPECT_EQ(c.ends, 1);
}

TEST(UIRollNumber, StopJumpsToTheTargetWithoutTheEndEvent) {
    RollWorld w;
    Counter c(w);
    c.roll->SetTargetValue(80);
    w.Step(4);
    c.roll->Stop();
    EXPECT_EQ(c.label->text(), "80");
    EXPECT_FALSE(c.roll->scrolling());
    // Far more frames than the roll would have needed, so an end event that was merely late would
    // show up.
    w.Step(200);
    EXPECT_EQ(c.ends, 0);
}

TEST(UIRollNumber, ADelayedStartFoldsEveryTargetOfTheWaitIntoOneRoll) {
    RollWorld w;
    Counter c(w);
    c.roll->runWaitTimer = 1;
    c.roll->SetTargetValue(10);
    w.Step(15);
    // A later target replaces the pending one without restarting the wait. If it did restart, the
    // roll could not begin before frame 90, yet it is running by frame 61.
    c.roll->SetTargetValue(20);
    w.Step(15);
    c.roll->SetTargetValue(30);
    w.Step(29); // 59 frames: just short of the second
    EXPECT_TRUE(c.roll->delayWaiting());
    EXPECT_FALSE(c.roll->scrolling());
    EXPECT_EQ(c.roll->currentValue(), 0.f);
    EXPECT_EQ(c.starts, 0);
    w.Step(2);
    EXPECT_TRUE(c.roll->scrolling());
    EXPECT_FALSE(c.roll->delayWaiting());
    EXPECT_EQ(c.starts, 1);
    EXPECT_GT(c.FramesToEnd(), 0);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.label->text(), "30");
    // Separate rolls left over from the targets 10 and 20 would raise further events in these
    // frames.
    w.Step(120);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.starts, 1);
}

TEST(UIRollNumber, StopCancelsAPendingDelayedStart) {
    RollWorld w;
    Counter c(w);
    c.roll->runWaitTimer = 0.5f;
    c.roll->SetTargetValue(40);
    w.Step(10);
    c.roll->Stop();
    EXPECT_EQ(c.label->text(), "40");
    EXPECT_FALSE(c.roll->delayWaiting());
    w.Step(90);
    EXPECT_FALSE(c.roll->scrolling());
    EXPECT_EQ(c.starts, 0);
    EXPECT_EQ(c.ends, 0);
    // The next target waits its own full delay again.
    c.roll->SetTargetValue(50);
    // 20 frames are 0.33 s, short of the 0.5 s delay, and 12 more make 0.53 s. A wait left over
    // from the cancelled start would make the roll begin too early.
    w.Step(20);
    EXPECT_FALSE(c.roll->scrolling());
    w.Step(12);
    EXPECT_TRUE(c.roll->scrolling());
}

TEST(UIRollNumber, AnEndListenerMayStartTheNextRoll) {
    RollWorld w;
    Counter c(w);
    bool chained = false;
    c.roll->scrollEndEvent.Add([&] {
        // The flag limits the chain to one extra roll; without it each end would set a target
        // again and raise another end.
        if (!chained) c.roll->SetTargetValue(200);
        chained = true;
    });
    c.roll->SetTargetValue(100);
    c.FramesToEnd();
    // The target set inside the listener must survive the end of the roll that raised the event,
    // so finishing may not clear the scrolling state afterwards.
    EXPECT_TRUE(c.roll->scrolling());
    c.ends = 0;
    EXPECT_GT(c.FramesToEnd(), 0);
    EXPECT_EQ(c.label->text(), "200");
}

TEST(UIRollNumber, CreationTakesTheOwnTextAndShowsTheValueWhenPlayAtStart) {
    for (bool playAtStart : {true, false}) {
        RollWorld w;
        // Left unsettled so that playAtStart can be changed before the first frame acts on it.
        Counter c(w, false);
        EXPECT_EQ(c.roll->textLabel.Get(), c.label);
        c.label->SetText("before");
        c.roll->playAtStart = playAtStart;
        w.Step();
        EXPECT_EQ(c.label->text(), playAtStart ? "0" : "before") << playAtStart;
        EXPECT_EQ(c.ends, playAtStart ? 1 : 0) << playAtStart;
    }
}

TEST(UIRollNumber, WithoutALabelTheRollStillRunsAndEnds) {
    RollWorld w;
    auto& roll = Engine::GameObject::Create("Bare", w.canvas).AddComponent<UIRollNumber>();
    int ends = 0;
    roll.scrollEndEvent.Add([&] { ++ends; });
    w.Step();
    roll.SetTargetValue(5);
    // A distance of 5 needs 81 frames to shrink to 0.001, so 120 are enough. The two end events
    // are the start-up one and this roll's.
    w.Step(120);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(roll.currentValue(), 5.f);
}

TEST(UIRollNumber, TheTemplateAndThePlusSignFrameTheNumber) {
    struct Case {
        const char* format;
        bool plus;
        float value;
        const char* shown;
    };
    // The marker is the literal {{0}}, and each occurrence is replaced. A template without it is
    // dropped and the bare number shown. The plus sign goes in front of the finished text, not the
    // number, so x{{0}} gives +x5; zero gets a plus and negative values do not.
    for (auto k : {Case{"{{0}}", false, -5, "-5"}, Case{"Score: {{0}}", false, 12, "Score: 12"},
                   Case{"{{0}}/{{0}}", false, 3, "3/3"}, Case{"no marker", false, 7, "7"},
                   Case{"{0} pts", false, 7, "7"}, Case{"{{0}}", true, 0, "+0"}, Case{"{{0}}", true, 9, "+9"},
                   Case{"{{0}}", true, -3, "-3"}, Case{"x{{0}}", true, 5, "+x5"}}) {
        RollWorld w;
        Counter c(w);
        c.roll->formatTemplate = k.format;
        c.roll->showPlusSymbol = k.plus;
        c.roll->ForceSetValue(k.value);
        EXPECT_EQ(c.label->text(), k.shown) << k.format << " " << k.value;
    }
}

TEST(UIRollNumber, CustomerFormatLeavesTheLabelAlone) {
    RollWorld w;
    Counter c(w);
    c.label->SetText("set by the screen");
    c.roll->valueType = VT::CUSTOMER;
    c.roll->showPlusSymbol = true;
    // Format returns an empty string for this type, but the label must be neither blanked nor
    // given a lone plus sign, whether the value is forced or rolled.
    c.roll->ForceSetValue(5);
    c.roll->SetTargetValue(50);
    w.Step(5);
    EXPECT_EQ(c.label->text(), "set by the screen");
}

TEST(UIRollNumber, FormatsEveryValueType) {
    struct Case {
        VT type;
        float value;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Ties round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and -0.3 gives 0 without a
    // sign. TIMER drops fractions and lets minutes pass 59: 3725 = 62 × 60 + 5, while TIMER_FULL
    // splits off the hour. KMBT_FIXED2 shortens from 9999 upwards, where 9.999 rounds to 10.0K,
    // and leaves negative values unshortened. The largest float and infinity both read MAX, and a
    // type outside the enum gives empty text.
    const Case cases[] = {
        {VT::INTEGER, 7.6f, "8"},
        {VT::INTEGER, 2.5f, "2"},
        {VT::INTEGER, 3.5f, "4"},
        {VT::INTEGER, -2.5f, "-2"},
        {VT::INTEGER, -0.3f, "0"},
        {VT::INTEGER, 9999999, "9999999"},
        {VT::INTEGER, 12345678, "1.234568E+07"},
        {VT::FIXED_2, 12.3f, "12.30"},
        {VT::FIXED_2, -0.5f, "-0.50"},
        {VT::FIXED_1, 12.34f, "12.3"},
        {VT::FIXED_1, 3, "3.0"},
        {VT::TIMER, 3725, "62:05"},
        {VT::TIMER, 65, "01:05"},
        {VT::TIMER, 309.9f, "05:09"},
        {VT::TIMER, 0, "00:00"},
        {VT::TIMER_FULL, 3725, "1:02:05"},
        {VT::TIMER_FULL, 59, "0:00:59"},
        {VT::PERCENTAGE, 0.35f, "35%"},
        {VT::PERCENTAGE, 0.025f, "2%"},
        {VT::PERCENTAGE, 1, "100%"},
        {VT::KMBT_FIXED2, 9998, "9998"},
        {VT::KMBT_FIXED2, 9998.5f, "9998"},
        {VT::KMBT_FIXED2, 9999, "10.0K"},
        {VT::KMBT_FIXED2, 15000, "15.0K"},
        {VT::KMBT_FIXED2, 1500000, "1.5M"},
        {VT::KMBT_FIXED2, 2.5e9f, "2.5B"},
        {VT::KMBT_FIXED2, 1.2e12f, "1.2T"},
        {VT::KMBT_FIXED2, 1.5e15f, "1.5E15"},
        {VT::KMBT_FIXED2, 1e20f, "1.0E20"},
        {VT::KMBT_FIXED2, FLT_MAX, "MAX"},
        {VT::KMBT_FIXED2, inf, "MAX"},
        {VT::KMBT_FIXED2, -15000, "-15000"},
        {VT::THOUSAND_SEPARATOR, 1234567, "1,234,567"},
        {VT::THOUSAND_SEPARATOR, 2.5f, "2"},
        {VT::THOUSAND_SEPARATOR, 999.5f, "1,000"},
        {VT::THOUSAND_SEPARATOR, -1234.4f, "-1,234"},
        {VT::THOUSAND_SEPARATOR, 0, "0"},
        {VT::CUSTOMER, 5, ""},
        {static_cast<VT>(42), 5, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(UIRollNumber::Format(k.value, k.type), k.text)
            << "type " << static_cast<int>(k.type) << ", value " << k.value;
}

TEST(UIRollNumber, ACopyShowsOnItsOwnTextAndHasNoListeners) {
    RollWorld w;
    Counter c(w);
    c.roll->valueType = VT::FIXED_1;
    c.roll->lerpValue = 0.5f;
    // Copying carries over settings such as the value type and lerp rate, but not the listeners,
    // which would otherwise report the copy's events to the original's counter. The label
    // reference must move to the copy's own text.
    Engine::GameObject& copy = Engine::Instantiate(c.roll->gameObject(), w.canvas);
    auto* roll = copy.GetComponent<UIRollNumber>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->textLabel.Get(), copy.GetComponent<Engine::Text>());
    EXPECT_TRUE(roll->scrollEndEvent.empty());
    EXPECT_EQ(roll->valueType, VT::FIXED_1);
    EXPECT_EQ(roll->lerpValue, 0.5f);
    // With a lerp rate of 0.5 the first frame covers half of the distance, 0.5 × 4 = 2, shown with
    // one decimal.
    roll->SetTargetValue(4);
    w.Step();
    EXPECT_EQ(copy.GetComponent<Engine::Text>()->text(), "2.0");
    EXPECT_EQ(c.label->text(), "0");
}

} // namespace
