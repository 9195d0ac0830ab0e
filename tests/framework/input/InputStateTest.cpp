/*
 * Feeds InputState held and released input and checks how the length of a press decides between a
 * tap and a hold. Presser ticks it once for each runtime frame and adds up the signals as it goes,
 * because a signal that lasts one frame would be missed by a look at the end of a run. The last
 * test passes its own time steps and needs no runtime.
 */
#include "framework/input/InputState.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

using NoxUtils::InputState;

// Frames of 1/60 s on the headless clock, the input held as given; what the last frame reported.
struct Presser {
    Engine::Runtime rt;
    InputState state;
    Presser(float delay, float extend) : state(delay, extend) {}
    int taps = 0, holdReleases = 0, presses = 0;
    void Run(bool input, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the product
        // lands just below 6.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            // The step comes first, since Tick without a duration uses that of the current frame.
            rt.Step(1.f / 60);
            state.Tick(input); // the frame's own duration
            taps += state.OnTap();
            holdReleases += state.OnHoldReleased();
            presses += state.OnPressed;
        }
    }
};

TEST(InputState, AShortPressIsATap) {
    Presser p(0.3f, 0.2f);
    p.Run(false, 0.1f);
    p.Run(true, 0.1f);
    EXPECT_TRUE(p.state.IsPressing);
    EXPECT_FALSE(p.state.IsHolding());
    // A single frame, so that the release signals are read in the frame that raised them.
    p.Run(false, 1.f / 60);
    EXPECT_TRUE(p.state.OnReleased);
    EXPECT_TRUE(p.state.OnTap());
    EXPECT_FALSE(p.state.OnHoldReleased());
    p.Run(false, 0.5f);
    EXPECT_EQ(p.taps, 1);
    EXPECT_EQ(p.holdReleases, 0);
    EXPECT_EQ(p.presses, 1);
    EXPECT_FALSE(p.state.IsHolding()); // long after the release
}

TEST(InputState, ALongPressHoldsFromTheDelayOnAndLingersAfterRelease) {
    Presser p(0.3f, 0.2f);
    p.Run(true, 0.25f);
    EXPECT_FALSE(p.state.IsHolding());
    EXPECT_TRUE(p.state.IsDelaying);
    p.Run(true, 0.1f); // 0.35 s
    EXPECT_TRUE(p.state.IsHolding());
    p.Run(true, 0.15f); // 0.5 s
    // Holding time counts from the end of the delay: 0.5 - 0.3 = 0.2, with a tolerance slightly
    // wider than one frame.
    EXPECT_NEAR(p.state.HoldingTime(), 0.2f, 0.02f);
    p.Run(false, 1.f / 60);
    EXPECT_TRUE(p.state.OnHoldReleased());
    EXPECT_FALSE(p.state.OnTap());
    EXPECT_TRUE(p.state.IsHolding()); // lingering
    p.Run(false, 0.15f);
    EXPECT_TRUE(p.state.IsHolding());
    EXPECT_TRUE(p.state.IsExtending);
    p.Run(false, 0.1f); // 0.25 s after the release
    EXPECT_FALSE(p.state.IsHolding());
    EXPECT_EQ(p.taps, 0);
    EXPECT_EQ(p.holdReleases, 1);
}

TEST(InputState, GivenTimeStepsClassifyTheSameWay) {
    struct Case {
        float held;
        bool tap;
    };
    for (auto c : {Case{0.1f, true}, Case{0.29f, true}, Case{0.31f, false}, Case{2, false}}) {
        InputState s(0.3f, 0);
        s.Tick(true, 0.01f);
        s.Tick(true, c.held);
        // The release has zero length and so adds no time of its own to the press.
        s.Tick(false, 0.f);
        EXPECT_EQ(s.OnTap(), c.tap) << c.held;
        EXPECT_EQ(s.OnHoldReleased(), !c.tap) << c.held;
    }
}

} // namespace
