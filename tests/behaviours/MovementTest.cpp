/*
 * Moves, turns, pins and shakes objects frame by frame and compares their transforms with
 * positions worked out by hand. Each test builds a fresh world, configures one behaviour, then
 * steps a number of frames or up to a game time counted from the start. Where a behaviour reports
 * its end, counters in the callbacks show that it does so once and by the right route, a hit or a
 * cancel. Several tests also destroy the target midway, to check that the follower lets go of it
 * and stays put.
 */
#include <string>

#include <gtest/gtest.h>

#include "BehaviourWorld.h"
#include "behaviours/BhvAngleClamp.h"
#include "behaviours/BhvBullet.h"
#include "behaviours/BhvMoveTo.h"
#include "behaviours/BhvPin.h"
#include "behaviours/BhvRotateAround.h"
#include "behaviours/BhvShake.h"
#include "behaviours/BhvTrackTo.h"

using namespace BehaviourTesting;
using NoxUtils::BhvMoveTo;
using NoxUtils::BhvTrackTo;

TEST(BhvMoveTo, SpeedsUpToItsLimitAndArrivesOnce) {
    BehaviourWorld w;
    auto& g = w.Object("Mover");
    auto& move = g.AddComponent<BhvMoveTo>();
    // The arguments are the starting speed, the limit and the acceleration: from 1, gaining 2 per
    // second, the limit of 3 is reached after exactly one second.
    move.setSpeed(1, 3, 2);
    move.isRotateToTarget = false;
    int arrivals = 0;
    move.onFinishEvents.Add([&] { ++arrivals; });
    // The target lies far beyond what three seconds can cover, so arrival cannot disturb the
    // distances measured first.
    move.MoveTo({100, 0, 0});
    w.StepTo(1);
    EXPECT_NEAR(move.speed, 3, 1e-3f) << "1 + 2 × 1 s";
    // Distance so far: the speed rose linearly from 1 to 3 over the second, about 2 units.
    EXPECT_NEAR(g.transform().position().x, 2, 0.05f);
    // Two more seconds at the full speed of 3 add 6 to the 2 units already covered, which gives 8.
    w.StepTo(3);
    EXPECT_FLOAT_EQ(move.speed, 3) << "never beyond speedMax";
    EXPECT_NEAR(g.transform().position().x, 8, 0.05f);
    // About half a unit is left, which even at the starting speed of 1 takes no more than half a
    // second. The frames remaining until 4 s would expose a mover that reports its arrival again
    // and again.
    move.MoveTo({8.5f, 0, 0});
    w.StepTo(4);
    EXPECT_NEAR(g.transform().position().x, 8.5f, 0.1f) << "stops once within 0.1";
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(move.isRunning());
}

TEST(BhvMoveTo, FollowsAMovingObjectAndStopsWhenItIsDestroyed) {
    BehaviourWorld w;
    auto& target = w.Object("Target", nullptr, {0, 50, 0});
    auto& g = w.Object("Mover");
    auto& move = g.AddComponent<BhvMoveTo>();
    // Sixty units per second without acceleration is one unit per frame, hence 10 after ten
    // frames.
    move.setSpeed(60, 60, 0);
    move.MoveToObject(&target);
    w.Step(10);
    EXPECT_NEAR(g.transform().position().y, 10, 1e-3f);
    Engine::Destroy(&target);
    w.Step(10);
    EXPECT_FALSE(move.isRunning());
    // The tolerance leaves room for one more one-unit step before the mover notices that its
    // target is gone.
    EXPECT_NEAR(g.transform().position().y, 10, 1.1f) << "stays about where it was";
}

TEST(BhvTrackTo, HomesInAndHitsWithinHalfAUnit) {
    BehaviourWorld w;
    auto& target = w.Object("Target", nullptr, {0, 30, 0});
    auto& g = w.Object("Missile", nullptr, {-20, 0, 0});
    auto& track = g.AddComponent<BhvTrackTo>();
    track.mode2d = true;
    int hits = 0, cancels = 0;
    track.onHitTarget = [&] { ++hits; };
    track.onCancelTarget = [&] { ++cancels; };
    track.Track(&target, 20, 2);
    // The cap of 600 frames, or ten seconds, turns a missile that circles for ever into a failed
    // check and not a hung test.
    for (int f = 0; f < 600 && track.IsTracking(); ++f) w.Step();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(cancels, 0);
    // A hit is judged by range, so the missile need not end on the target's exact position.
    EXPECT_LE(Engine::Vector3::Distance(g.transform().position(), target.transform().position()),
              BhvTrackTo::kHitRange + 0.5f);
    EXPECT_FALSE(track.IsTracking());
}

TEST(BhvTrackTo, ATargetHiddenOrDestroyedMidwayCancelsTheTracking) {
    // A hidden target still exists while a destroyed one does not, so the two reach the tracker
    // differently but must end in the same single cancel.
    for (bool destroy : {false, true}) {
        BehaviourWorld w;
        auto& target = w.Object("Target", nullptr, {0, 500, 0});
        auto& g = w.Object("Missile");
        auto& track = g.AddComponent<BhvTrackTo>();
        int hits = 0, cancels = 0;
        track.onHitTarget = [&] { ++hits; };
        track.onCancelTarget = [&] { ++cancels; };
        track.Track(&target);
        w.Step(5);
        // Tracking has to be under way here, or the later check that it stopped would prove
        // nothing about the target's loss.
        ASSERT_TRUE(track.IsTracking());
        if (destroy)
            Engine::Destroy(&target);
        else
            target.SetActive(false);
        w.Step(5);
        EXPECT_FALSE(track.IsTracking()) << destroy;
        EXPECT_EQ(cancels, 1) << destroy;
        EXPECT_EQ(hits, 0) << destroy;
    }
}

TEST(BhvTrackTo, ABarePositionIsTrackedUntilReached) {
    BehaviourWorld w;
    auto& g = w.Object("Missile");
    auto& track = g.AddComponent<BhvTrackTo>();
    int hits = 0, cancels = 0;
    track.onHitTarget = [&] { ++hits; };
    track.onCancelTarget = [&] { ++cancels; };
    // With no object behind it, this target cannot be hidden or destroyed, so reaching it is the
    // expected end and the cancel count must stay at zero.
    track.Track(Engine::Vector3{0, 0, 40});
    for (int f = 0; f < 600 && track.IsTracking(); ++f) w.Step();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(cancels, 0);
}

TEST(BhvPin, SticksToItsTargetAndLetsGoWhenItIsDestroyed) {
    BehaviourWorld w;
    auto& target = w.Object("Target", nullptr, {10, 10, 0});
    auto& g = w.Object("Badge");
    auto& pin = g.AddComponent<NoxUtils::BhvPin>();
    pin.Pin(&target.transform());
    w.Step();
    ExpectNear(g.transform().position(), {10, 10, 0}, 1e-5f, "pinned");
    // One step is enough to catch up over any distance: the pin copies the position and does not
    // ease towards it.
    target.transform().SetLocalPosition({30, -5, 0});
    w.Step();
    ExpectNear(g.transform().position(), {30, -5, 0}, 1e-5f, "follows");
    Engine::Destroy(&target);
    w.Step(3);
    // The pin must report null here and not keep the address of a destroyed object.
    EXPECT_EQ(pin.pinned(), nullptr);
    ExpectNear(g.transform().position(), {30, -5, 0}, 1e-5f, "stays where it was");
}

TEST(BhvShake, FixedModeEndsExactlyAtRest) {
    BehaviourWorld w;
    auto& g = w.Object("Shaky", nullptr, {5, 5, 0});
    auto& shake = g.AddComponent<NoxUtils::BhvShake>();
    shake.intensity = {3, 3, 0};
    shake.Shake(99, 1); // the time argument plays no part
    w.Step();
    EXPECT_NE(g.transform().localPosition(), (Engine::Vector3{5, 5, 0}));
    // The offset on an axis stays within that axis's intensity, here 3 either way from the resting
    // 5.
    EXPECT_LE(std::abs(g.transform().localPosition().x - 5), 3.f);
    w.StepTo(0.5);
    // One frame more carries the shake past its half-second end, even if the step before stopped
    // right on it.
    w.Step();
    EXPECT_FALSE(shake.isShakingNow());
    // The comparison is exact, so the resting position has to be put back as stored. Adding and
    // subtracting offsets could leave a rounding error behind.
    EXPECT_EQ(g.transform().localPosition(), (Engine::Vector3{5, 5, 0}));
}

TEST(BhvShake, DecayEndsTheShakeEarly) {
    BehaviourWorld w;
    auto& g = w.Object("Shaky");
    auto& shake = g.AddComponent<NoxUtils::BhvShake>();
    shake.decayMode = true;
    shake.damping = 1; // the amplitude loses the frame's share each frame: gone fast
    shake.intensity = {0.05f, 0.05f, 0.05f};
    shake.OnEventShake();
    // Twelve frames are 0.2 s, so the half-second limit cannot be what ended the shake.
    w.Step(12);
    EXPECT_FALSE(shake.isShakingNow()) << "died down before the 0.5 s were up";
    EXPECT_EQ(g.transform().localPosition(), Engine::Vector3{});
}

TEST(BhvAngleClamp, WrapsAndClampsEachListedAxis) {
    struct Case {
        float x, expected;
    };
    // Angles are wrapped before they are clamped: 350 becomes -10 and stays, while 300 becomes -60
    // and is raised to -30. Clamping first would turn 350 into 30.
    for (Case c : {Case{350, -10}, Case{300, -30}, Case{20, 20}, Case{45, 30}, Case{-50, -30}}) {
        BehaviourWorld w;
        auto& g = w.Object("Head");
        auto& clamp = g.AddComponent<NoxUtils::BhvAngleClamp>();
        clamp.clampData.push_back({true, NoxUtils::BhvAngleClamp::ClampAxis::X, -30, 30});
        // The y angle of 200 lies outside the x limits, so it would visibly change if the clamp
        // touched that axis too.
        g.transform().SetLocalEulerAngles({c.x, 200, 0});
        w.Step();
        EXPECT_FLOAT_EQ(g.transform().localEulerAngles().x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(g.transform().localEulerAngles().y, 200) << "an axis not listed stays";
    }
}

TEST(BhvRotateAround, OrbitsThePivot) {
    BehaviourWorld w;
    auto& pivot = w.Object("Sun", nullptr, {100, 0, 0});
    auto& g = w.Object("Planet", nullptr, {110, 0, 0});
    auto& orbit = g.AddComponent<NoxUtils::BhvRotateAround>();
    orbit.pivot = &pivot.transform();
    orbit.rotateAxis = {0, 0, 1};
    // Ninety degrees per second for one second, at a radius of 10, takes the planet from the
    // pivot's right to straight above it.
    orbit.speed = 90;
    w.StepTo(1);
    ExpectNear(g.transform().position(), {100, 10, 0}, 1e-2f, "a quarter turn about the pivot");
}

TEST(BhvBullet, FliesForwardAndSinksAtAConstantRate) {
    BehaviourWorld w;
    auto& g = w.Object("Bullet");
    auto& bullet = g.AddComponent<NoxUtils::BhvBullet>();
    // Without acceleration the speed holds at 6, so two seconds give 12 units forward, and a sink
    // rate of 3 gives 6 down.
    bullet.acceleration = 0;
    bullet.speed = 6;
    bullet.gravity = 3;
    w.StepTo(2);
    ExpectNear(g.transform().position(), {0, -6, 12}, 1e-3f, "forward is +z");
}
