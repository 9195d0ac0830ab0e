/*
 * Samples waves at known points of their cycle and checks what they do to position, scale,
 * rotation and colour. WaveFunc is tested first as a plain function of phase; the later tests rely
 * on its values, mostly at a quarter and three quarters of a period, where sine and triangle peak
 * and bottom out. Components are mostly added to an inactive object, configured, and then woken by
 * activating it, since they must see their settings when they wake. Several tests leave period or
 * magnitude at the default, so changing those defaults shifts the expected numbers.
 */
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "BehaviourWorld.h"
#include "behaviours/BhvSine.h"
#include "behaviours/BhvSineGroup.h"
#include "behaviours/BhvSineRotate.h"
#include "behaviours/UISineColor.h"
#include "engine/ui/Image.h"

using namespace BehaviourTesting;
using NoxUtils::BhvSine;
using NoxUtils::Movement;
using NoxUtils::SineBase;
using NoxUtils::Wave;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A BhvSine set up before it wakes, as a template would set it.
BhvSine& Sine(BehaviourWorld& w, Engine::GameObject& g, Wave wave, Movement m, float period,
              float offset = 0) {
    // The object sleeps while the component is added, otherwise it would wake with default
    // settings before wave, period and offset are filled in.
    g.SetActive(false);
    auto& s = g.AddComponent<BhvSine>();
    s.wave = wave;
    s.movement = m;
    s.period = period;
    s.periodOffset = offset;
    g.SetActive(true);
    (void)w;
    return s;
}

} // namespace

TEST(WaveFunc, EachShapeAtTheQuartersOfACycle) {
    struct Case {
        Wave wave;
        float at0, atQuarter, atHalf, atThreeQuarters, justBeforeEnd;
    };
    // The sawtooth climbs evenly from -1 to 1, so a quarter of the way it stands at -0.5; the
    // reverse one mirrors it. The square is low for the first half and already high at the half
    // itself. The value 9 names no wave and must give a flat 0.
    const Case cases[] = {
        {Wave::sine, 0, 1, 0, -1, 0},
        {Wave::triangle, 0, 1, 0, -1, 0},
        {Wave::sawtooth, -1, -0.5f, 0, 0.5f, 1},
        {Wave::reverseSawtooth, 1, 0.5f, 0, -0.5f, -1},
        {Wave::square, -1, -1, 1, 1, 1},
        {static_cast<Wave>(9), 0, 0, 0, 0, 0},
    };
    const float twoPi = SineBase::_2pi;
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.wave);
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, 0), c.at0, 1e-4f) << n;
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, twoPi / 4), c.atQuarter, 1e-4f) << n;
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, twoPi / 2), c.atHalf, 1e-4f) << n;
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, twoPi * 3 / 4), c.atThreeQuarters, 1e-4f) << n;
        // The sample stops just short of the full cycle because the phase wraps there: at the very
        // end the sawtooth would read -1 again, not 1.
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, twoPi - 1e-4f), c.justBeforeEnd, 1e-3f) << n;
        // Phases a whole cycle on read the same.
        EXPECT_NEAR(SineBase::WaveFunc(c.wave, twoPi / 4 + twoPi), c.atQuarter, 1e-3f) << n;
    }
    // The triangle is linear between its corners.
    EXPECT_NEAR(SineBase::WaveFunc(Wave::triangle, kPi / 4), 0.5f, 1e-4f);
    EXPECT_NEAR(SineBase::WaveFunc(Wave::triangle, kPi), 0, 1e-4f);
}

TEST(BhvSine, BobsThroughTheSineOverItsPeriod) {
    BehaviourWorld w;
    auto& g = w.Object("Bob", nullptr, {5, 100, 0});
    // The bob swings one unit either way around its starting height of 100, so it crests at 101
    // after one second and bottoms out at 99 after three.
    auto& s = Sine(w, g, Wave::sine, Movement::vertical, 4);
    const struct {
        double t;
        float y;
    } marks[] = {{1, 101}, {2, 100}, {3, 99}, {4, 100}};
    for (auto m : marks) {
        w.StepTo(m.t);
        EXPECT_NEAR(g.transform().localPosition().y, m.y, 1e-3f) << m.t;
        EXPECT_NEAR(g.transform().localPosition().x, 5, 1e-6f) << "the other axes stay";
    }
    EXPECT_NEAR(s.GetValue(), 0, 1e-3f);
}

TEST(BhvSine, SquareStartsLowAndAnOffsetStartsAhead) {
    BehaviourWorld w;
    auto& square = Sine(w, w.Object("Square"), Wave::square, Movement::value, 4);
    // An offset of 1 s in a period of 4 s is a quarter of a cycle, where the sine has its peak.
    auto& ahead = Sine(w, w.Object("Ahead"), Wave::sine, Movement::value, 4, 1);
    w.Step();
    EXPECT_EQ(square.GetValue(), -1);
    EXPECT_NEAR(ahead.GetValue(), 1, 1e-3f) << "a quarter-cycle ahead: at the crest already";
    // The square flips at 2 s; the extra 0.05 s keeps rounding in the summed time from leaving the
    // sample on the low side.
    w.StepTo(2.05);
    EXPECT_EQ(square.GetValue(), 1) << "second half-cycle";
}

TEST(BhvSine, PeriodZeroHoldsThePhase) {
    BehaviourWorld w;
    // A zero period gives no rate to divide by, so neither time nor the offset may move the phase
    // from 0. The reverse sawtooth reads 1 there, which tells a held phase apart from a value that
    // was simply left at zero.
    auto& s = Sine(w, w.Object("Still"), Wave::reverseSawtooth, Movement::value, 0, 1);
    w.Step(30);
    EXPECT_EQ(s.GetValue(), 1) << "WaveFunc(0) × 1";
}

TEST(BhvSine, KeepsBobbingAroundAPlaceSomethingElseMovedItTo) {
    BehaviourWorld w;
    auto& g = w.Object("Bob", nullptr, {0, 100, 0});
    Sine(w, g, Wave::sine, Movement::vertical, 4);
    w.StepTo(1); // at the crest: 101
    Engine::Vector3 p = g.transform().localPosition();
    // The bob stands at 101, so this puts it at 151 and its centre at 150. Writing heights from
    // the old centre would give 99 at the trough, and taking 151 as the new centre would give 150;
    // 149 requires adding the outside shift to the old centre.
    g.transform().SetLocalPosition({p.x, p.y + 50, p.z}); // another component moves it
    w.StepTo(3);
    EXPECT_NEAR(g.transform().localPosition().y, 149, 1e-2f) << "the trough around 150";
}

TEST(BhvSine, ScaleAndEulerX) {
    BehaviourWorld w;
    auto& pulse = w.Object("Pulse");
    Sine(w, pulse, Wave::sine, Movement::scale, 4);
    auto& rock = w.Object("Rock");
    // A base of 170 plus the crest of 1 makes 171, and wrapping takes off half a turn, 180, to
    // give -9.
    rock.transform().SetLocalEulerAngles({170, 0, 0});
    Sine(w, rock, Wave::sine, Movement::eulerX, 4);
    w.StepTo(1);
    // The wave is added to the scale of 1 and reaches z as well as x.
    EXPECT_NEAR(pulse.transform().localScale().x, 2, 1e-3f);
    EXPECT_NEAR(pulse.transform().localScale().z, 2, 1e-3f);
    EXPECT_NEAR(rock.transform().localEulerAngles().x, -9, 1e-2f) << "171 wraps into [-90, 90]";
}

TEST(BhvSineGroup, GivesNeighboursAStepOfPhase) {
    BehaviourWorld w;
    auto& row = w.Parent("Row", 3);
    row.SetActive(false);
    auto& group = row.AddComponent<NoxUtils::BhvSineGroup>();
    group.intervalTime = 0.5f;
    // Half a second of delay per child in a period of 4 s is an eighth of a cycle, so the three
    // children start at 0, about 0.707 and 1.
    group.period = 4;
    group.movement = Movement::value;
    row.SetActive(true);
    // This frame advances the phase by about 0.00016 radians, well under the tolerance below, yet
    // gives the children a frame in which to compute their values.
    w.Step(1, 1e-4f); // a frame too short to move the phase
    for (int i = 0; i < 3; ++i) {
        const float phase = 2 * kPi * 0.5f * static_cast<float>(i) / 4;
        // The test puts no BhvSine on the children itself; the group has to supply them, or this
        // lookup finds nothing.
        EXPECT_NEAR(row.child(i)->GetComponent<BhvSine>()->GetValue(), std::sin(phase), 1e-3f) << i;
    }
}

TEST(BhvSineRotate, RocksAboutItsAxisFromTheBaseRotation) {
    BehaviourWorld w;
    auto& g = w.Object("Rocker");
    // The tilt is set before the component exists, so 30 degrees is the base it rocks around: 10
    // more at the crest and 10 less at the trough.
    g.transform().SetLocalEulerAngles({0, 0, 30});
    g.SetActive(false);
    auto& r = g.AddComponent<NoxUtils::BhvSineRotate>();
    r.SetMagnitude(10);
    g.SetActive(true);
    w.StepTo(1);
    EXPECT_NEAR(g.transform().localRotation().eulerAngles().z, 40, 1e-2f);
    w.StepTo(3);
    EXPECT_NEAR(g.transform().localRotation().eulerAngles().z, 20, 1e-2f);
}

TEST(UISineColor, BreathesFromItsColourToTheTargetStartingAtTheLowPoint) {
    BehaviourWorld w;
    auto& g = w.Object("Glow");
    auto& image = g.AddComponent<Engine::Image>();
    g.SetActive(false);
    auto& c = g.AddComponent<NoxUtils::UISineColor>();
    c.wave = Wave::triangle;
    // Black to white makes a colour channel equal to the blend factor: a wave value of 1 gives the
    // target's 1, and -1 gives the starting 0.
    c.currentColor = {0, 0, 0, 1};
    c.targetColor = {1, 1, 1, 1};
    g.SetActive(true);
    w.StepTo(1); // triangle at a quarter: 1
    EXPECT_NEAR(image.color().r, 1, 1e-3f);
    w.StepTo(3); // at three quarters: -1
    EXPECT_NEAR(image.color().g, 0, 1e-3f);
}
