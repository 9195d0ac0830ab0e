/*
 * Runs the ready-made tweens for moving, sizing, scaling, rotating, colouring, shaking, punching,
 * jumping and following paths, and checks the values they leave on their targets. A test makes an
 * object through the fixture, starts a tween on it, steps frames and reads the property back,
 * often partway as well as at the end. Ends are mostly compared exactly, since effects such as
 * shakes must leave no drift behind. The shakes draw on the seed held by the fixture's tweens, so
 * that seed has to be set before the shake is started.
 */
#include "tests/engine/tween/TweenWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
using namespace Engine;

// Compares axis by axis, so a failure shows which component is off, and `what` names the case.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(TweenWorld, PlacementShortcutsReachTheirEnds) {
    // `start` sets the tween going and `read` fetches the property it should have changed.
    // Two-component properties are widened to a vector with z = 0, so that one comparison serves
    // every row.
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> start;
        std::function<Vector3(RectTransform&)> read;
        Vector3 expected;
    };
    using RT = RectTransform;
    const Case cases[] = {
        {"move (canvas space)",
         [](RT& t) {
             Tweens::DOMove(t, {150, 20, 0}, 1);
         },
         [](RT& t) { return t.position(); },
         {150, 20, 0}},
        {"move keeps local in the parent",
         [](RT& t) {
             // The target is in canvas space and the parent stands at x = 100, so the local x must
             // come out as 150 - 100 = 50.
             Tweens::DOMove(t, {150, 20, 0}, 1);
         },
         [](RT& t) { return t.localPosition(); },
         {50, 20, 0}},
        {"move x",
         [](RT& t) { Tweens::DOMoveX(t, 130, 1); },
         [](RT& t) { return t.position(); },
         {130, 7, 0}},
        {"move y",
         [](RT& t) { Tweens::DOMoveY(t, -30, 1); },
         [](RT& t) { return t.position(); },
         {105, -30, 0}},
        {"local move",
         [](RT& t) {
             Tweens::DOLocalMove(t, {1, 2, 3}, 1);
         },
         [](RT& t) { return t.localPosition(); },
         {1, 2, 3}},
        {"local move x",
         [](RT& t) { Tweens::DOLocalMoveX(t, 20, 1); },
         [](RT& t) { return t.localPosition(); },
         {20, 7, 0}},
        {"local move y",
         [](RT& t) { Tweens::DOLocalMoveY(t, 0, 1); },
         [](RT& t) { return t.localPosition(); },
         {5, 0, 0}},
        {"anchor pos",
         [](RT& t) {
             Tweens::DOAnchorPos(t, {30, 40}, 1);
         },
         [](RT& t) { return Vector3(t.anchoredPosition()); },
         {30, 40, 0}},
        {"anchor pos x",
         [](RT& t) { Tweens::DOAnchorPosX(t, -8, 1); },
         [](RT& t) { return Vector3(t.anchoredPosition()); },
         {-8, 7, 0}},
        {"anchor pos y",
         [](RT& t) { Tweens::DOAnchorPosY(t, 9, 1); },
         [](RT& t) { return Vector3(t.anchoredPosition()); },
         {5, 9, 0}},
        {"size",
         [](RT& t) {
             Tweens::DOSizeDelta(t, {300, 50}, 1);
         },
         [](RT& t) { return Vector3(t.sizeDelta()); },
         {300, 50, 0}},
        {"scale", [](RT& t) { Tweens::DOScale(t, 2.f, 1); }, [](RT& t) { return t.localScale(); }, {2, 2, 2}},
        {"scale vector",
         [](RT& t) {
             // A scale of 0 on one axis is a valid end and must be reached like any other.
             Tweens::DOScale(t, Vector3{0.5f, 0.5f, 0}, 1);
         },
         [](RT& t) { return t.localScale(); },
         {0.5f, 0.5f, 0}},
        {"scale x",
         [](RT& t) { Tweens::DOScaleX(t, 3, 1); },
         [](RT& t) { return t.localScale(); },
         {3, 1, 1}},
        {"scale y",
         [](RT& t) { Tweens::DOScaleY(t, 0, 1); },
         [](RT& t) { return t.localScale(); },
         {1, 0, 1}},
        {"local rotate",
         [](RT& t) {
             Tweens::DOLocalRotate(t, {0, 0, 45}, 1);
         },
         [](RT& t) { return t.localEulerAngles(); },
         {0, 0, 45}},
        {"rotate",
         [](RT& t) {
             Tweens::DORotate(t, {0, 0, 30}, 1);
         },
         [](RT& t) { return t.eulerAngles(); },
         {0, 0, 30}},
    };
    for (const Case& c : cases) {
        auto& parent = Make("Parent");
        // The offset keeps canvas space and local space apart. The child starts at (5, 7) locally
        // and at (105, 7) on the canvas, so a shortcut that mixed up the two would miss its
        // expected value.
        parent.SetLocalPosition({100, 0, 0});
        auto& child = Make("Child", &parent.gameObject());
        child.SetLocalPosition({5, 7, 0});
        c.start(child);
        // Thirty frames are half of the 1 s tween. The value kept here must differ from the final
        // one, which catches a tween that jumps straight to its end.
        Frames(30);
        Vector3 half = c.read(child);
        Frames(30);
        ExpectNear(c.read(child), c.expected, 1e-3f, c.name);
        EXPECT_NE(half, c.read(child)) << c.name << ": it should move over time, not jump";
        // Takes the child away with its parent before the next row makes objects of the same
        // names.
        DestroyImmediate(&parent.gameObject());
    }
}

TEST_F(TweenWorld, RotationsTakeTheShortWayOrTheFullAngle) {
    struct Case {
        const char* name;
        float from, to;
        RotateMode mode;
        // Raw angles are not wrapped into 0 .. 360, so 720 and 0 count as different results here.
        float half, end; // raw local Euler z
    };
    // Fast shifts the start by whole turns until the way is at most half a turn. From 350 to 10 it
    // starts at -10 and passes 0; from 0 to 270 it starts at 360 and passes 315. FastBeyond360
    // keeps the full angle, so 0 to 720 is at 360 halfway.
    const Case cases[] = {
        {"beyond 360 turns twice", 0, 720, RotateMode::FastBeyond360, 360, 720},
        {"beyond 360 backwards", 0, -360, RotateMode::FastBeyond360, -180, -360},
        {"fast across zero", 350, 10, RotateMode::Fast, 0, 10},
        {"fast quarter turn back", 0, -90, RotateMode::Fast, -45, -90},
        {"fast instead of the long way", 0, 270, RotateMode::Fast, 315, 270}, // 315 shows as -45
    };
    for (const Case& c : cases) {
        auto& t = Make("Icon");
        t.SetLocalEulerAngles({0, 0, c.from});
        Tweens::DOLocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
        Frames(1, 0.5f);
        // The first frame may move the start by whole turns; what shows is the same.
        EXPECT_NEAR(t.localEulerAngles().z, c.half, 1e-3f) << c.name;
        Frames(1, 0.5f);
        // The end is the angle as it was asked for, exactly; any whole turns are taken up by the
        // start.
        EXPECT_EQ(t.localEulerAngles().z, c.end) << c.name;
    }
}

TEST_F(TweenWorld, RotationFromKeepsTheShortWayAndEndsOnTheCurrentAngle) {
    auto& t = Make("Icon");
    t.SetLocalEulerAngles({0, 0, 10});
    // From swaps the roles: the tween starts at 350 and ends on the current 10. It takes effect at
    // once, as the next check runs before any frame.
    Tweens::DOLocalRotate(t, {0, 0, 350}, 1).SetEase(Ease::Linear).From();
    // Adding a turn before fmod lets the start be stored as 350 or as -10, since both come out as
    // 350.
    EXPECT_NEAR(std::fmod(t.localEulerAngles().z + 360, 360), 350, 1e-3f);
    Frames(1, 0.5f);
    // Halfway along the short way from -10 to 10. The long way from 350 down to 10 would be at 180
    // here.
    EXPECT_NEAR(t.localEulerAngles().z, 0, 1e-3f);
    Frames(1, 0.5f);
    EXPECT_EQ(t.localEulerAngles().z, 10);
}

TEST_F(TweenWorld, ColourAndFadeShortcutsDriveAnyObject) {
    auto& gauge = Make("Gauge").gameObject().AddComponent<Gauge>();
    Gauge* g = &gauge;
    g->color = Color(1, 0.5f, 0.25f, 1);
    auto get = [g] { return g->color; };
    auto set = [g](Color c) { g->color = c; };
    // A fade drives alpha alone, so the other three channels must come through unchanged.
    Tweens::DOFade(g, get, set, 0, 0.5f);
    Frames(30);
    EXPECT_EQ(g->color, Color(1, 0.5f, 0.25f, 0));

    // Starts from what the fade left, with alpha 0. Halfway, red has gone from 1 to 0.5 and alpha
    // from 0 to 0.25.
    Tweens::DOColor(g, get, set, Color(0, 1, 0, 0.5f), 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(g->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(g->color.a, 0.25f, 1e-4f);
    Frames(15);
    EXPECT_EQ(g->color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Runs a shake on a fresh object and gives the offsets from its start, frame by frame.
std::vector<Vector3> ShakeOffsets(TweenWorld& w, uint64_t seed, bool snapping = false) {
    auto& t = w.Make("Piece");
    // The fractions matter to the snapping test, because a start on whole numbers could hide a
    // missing rounding.
    const Vector3 start{10.5f, 20.25f, 0};
    t.SetLocalPosition(start);
    // Seeding anew for each run makes its offsets depend on the seed and not on shakes played
    // earlier.
    w.tweens.SetSeed(seed);
    Tweens::DOShakePosition(t, 1, Vector3{5, 8, 0}, 10, 90, snapping, true);
    std::vector<Vector3> offsets;
    // Sixty frames cover the full second, so the last offset is the one after the shake has ended.
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        offsets.push_back(t.localPosition() - start);
    }
    return offsets;
}

TEST_F(TweenWorld, ShakeStaysWithinItsStrengthFadesAndEndsWhereItBegan) {
    const auto offsets = ShakeOffsets(*this, 42);
    float early = 0, late = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        const Vector3 o = offsets[i];
        // The strength is a limit for each axis. The extra 0.001 allows for float rounding when
        // the start is subtracted again.
        EXPECT_LE(std::fabs(o.x), 5.001f) << i;
        EXPECT_LE(std::fabs(o.y), 8.001f) << i;
        EXPECT_EQ(o.z, 0) << i;
        // Comparing peaks over a stretch of frames, not two single frames, keeps the check from
        // hitting a moment when the swing happens to cross its start.
        if (i < 18) early = std::max(early, o.magnitude()); // the first 0.3 s
        if (i >= 48) late = std::max(late, o.magnitude());  // the last 0.2 s
    }
    EXPECT_GT(early, 3);
    EXPECT_LT(late, early / 2);
    EXPECT_EQ(offsets.back(), Vector3::zero()); // exactly back on its start
}

TEST_F(TweenWorld, ShakesReplayTheSameForTheSameSeed) {
    const auto a = ShakeOffsets(*this, 42);
    const auto b = ShakeOffsets(*this, 42);
    const auto c = ShakeOffsets(*this, 7);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (Vector3 o : ShakeOffsets(*this, 3, true)) {
        // Rounding applies to the position, not to the offset, so the start is added back first.
        // The last frame is checked too, which means that a snapped shake ends on a whole number
        // and not on 10.5.
        const Vector3 p = o + Vector3{10.5f, 20.25f, 0};
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST_F(TweenWorld, RotationAndScaleShakesEndOnTheirStart) {
    auto& t = Make("Board");
    t.SetLocalEulerAngles({0, 0, 12});
    t.SetLocalScale({2, 2, 1});
    // Both shakes run on one object at the same time, each on its own property. The strength in z
    // is 0, so the board's angle of 12 must hold in every frame.
    Tweens::DOShakeRotation(t, 1, Vector3{4, 3, 0});
    Tweens::DOShakeScale(t, 1, 0.2f);
    bool moved = false;
    // Stops one frame short of the end, so that the final frame alone has to bring both values
    // back exactly.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        moved = moved || t.localEulerAngles() != Vector3{0, 0, 12} || t.localScale() != Vector3{2, 2, 1};
        EXPECT_EQ(t.localEulerAngles().z, 12);
    }
    EXPECT_TRUE(moved);
    Frames(1);
    EXPECT_EQ(t.localEulerAngles(), (Vector3{0, 0, 12}));
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 1}));
}

TEST_F(TweenWorld, PunchSwingsAboutItsStartAndComesBack) {
    for (float elasticity : {1.f, 0.f}) {
        auto& t = Make("Dot");
        // With elasticity 1 the scale swings to both sides of its start; with 0 it only goes out
        // and back, never below 1.
        Tweens::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.5f, 10, elasticity);
        // Both extremes begin at the resting scale of 1, so they record only real swings away from
        // it.
        float high = 1, low = 1;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            high = std::max(high, t.localScale().x);
            low = std::min(low, t.localScale().x);
        }
        EXPECT_GT(high, 1.05f) << elasticity;
        if (elasticity > 0)
            EXPECT_LT(low, 0.98f);
        else
            EXPECT_GE(low, 1.f);
        EXPECT_EQ(t.localScale(), Vector3::one()) << elasticity;
    }
    auto& t = Make("Button");
    t.SetLocalPosition({3, 4, 0});
    Tweens::DOPunchPosition(t, {0, 30, 0}, 0.3f);
    Tweens::DOPunchRotation(t, {0, 0, 30}, 0.3f);
    // Eighteen frames are the 0.3 s of both punches.
    Frames(18);
    EXPECT_EQ(t.localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(t.localEulerAngles(), Vector3::zero());
}

TEST_F(TweenWorld, JumpsArcOverTheWayToTheirEnd) {
    struct Case {
        const char* name;
        float power;
        int jumps;
        float yAtQuarter, yAtHalf;
    };
    // Each hop is a parabola, 4 * power * u * (1 - u) over its own share u of the time. One hop of
    // 50 gives 4 * 50 * 0.25 * 0.75 = 37.5 at a quarter. With two hops a quarter is the top of the
    // first, and halfway is the landing between them.
    const Case cases[] = {
        {"one hop", 50, 1, 37.5f, 50},
        {"two hops", 50, 2, 50, 0},
        {"downwards", -40, 1, -30, -40},
    };
    for (const Case& c : cases) {
        auto& t = Make("Coin");
        Tweens::DOLocalJump(t, {100, 0, 0}, c.power, c.jumps, 1).SetEase(Ease::Linear);
        Frames(1, 0.25f);
        EXPECT_NEAR(t.localPosition().x, 25, 1e-3f) << c.name;
        EXPECT_NEAR(t.localPosition().y, c.yAtQuarter, 1e-3f) << c.name;
        Frames(1, 0.25f);
        EXPECT_NEAR(t.localPosition().y, c.yAtHalf, 1e-3f) << c.name;
        Frames(2, 0.25f);
        EXPECT_EQ(t.localPosition(), (Vector3{100, 0, 0})) << c.name;
    }
    auto& anchored = Make("Anchored");
    // The end lies 200 above the start, so the arc and the rise add up on the way and only the
    // rise may remain.
    Tweens::DOJumpAnchorPos(anchored, {0, 200}, 300, 1, 0.5f);
    Frames(30);
    EXPECT_EQ(anchored.anchoredPosition(), (Vector2{0, 200}));
}

TEST_F(TweenWorld, LinearPathsRunAtAnEvenSpeed) {
    auto& t = Make("Icon");
    // The segments are 100 and 300 long, 400 in 4 s, which makes 100 units a second. Giving each
    // segment equal time would reach the corner only after 2 s.
    Tweens::DOLocalPath(t, {{100, 0, 0}, {100, 300, 0}}, 4).SetEase(Ease::Linear);
    Frames(1, 1);
    ExpectNear(t.localPosition(), {100, 0, 0}, 1e-3f, "a quarter of the way is the corner");
    Frames(1, 1);
    ExpectNear(t.localPosition(), {100, 100, 0}, 1e-3f, "half way");
    Frames(2, 1);
    EXPECT_EQ(t.localPosition(), (Vector3{100, 300, 0}));
}

TEST_F(TweenWorld, CurvedPathsPassThroughEveryWaypointAtAnEvenSpeed) {
    auto& parent = Make("Parent");
    // DOPath takes canvas positions, so with a moved parent the waypoints differ from local ones;
    // the icon itself sets off from (-50, 10).
    parent.SetLocalPosition({-50, 10, 0});
    auto& t = Make("Icon", &parent.gameObject());
    const std::vector<Vector3> waypoints = {{300, 0, 0}, {300, 50, 0}, {0, 50, 0}};
    Tweens::DOPath(t, waypoints, 2, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<float> closest(waypoints.size(), 1e9f);
    float fastest = 0, slowest = 1e9f;
    Vector3 previous = t.position();
    // The 1200 small frames fill the 2 s. The way is about 700 units, so a step is about 0.6, fine
    // enough to come within 1 unit of a waypoint that the curve really passes.
    for (int i = 0; i < 1200; ++i) {
        Frames(1, 1.f / 600);
        const Vector3 p = t.position();
        for (size_t k = 0; k < waypoints.size(); ++k)
            closest[k] = std::min(closest[k], Vector3::Distance(p, waypoints[k]));
        const float step = Vector3::Distance(p, previous);
        fastest = std::max(fastest, step);
        slowest = std::min(slowest, step);
        previous = p;
    }
    for (size_t k = 0; k < waypoints.size(); ++k) EXPECT_LT(closest[k], 1.f) << "waypoint " << k;
    EXPECT_LT(fastest / slowest, 1.5f); // timed by segment instead, it would be about 7
    ExpectNear(t.position(), waypoints.back(), 1e-3f, "end");
}

TEST_F(TweenWorld, RelativePathsAreOffsetsFromTheStart) {
    auto& t = Make("Icon");
    t.SetLocalPosition({10, 10, 0});
    // Both points count from the start, not from one another: the end is (10, 10) + (100, 100) =
    // (110, 110), where chained offsets would give x = 210.
    Tweens::DOLocalPath(t, {{100, 0, 0}, {100, 100, 0}}, 1, PathType::CatmullRom).SetRelative();
    Frames(60);
    EXPECT_EQ(t.localPosition(), (Vector3{110, 110, 0}));
}

} // namespace
