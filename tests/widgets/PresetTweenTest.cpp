/*
 * Plays preset effects on an image box and compares its scale, turn or alpha with expected values
 * at chosen frames. MakeEffect builds the element in a fresh world and lets one frame pass, then a
 * test calls RunTween and steps the world by hand. With a duration of 0.3 s and frames of 1/60 s
 * an effect lasts 18 frames, so 9 frames reach its half time. The later tests cover the playing
 * state: a second call, disabling in mid-play and copying in mid-play.
 */
#include "widgets/PresetTween.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/ui/Image.h"

using namespace WidgetTesting;
using NoxUtils::PresetTween;
using NoxUtils::TweenType;

namespace {

// An element with an image and the effect, past its first frame (its resting scale taken).
struct Effect {
    Engine::GameObject* element;
    Engine::Image* image;
    PresetTween* tween;

    Engine::Vector3 scale() const { return element->transform().localScale(); }
    float alpha() const { return image->color().a; }
};

Effect MakeEffect(WidgetWorld& w, TweenType type, float power = 1, Engine::Vector3 rest = {1, 1, 1}) {
    auto& g = w.Box("Btn");
    // Set before the frame below, since the effect takes its resting scale in that first frame; a
    // scale set later would not count as rest.
    g.transform().SetLocalScale(rest);
    auto& t = g.AddComponent<PresetTween>();
    t.type = type;
    t.power = power;
    t.duration = 0.3f;
    w.Step();
    return {&g, g.GetComponent<Engine::Image>(), &t};
}

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(PresetTween, PunchesSwingAboutTheRestingPoseAndComeBack) {
    struct Case {
        TweenType type;
        float power;
        float peak; // the largest swing away from rest
    };
    // The peak is 0.1 of scale or 30 degrees, times the power: 0.1 × 3 = 0.3 and 30 × 0.5 = 15.
    // The scale swing is added to the resting 2 rather than multiplied by it. The type value 9 is
    // expected to play as a scale punch.
    for (auto c : {Case{TweenType::PunchScale, 1, 0.1f}, Case{TweenType::PunchScale, 3, 0.3f},
                   Case{static_cast<TweenType>(9), 1, 0.1f}, Case{TweenType::PunchRotate, 1, 30},
                   Case{TweenType::PunchRotate, 0.5f, 15}}) {
        WidgetWorld w;
        Effect e = MakeEffect(w, c.type, c.power, {2, 2, 1});
        const bool turns = c.type == TweenType::PunchRotate;
        auto away = [&] { return turns ? e.element->transform().localEulerAngles().z : e.scale().x - 2; };
        // Without the return to rest first, the swing would read about 1 and fail the 0.1 peak.
        if (!turns)
            e.element->transform().SetLocalScale({3, 3, 1}); // knocked about; a punch starts from rest
        e.tween->RunTween();
        EXPECT_TRUE(e.tween->isTweening());
        float most = 0;
        for (int i = 0; i < 18; ++i) {
            w.Step();
            most = std::max(most, std::abs(away()));
        }
        EXPECT_LE(most, c.peak * 1.001f) << static_cast<int>(c.type) << " " << c.power;
        // Frames sample the swing at fixed moments and can miss its top, so half the peak is
        // enough.
        EXPECT_GE(most, c.peak * 0.5f) << static_cast<int>(c.type) << " " << c.power;
        EXPECT_FALSE(e.tween->isTweening()) << "over after 0.3 s";
        EXPECT_NEAR(away(), 0, 1e-4);
        ExpectNear(e.scale(), {2, 2, 1}, 1e-4f, "back at rest");
    }
}

TEST(PresetTween, FadeInOutDipsClampedAndReturns) {
    struct Case {
        float power, dip;
    };
    // The dip is 1 - power held within 0 to 1: 0.4 gives 0.6, 2 gives -1 and so 0, and -1 gives 2
    // and so 1, which is no dip at all.
    for (auto c : {Case{1, 0}, Case{0.4f, 0.6f}, Case{2, 0}, Case{-1, 1}}) {
        WidgetWorld w;
        Effect e = MakeEffect(w, TweenType::FadeInOut, c.power);
        e.tween->RunTween();
        float lowest = 1;
        for (int i = 0; i < 9; ++i) {
            w.Step();
            lowest = std::min(lowest, e.alpha());
        }
        EXPECT_NEAR(lowest, c.dip, 1e-4) << c.power << ": at half time";
        EXPECT_GE(lowest, 0) << c.power;
        w.Step(9);
        EXPECT_NEAR(e.alpha(), 1, 1e-4) << c.power;
        EXPECT_FALSE(e.tween->isTweening()) << c.power;
    }
}

TEST(PresetTween, FadeWaveGrowsFromNothingWhileItFlashes) {
    WidgetWorld w;
    Effect e = MakeEffect(w, TweenType::FadeWave, 1);
    e.image->SetColor({1, 1, 1, 0});
    e.tween->RunTween();
    ExpectNear(e.scale(), {0, 0, 0}, 1e-6f, "starts from nothing");
    w.Step(9);
    EXPECT_NEAR(e.alpha(), 1, 1e-4) << "lit at half time";
    EXPECT_GT(e.scale().x, 0.5f);
    EXPECT_LT(e.scale().x, 2);
    w.Step(9);
    EXPECT_NEAR(e.alpha(), 0, 1e-4);
    ExpectNear(e.scale(), {2, 2, 2}, 1e-4f, "grown to 1 + power");
    EXPECT_FALSE(e.tween->isTweening());
}

TEST(PresetTween, JellyBounceSquashesStretchesAndSettles) {
    WidgetWorld w;
    Effect e = MakeEffect(w, TweenType::JellyBounce, 2);
    e.tween->RunTween();
    // Three steps of 0.099 s each; at 1/60 s a frame the step ends fall in frames 6, 12 and 18.
    float widest = 0, tallest = 0;
    for (int i = 0; i < 6; ++i) {
        w.Step();
        widest = std::max(widest, e.scale().x);
    }
    // Frame 6 ends at 0.1 s, just past the 0.099 s step, so the full width may fall between two
    // frames; taking the largest value seen and a tolerance of 0.01 allows for that.
    EXPECT_NEAR(widest, 1.2f, 0.01f);
    for (int i = 0; i < 6; ++i) {
        w.Step();
        tallest = std::max(tallest, e.scale().y);
    }
    EXPECT_NEAR(tallest, 1.1f, 0.01f);
    EXPECT_NEAR(e.scale().x, 0.8f, 0.01f);
    w.Step(6);
    ExpectNear(e.scale(), {1, 1, 1}, 1e-4f, "settled");
    EXPECT_FALSE(e.tween->isTweening());
}

TEST(PresetTween, ACallWhileItPlaysIsIgnored) {
    WidgetWorld w;
    Effect e = MakeEffect(w, TweenType::FadeInOut, 1);
    e.tween->RunTween();
    w.Step(6);
    const float before = e.alpha();
    e.tween->RunTween(); // would start over from full alpha
    // Frame 7 is still before the half time at frame 9, so alpha must keep falling; a restart
    // would put it back near 1.
    w.Step();
    EXPECT_LT(e.alpha(), before) << "the running dip goes on";
    // 6 + 1 + 11 makes the 18 frames of the first call; a restart at frame 6 would run until frame
    // 24.
    w.Step(11);
    EXPECT_FALSE(e.tween->isTweening()) << "ends on the first call's time";
    EXPECT_NEAR(e.alpha(), 1, 1e-4);
}

// Disabling kills the effect without completing it; it must still play the next time.
TEST(PresetTween, PlaysAgainAfterBeingDisabledMidPlay) {
    struct Case {
        bool byObject; // the object hidden rather than the component disabled
    };
    for (auto c : {Case{false}, Case{true}}) {
        WidgetWorld w;
        Effect e = MakeEffect(w, TweenType::FadeInOut, 1);
        e.tween->RunTween();
        w.Step(5);
        if (c.byObject)
            e.element->SetActive(false);
        else
            e.tween->SetEnabled(false);
        const float frozen = e.alpha();
        w.Step(30);
        EXPECT_EQ(e.alpha(), frozen) << c.byObject << ": killed, not completed";
        EXPECT_FALSE(e.tween->isTweening()) << c.byObject;

        if (c.byObject)
            e.element->SetActive(true);
        else
            e.tween->SetEnabled(true);
        e.image->SetColor({1, 1, 1, 1});
        e.tween->RunTween();
        EXPECT_TRUE(e.tween->isTweening()) << c.byObject;
        w.Step(9);
        EXPECT_NEAR(e.alpha(), 0, 1e-4) << c.byObject << ": plays again";
        w.Step(9);
        EXPECT_FALSE(e.tween->isTweening()) << c.byObject;
    }
}

TEST(PresetTween, ACopyMadeMidPlayPlaysItsOwnEffect) {
    WidgetWorld w;
    Effect e = MakeEffect(w, TweenType::FadeInOut, 1);
    e.tween->RunTween();
    w.Step(3);
    Engine::GameObject& copy = Engine::Instantiate(*e.element, w.canvas);
    auto* copied = copy.GetComponent<PresetTween>();
    ASSERT_NE(copied, nullptr);
    w.Step();
    // If the copy took over the source's playing state, this call would be ignored as a repeat.
    copied->RunTween();
    // Nine frames is the copy's half time; the source is then at frame 13 and already brightening
    // again.
    w.Step(9);
    EXPECT_NEAR(copy.GetComponent<Engine::Image>()->color().a, 0, 1e-4) << "the copy dips on its own";
}

} // namespace
