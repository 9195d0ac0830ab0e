/*
 * Drives tweens through a headless runtime and checks their values, lifetimes, callback counts and
 * the manager's idle reporting. A test creates tweens through the shortcuts, sets their options
 * before the first frame, advances time with explicit frame lengths, then reads the moved value
 * and the handle. The runtime and its tween manager belong to the fixture, while objects, plain
 * variables and callback counters belong to the test. Handles control one tween, whereas the
 * manager's calls reach tweens by target or id. The handle test near the end builds its own
 * runtime, because it needs that runtime to go away while a handle remains.
 */
#include "tests/engine/tween/TweenWorld.h"

#include "engine/core/Time.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {
using namespace Engine;

// A float tween on a plain variable.
TweenHandle TweenValue(float& v, float end, float duration) {
    // Both lambdas hold v by reference, so no frame may run the tween after v has gone out of
    // scope. No object is given as target here, so destroying an object cannot end such a tween.
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
}

TEST_F(TweenWorld, MoveEndsExactlyOnItsLastFrameWithOneCompletion) {
    auto& box = Make("Box");
    Calls calls;
    EXPECT_FALSE(tweens.Busy());
    auto move = Tweens::DOLocalMove(box, {100, -50, 0}, 0.2f);
    calls.Watch(move);
    EXPECT_TRUE(tweens.Busy());
    EXPECT_TRUE(runtime.Busy());

    // Six frames of 1/60 s make 0.1 s of the 0.2 s. Out-quad gives 1 - 0.5 * 0.5 = 0.75, so y
    // reaches -37.5; the tolerance absorbs the rounding of summed frame times.
    Frames(6);
    // The default ease is out-quad: half the time covers three quarters of the way.
    EXPECT_NEAR(box.localPosition().x, 75, 1e-3);
    EXPECT_NEAR(box.localPosition().y, -37.5, 1e-3);
    EXPECT_EQ(calls.complete, 0);

    Frames(6);
    EXPECT_EQ(box.localPosition(), (Vector3{100, -50, 0}));
    EXPECT_EQ(calls.start, 1);
    // The finishing frame reports an update as well as the completion, so twelve frames give
    // twelve updates, not eleven.
    EXPECT_EQ(calls.update, 12);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1); // killed automatically once complete
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(tweens.Busy());

    // Extra frames would expose a finished tween that is still being run or that completes a
    // second time.
    Frames(5);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenWorld, EasesShapeTheWayThere) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> setEase;
        float atHalf; // of a 0 → 10 tween
    };
    // At half time the eased fractions are 0.75 for out-quad, 0.5 for linear and 0.5 cubed = 0.125
    // for in-cubic. Out-back with zero overshoot reduces to out-cubic, 1 - 0.125 = 0.875, and the
    // custom curve gives 0.5 * 0.5 = 0.25. Each is then scaled by the end value 10.
    const Case cases[] = {
        {"default", [](TweenHandle&) {}, 7.5f},
        {"linear", [](TweenHandle& h) { h.SetEase(Ease::Linear); }, 5},
        {"in-cubic", [](TweenHandle& h) { h.SetEase(Ease::InCubic); }, 1.25f},
        {"out-back without overshoot", [](TweenHandle& h) { h.SetEase(Ease::OutBack, 0.f); }, 8.75f},
        {"curve", [](TweenHandle& h) { h.SetEase([](float t) { return t * t; }); }, 2.5f},
    };
    for (const Case& c : cases) {
        float v = 0;
        auto h = TweenValue(v, 10, 1);
        c.setEase(h);
        Frames(1, 0.5f);
        EXPECT_NEAR(v, c.atHalf, 1e-4) << c.name;
        Frames(1, 0.5f);
        // The end is compared exactly: whatever the ease, the last frame must land on the end
        // value and not merely near it.
        EXPECT_EQ(v, 10) << c.name;
    }
}

TEST_F(TweenWorld, AZeroLengthTweenEndsOnItsFirstFrame) {
    auto& box = Make("Box");
    Calls calls;
    auto h = Tweens::DOLocalMoveX(box, 100, 0);
    calls.Watch(h);
    // Even with no duration, creating the tween writes nothing; the value changes only when a
    // frame runs it.
    EXPECT_EQ(box.localPosition().x, 0);
    Frames(1);
    EXPECT_EQ(box.localPosition().x, 100);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenWorld, DelayHoldsTheStartAndCarriesTheRestOfTheFrameOver) {
    float v = 0;
    Calls calls;
    auto h = TweenValue(v, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    calls.Watch(h);
    Frames(1, 0.25f);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(calls.start, 0);
    EXPECT_TRUE(tweens.Busy()); // waiting out a delay still counts as moving

    // The clock is now at 0.75 s, so 0.25 s of this frame belongs to the tween and gives 10 * 0.25
    // = 2.5. Dropping that remainder would leave v at 0 and make the end depend on the frame
    // length.
    Frames(1, 0.5f); // 0.25 s past the delay
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(calls.start, 1);

    // This brings the total to 1.5 s, the delay plus the duration. Quarter-second steps are exact
    // in binary, so the end is reached without a rounding gap.
    Frames(1, 0.75f);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenWorld, StartValuesAreTakenWhenTheDelayEnds) {
    auto& box = Make("Box");
    Tweens::DOLocalMoveX(box, 100, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    // The box is moved during the delay. Halfway through, the tween must be at 75, between 50 and
    // 100; a start value taken at creation would give 50 instead.
    box.SetLocalPosition({50, 0, 0});
    // The delay ends exactly here with no time left over, so the tween sits at its freshly read
    // start of 50.
    Frames(1, 0.25f);
    EXPECT_EQ(box.localPosition().x, 50);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(box.localPosition().x, 75);
}

TEST_F(TweenWorld, LoopsRestartGoBackAndForthOrAddUp) {
    struct Sample {
        float time;
        float value;
    };
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        std::vector<Sample> samples; // the last one is the end
    };
    // Each loop lasts 1 s and covers 10. In the out-quad yoyo, 1.25 s is 0.25 s into the way back,
    // which mirrors 0.75 s of the way there: 1 - 0.25 * 0.25 = 0.9375, hence 9.375. In the
    // incremental case, 2.75 s is two full loops plus three quarters of a third: 20 + 7.5 = 27.5.
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, Ease::Linear, {{0.5f, 5}, {1.25f, 2.5f}, {2.5f, 5}, {3, 10}}},
        {"yoyo", LoopType::Yoyo, 2, Ease::Linear, {{0.5f, 5}, {1.25f, 7.5f}, {2, 0}}},
        // The way back is the way there played backwards, ease included.
        {"yoyo out-quad",
         LoopType::Yoyo,
         2,
         Ease::OutQuad,
         {{0.5f, 7.5f}, {1.25f, 9.375f}, {1.5f, 7.5f}, {2, 0}}},
        {"incremental",
         LoopType::Incremental,
         3,
         Ease::Linear,
         {{0.5f, 5}, {1.5f, 15}, {2.75f, 27.5f}, {3, 30}}},
    };
    for (const Case& c : cases) {
        float v = 0;
        Calls calls;
        auto h = TweenValue(v, 10, 1).SetLoops(c.loops, c.type).SetEase(c.ease);
        calls.Watch(h);
        float now = 0;
        for (const Sample& s : c.samples) {
            // Sample times are absolute and must be multiples of 0.25 s; the difference is turned
            // into whole frames. Going from 0.5 to 1.25 runs three frames.
            Frames(static_cast<int>(std::lround((s.time - now) / 0.25f)), 0.25f);
            now = s.time;
            EXPECT_NEAR(v, s.value, 1e-4) << c.name << " at " << s.time;
        }
        // The last sample must be the true end. A restart loop stays at 10 there instead of
        // jumping back to 0, and a yoyo of two loops ends where it began.
        EXPECT_EQ(v, c.samples.back().value) << c.name;
        // The final loop counts as a step too, in addition to the single completion.
        EXPECT_EQ(calls.step, c.loops) << c.name;
        EXPECT_EQ(calls.complete, 1) << c.name;
        EXPECT_FALSE(h.IsActive()) << c.name;
    }
}

TEST_F(TweenWorld, ALongFrameCrossesSeveralLoops) {
    float v = 0;
    Calls calls;
    auto h = TweenValue(v, 10, 1).SetLoops(3).SetEase(Ease::Linear);
    calls.Watch(h);
    // One frame passes the loop ends at 1 s and 2 s and stops halfway through the third. The step
    // callback runs once per loop end crossed, not once per frame.
    Frames(1, 2.5f);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_EQ(calls.step, 2);
    EXPECT_EQ(h.CompletedLoops(), 2);
    // By default elapsed time and duration span all loops; passing false restricts them to the
    // current loop, so 2.5 s of 3 s reads as 0.5 s of 1 s.
    EXPECT_FLOAT_EQ(h.Elapsed(), 2.5f);
    EXPECT_FLOAT_EQ(h.Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(h.Duration(), 3);
    EXPECT_FLOAT_EQ(h.Duration(false), 1);
    // The frame is far longer than the time left. The tween stops at its end and reports just the
    // one remaining step.
    Frames(1, 10);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(calls.step, 3);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenWorld, EndlessLoopsRunUntilCompletedOrKilled) {
    float v = 0;
    Calls calls;
    auto h = TweenValue(v, 10, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    calls.Watch(h);
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    // Forty quarter-second frames are ten one-second loops. An even number of yoyo loops returns
    // the value to its start.
    Frames(40, 0.25f);
    EXPECT_EQ(calls.step, 10);
    EXPECT_EQ(v, 0); // ten loops there and back
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_TRUE(tweens.Busy());
    // A paused tween stays active but no longer makes the manager busy, and it can still be
    // completed. The eleventh loop runs forward, so its end is 10.
    h.Pause();
    EXPECT_FALSE(tweens.Busy());
    // Completing an endless tween ends its current loop.
    h.Complete();
    EXPECT_EQ(v, 10);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenWorld, KillStopsWhereItIsOrCompletesFirst) {
    for (bool complete : {false, true}) {
        auto& box = Make("Box");
        Calls calls;
        auto h = Tweens::DOLocalMoveX(box, 100, 1).SetEase(Ease::Linear);
        calls.Watch(h);
        Frames(1, 0.5f);
        // Without completion the value stays at the halfway 50; with it, the tween jumps to 100
        // and reports completion before it goes. The kill callback runs once either way.
        h.Kill(complete);
        const float expected = complete ? 100.f : 50.f;
        EXPECT_EQ(box.localPosition().x, expected) << complete;
        EXPECT_EQ(calls.complete, complete ? 1 : 0) << complete;
        EXPECT_EQ(calls.kill, 1) << complete;
        EXPECT_FALSE(h.IsActive());
        // Later frames must neither move the box nor repeat a callback for the killed tween.
        Frames(3, 0.5f);
        EXPECT_EQ(box.localPosition().x, expected) << complete;
        EXPECT_EQ(calls.complete, complete ? 1 : 0) << complete;
        EXPECT_EQ(calls.kill, 1) << complete;
    }
}

TEST_F(TweenWorld, KillByTargetOrIdReachesOnlyThoseTweens) {
    struct Case {
        const char* name;
        std::function<int(TweenManager&, GameObject& a, Gauge& gauge)> kill;
        // The order must match that of the handles array below, since the two are compared index
        // by index.
        std::vector<bool> alive; // a's move, a's gauge, b's move
    };
    const Case cases[] = {
        {"the transform",
         [](TweenManager& m, GameObject& a, Gauge&) { return m.Kill(a.transform()); },
         {false, true, true}},
        {"the object and its components",
         [](TweenManager& m, GameObject& a, Gauge&) { return m.Kill(a); },
         {false, false, true}},
        {"another component",
         [](TweenManager& m, GameObject&, Gauge& g) { return m.Kill(g); },
         {true, false, true}},
        {"a text id",
         [](TweenManager& m, GameObject&, Gauge&) { return m.KillById("a-move"); },
         {false, true, true}},
        {"an object id",
         [](TweenManager& m, GameObject& a, Gauge&) { return m.KillById(&a); },
         {true, false, true}},
        {"a number id",
         [](TweenManager& m, GameObject&, Gauge&) { return m.KillById(7); },
         {true, true, false}},
        {"everything",
         [](TweenManager& m, GameObject&, Gauge&) { return m.KillAll(); },
         {false, false, false}},
    };
    for (const Case& c : cases) {
        auto& a = Make("A");
        auto& b = Make("B");
        auto& gauge = a.gameObject().AddComponent<Gauge>();
        Gauge* g = &gauge;
        // Target and id are separate keys. The gauge tween carries object A as its id, so killing
        // by that id ends it alone, while killing by object A as a target reaches the transform's
        // tween as well as the gauge's.
        TweenHandle handles[] = {
            Tweens::DOLocalMoveX(a, 100, 1).SetId("a-move"),
            Tweens::DOFloat(
                g, [g] { return g->value; }, [g](float v) { g->value = v; }, 1, 1)
                .SetId(&a.gameObject()),
            Tweens::DOLocalMoveX(b, 100, 1).SetId(7),
        };
        Frames(1);
        int expectedKilled = 0;
        // The number of tweens killed follows from the table: each false entry in alive stands for
        // one, so the returned count is checked along with the survivors.
        for (bool alive : c.alive) expectedKilled += alive ? 0 : 1;
        EXPECT_EQ(c.kill(tweens, a.gameObject(), gauge), expectedKilled) << c.name;
        for (size_t i = 0; i < c.alive.size(); ++i)
            EXPECT_EQ(handles[i].IsActive(), c.alive[i]) << c.name << i;
        // Survivors are cleared before the next case, because a leftover tween with the same id,
        // or one caught by the kill of everything, would raise that case's count.
        tweens.KillAll();
        Destroy(a.gameObject());
        Destroy(b.gameObject());
        Frames(1);
    }
}

TEST_F(TweenWorld, PauseAndPlayByTarget) {
    auto& box = Make("Box");
    Tweens::DOLocalMoveX(box, 100, 1).SetEase(Ease::Linear);
    // Calls by target take either the object or its component and return how many tweens they
    // affected. Pausing before the first frame keeps the box at 0.
    EXPECT_EQ(tweens.Pause(box.gameObject()), 1);
    Frames(3, 0.25f);
    EXPECT_EQ(box.localPosition().x, 0);
    // Being paused counts as not tweening, though the tween still exists and can be resumed.
    EXPECT_FALSE(tweens.IsTweening(box));
    EXPECT_EQ(tweens.Play(box), 1);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(box.localPosition().x, 25);
    EXPECT_TRUE(tweens.IsTweening(box.gameObject()));
    EXPECT_EQ(tweens.Complete(box), 1);
    EXPECT_EQ(box.localPosition().x, 100);
}

TEST_F(TweenWorld, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Gauge&)> destroy;
        bool objectSurvives;
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& o, Gauge&) { Destroy(o); }, false},
        {"object destroyed at once", [](GameObject& o, Gauge&) { DestroyImmediate(&o); }, false},
        {"component destroyed", [](GameObject&, Gauge& g) { Destroy(g); }, true},
    };
    for (const Case& c : cases) {
        auto& box = Make("Box");
        // The reference turns false once the object is destroyed, which lets the cleanup below
        // tell whether there is anything left to destroy.
        Ref<GameObject> object = &box.gameObject();
        Gauge* g = &box.gameObject().AddComponent<Gauge>();
        Calls moveCalls, gaugeCalls;
        auto move = Tweens::DOLocalMoveX(box, 100, 1);
        auto fill = Tweens::DOFloat(
            g, [g] { return g->value; }, [g](float v) { g->value = v; }, 1, 1);
        moveCalls.Watch(move);
        gaugeCalls.Watch(fill);
        Frames(3);
        // After this, g may point to a destroyed gauge, so neither the test nor the tween's
        // lambdas may use it. The frames that follow would run the setter if the tween were not
        // dropped with its target.
        c.destroy(box.gameObject(), *g);
        Frames(3);
        // Under the sanitizer a setter called on the freed gauge would be caught here.
        EXPECT_FALSE(fill.IsActive()) << c.name;
        EXPECT_EQ(gaugeCalls.complete + gaugeCalls.kill, 0) << c.name;
        // The move targets the transform, so it outlives the removal of the gauge but not that of
        // the whole object.
        EXPECT_EQ(move.IsActive(), c.objectSurvives) << c.name;
        // Losing the target is not a kill: not even the kill callback runs, unlike an explicit
        // Kill. A surviving move has run for only 0.1 s of its 1 s, so it has nothing to report
        // either.
        EXPECT_EQ(moveCalls.complete + moveCalls.kill, 0) << c.name;
        if (object) Destroy(object.Get());
        tweens.KillAll();
        Frames(1);
    }
}

TEST_F(TweenWorld, AnObjectCanBeDestroyedFromItsOwnTweensCallback) {
    auto& icon = Make("Icon");
    Ref<GameObject> object = &icon.gameObject();
    Calls other;
    // The scale tween ends on the sixth frame, and its callback destroys the object while the
    // manager is still handling that tween. The longer move on the same object must end with it,
    // silently.
    Tweens::DOScale(icon, 0.f, 0.1f).OnComplete([&icon] { Destroy(icon.gameObject()); });
    auto move = Tweens::DOLocalMoveX(icon, 100, 1);
    other.Watch(move);
    Frames(6);
    EXPECT_FALSE(object);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(other.complete + other.kill, 0);
    Frames(3);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenWorld, ACallbackMayKillItsOwnTween) {
    {
        float v = 0;
        Calls calls;
        TweenHandle h = TweenValue(v, 10, 1).SetEase(Ease::Linear);
        calls.Watch(h);
        int updates = 0;
        // The callback captures h by reference, so h must stay in scope while frames run. It kills
        // on the third update, leaving v at 3 * 0.1 * 10 = 3 while the other three frames change
        // nothing.
        h.OnUpdate([&] {
            if (++updates == 3) h.Kill();
        });
        Frames(6, 0.1f);
        EXPECT_FLOAT_EQ(v, 3);
        EXPECT_EQ(updates, 3);
        EXPECT_EQ(calls.complete, 0);
        EXPECT_EQ(calls.kill, 1);
    }
    {
        float v = 0;
        Calls calls;
        TweenHandle h = TweenValue(v, 10, 1).SetLoops(-1);
        calls.Watch(h);
        int steps = 0;
        h.OnStepComplete([&] {
            if (++steps == 2) h.Kill();
        });
        // Eight frames would cover four loops. The kill at the second loop end must stop the
        // endless tween there.
        Frames(8, 0.5f);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(calls.kill, 1);
        EXPECT_FALSE(h.IsActive());
    }
    {
        float v = 0;
        Calls calls;
        TweenHandle h = TweenValue(v, 10, 1);
        calls.Watch(h);
        // Killing with completion from the first update takes v straight to 10, although only 0.25
        // s has passed. The completion callback then runs inside the update callback.
        h.OnUpdate([&] { h.Kill(true); });
        // Setting a callback replaces the one from Watch, so this one has to do the counting
        // itself. The nested Kill must not lead to a second kill callback.
        h.OnComplete([&] {
            ++calls.complete;
            h.Kill(); // already on its way out
        });
        Frames(2, 0.25f);
        EXPECT_EQ(v, 10);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.kill, 1);
    }
}

TEST_F(TweenWorld, ACallbackMayRestartItsOwnTween) {
    float v = 0;
    int completions = 0;
    // Auto-kill is off so that the tween still exists after completing. Otherwise the last checks
    // would find it gone once the third completion no longer restarts it.
    TweenHandle h = TweenValue(v, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    h.OnComplete([&] {
        if (++completions < 3) h.Restart();
    });
    // Each run takes four frames, so twelve frames give three complete runs. The restart made
    // inside the callback must hold, and not be undone as the finishing frame ends.
    Frames(12, 0.25f);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(v, 10);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenWorld, TweensMadeInACallbackStartOnTheNextFrame) {
    auto& box = Make("Box");
    // Declared outside the callback because the lambda assigns it by reference and the checks
    // below read it.
    TweenHandle second;
    Tweens::DOLocalMoveX(box, 100, 0.1f).OnComplete([&] {
        second = Tweens::DOLocalMoveY(box, 60, 0.1f).SetEase(Ease::Linear);
    });
    // The first tween completes on the sixth frame and creates the second one there. Its y is
    // still 0, so a new tween gets no share of the frame that made it.
    Frames(6);
    EXPECT_EQ(box.localPosition().x, 100);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(box.localPosition().y, 0);
    // Three frames are 0.05 s, half of the second tween's 0.1 s, so y is at 30.
    Frames(3);
    EXPECT_NEAR(box.localPosition().y, 30, 1e-3);
}

TEST_F(TweenWorld, KillingEverythingFromACallbackStopsTheRestOfTheFrame) {
    float a = 0, b = 0, c = 0;
    Calls ca, cb, cc;
    auto ha = TweenValue(a, 10, 1).SetEase(Ease::Linear);
    // Tweens run in the order they were made: a and b have already been written when b's callback
    // kills all three, and c has not. The manager's own list is emptied while it is being run.
    auto hb = TweenValue(b, 10, 1).SetEase(Ease::Linear).OnUpdate([this] { tweens.KillAll(); });
    auto hc = TweenValue(c, 10, 1).SetEase(Ease::Linear);
    ca.Watch(ha);
    cc.Watch(hc);
    // Only the kill callback is set here, since Watch would replace the update callback that this
    // test depends on.
    hb.OnKill([&] { ++cb.kill; });
    Frames(1, 0.5f);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 0); // killed before its turn came
    EXPECT_EQ(ca.kill + cb.kill + cc.kill, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenWorld, PausePlayRestartRewindAndComplete) {
    float v = 0;
    Calls calls;
    auto h = TweenValue(v, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    calls.Watch(h);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(v, 2.5f);

    h.Pause();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FALSE(tweens.Busy());
    h.Play();
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(v, 5);

    // Restart puts the start value back at once, without waiting for a frame, and the tween keeps
    // playing.
    h.Restart();
    EXPECT_EQ(v, 0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(v, 2.5f);

    // Rewind also restores the start value at once, but leaves the tween stopped, so the next
    // frames do not move it.
    h.Rewind();
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(h.IsPlaying());
    Frames(2, 0.25f);
    EXPECT_EQ(v, 0);

    h.Complete();
    EXPECT_EQ(v, 10);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_TRUE(h.IsActive()); // kept: auto-kill is off
    EXPECT_TRUE(h.IsComplete());

    h.Restart();
    Frames(4, 0.25f);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(calls.complete, 2);
    // The start callback ran once although the tween was restarted twice, whereas completion is
    // reported for each finished run.
    EXPECT_EQ(calls.start, 1);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(calls.kill, 1);
}

TEST_F(TweenWorld, TimeScaleSlowsTweensExceptThoseOnRealTime) {
    Time::SetTimeScale(0.5f);
    float scaled = 0, real = 0, fast = 0;
    TweenValue(scaled, 10, 1).SetEase(Ease::Linear);
    TweenValue(real, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    TweenValue(fast, 10, 1).SetEase(Ease::Linear).SetTimeScale(2);
    // The scaled tween gets 0.5 * 0.5 = 0.25 s, the one on real time the full 0.5 s, and the one
    // with its own scale of 2 gets 0.25 * 2 = 0.5 s.
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(real, 5);
    EXPECT_FLOAT_EQ(fast, 5);
    // At scale 0 game time stands still, and only the tween on real time goes on to its end.
    Time::SetTimeScale(0);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_EQ(real, 10);
}

TEST_F(TweenWorld, FromStartsAtTheGivenValueAndRelativeAddsToTheStart) {
    auto& from = Make("From");
    from.SetLocalPosition({10, 0, 0});
    // From swaps the direction: the box jumps to 100 and travels back to the 10 it had. Halfway it
    // is at 100 - 45 = 55.
    Tweens::DOLocalMoveX(from, 100, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(from.localPosition().x, 100); // at once, not a frame later
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(from.localPosition().x, 55);
    Frames(1, 0.5f);
    EXPECT_EQ(from.localPosition().x, 10);

    auto& relative = Make("Relative");
    relative.SetLocalPosition({10, 0, 0});
    Tweens::DOLocalMoveX(relative, 5, 1).SetRelative();
    auto& relativeFrom = Make("RelativeFrom");
    relativeFrom.SetLocalPosition({10, 0, 0});
    // With true, the given value is an offset from the current position, so the box starts at 10 +
    // 30 = 40 and ends at 10. The relative move above ends at 10 + 5 = 15.
    Tweens::DOLocalMoveX(relativeFrom, 30, 1).From(true);
    EXPECT_EQ(relativeFrom.localPosition().x, 40);
    Frames(1, 1);
    EXPECT_EQ(relative.localPosition().x, 15);
    EXPECT_EQ(relativeFrom.localPosition().x, 10);
}

TEST_F(TweenWorld, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    auto h = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Frames(1, 0.25f);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(calls, 1);
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());

    int realCalls = 0, scaledCalls = 0, killedCalls = 0;
    Time::SetTimeScale(0);
    // The last argument puts the call on real time, so it fires although the time scale is 0. The
    // same call without it stays waiting.
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++killedCalls; }, true)
        .SetId("later");
    EXPECT_EQ(tweens.KillById("later"), 1);
    Frames(2, 0.5f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(killedCalls, 0);
}

TEST(TweenHandle, IsSafeAfterTheTweenAndTheWorldAreGone) {
    TweenHandle h;
    EXPECT_FALSE(h.IsActive());
    // An empty handle accepts the whole chain and does nothing, so callers need not check it
    // before setting options.
    h.SetEase(Ease::InBack).SetDelay(1).Kill();
    {
        Runtime runtime;
        float v = 0;
        h = TweenValue(v, 1, 1);
        EXPECT_TRUE(h.IsActive());
        EXPECT_TRUE(h);
    }
    // The runtime left with the block above and took the tween with it. The handle must notice
    // this by itself: its actions do nothing and its queries return zero or false.
    EXPECT_FALSE(h.IsActive());
    h.Complete();
    h.Restart();
    h.Kill(true);
    EXPECT_EQ(h.Elapsed(), 0);
    EXPECT_FALSE(h.IsPlaying());
}

TEST_F(TweenWorld, SteppedTweensMoveTogetherOnTheirClocksStepsAndEndExactly) {
    // Two linear drifts started at different moments, both in steps of 0.25 s of game time.
    auto& early = Make("Early");
    auto& late = Make("Late");
    Tweens::DOLocalMove(early, {100, 0, 0}, 2.f).SetEase(Ease::Linear).SetStepInterval(0.25f);
    // The five frames put the second tween's start off the 0.25 s grid. If steps were counted from
    // each tween's own start, the two would change on different frames.
    Frames(5);
    Tweens::DOLocalMove(late, {0, 60, 0}, 1.5f).SetEase(Ease::Linear).SetStepInterval(0.25f);
    EXPECT_TRUE(tweens.Busy());
    std::vector<int> changedFrames;
    Vector3 lastEarly = early.localPosition(), lastLate = late.localPosition();
    for (int frame = 6; frame <= 140; ++frame) {
        Frames(1);
        const bool moved = early.localPosition() != lastEarly || late.localPosition() != lastLate;
        lastEarly = early.localPosition(), lastLate = late.localPosition();
        if (moved) changedFrames.push_back(frame);
        // Between steps the value stays where the last step of the clock put it.
        const double clock = runtime.time().time;
        // This rounds the clock down to its last step: at 0.6 s, floor(2.4) * 0.25 = 0.5 s, where
        // the early drift stands at 100 * 0.5 / 2 = 25.
        const double lastStep = std::floor(clock / 0.25) * 0.25;
        if (clock < 2.0 - 1e-6) {
            EXPECT_NEAR(early.localPosition().x, 100 * lastStep / 2, 1e-3) << "frame " << frame;
        }
    }
    // Every change falls on a step of the clock (15 frames apart) or at an end.
    for (int frame : changedFrames)
        EXPECT_TRUE(frame % 15 == 0 || frame == 95 || frame == 120) << "frame " << frame;
    EXPECT_EQ(early.localPosition(), (Vector3{100, 0, 0}));
    EXPECT_EQ(late.localPosition(), (Vector3{0, 60, 0}));
    EXPECT_FALSE(tweens.Busy());
}

TEST_F(TweenWorld, TheNextChangeIsTheNextStepOrTheEndOfADelay) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(tweens.NextChangeIn(), kNever) << "nothing plays";
    auto& box = Make("Box");
    auto drift = Tweens::DOLocalMove(box, {10, 0, 0}, 4.f).SetStepInterval(0.5f);
    Frames(6); // 0.1 s
    // The box changes again at the 0.5 s step, and 0.1 s has passed. The runtime passes on the
    // same wait.
    EXPECT_NEAR(tweens.NextChangeIn(), 0.4, 1e-4);
    EXPECT_NEAR(tweens.NextStepIn(), 0.4, 1e-4);
    EXPECT_NEAR(runtime.NextChangeIn(), 0.4, 1e-4);
    Time::SetTimeScale(0.5f); // its clock runs at half speed: twice as long in real time
    // The answer is in real seconds: 0.4 s of game time at half speed takes 0.8 s.
    EXPECT_NEAR(tweens.NextChangeIn(), 0.8, 1e-4);
    Time::SetTimeScale(1);

    auto& other = Make("Other");
    auto waiting = Tweens::DOLocalMove(other, {5, 0, 0}, 1.f).SetDelay(0.3f);
    Frames(1);
    EXPECT_NEAR(tweens.NextChangeIn(), 0.3 - 1 / 60.0, 1e-4) << "the delay ends before the step";
    EXPECT_NEAR(tweens.NextStepIn(), 0.5 - 7 / 60.0, 1e-4);
    // The delay is over after 21 of its own frames, 0.35 s. The unstepped tween now needs each
    // frame, while the time to the next step still follows the drift alone.
    Frames(20);
    EXPECT_EQ(tweens.NextChangeIn(), 0) << "a tween that moves every frame";
    EXPECT_GT(tweens.NextStepIn(), 0);
    waiting.Kill();
    drift.Pause();
    EXPECT_EQ(tweens.NextChangeIn(), kNever) << "a paused tween changes nothing";
}

// A tween of an object that is not shown needs no frames (a hidden hint bobbing for ever would
// keep an idle window drawing), unless it has something to call back; it keeps to the game's
// clock, whichever frames run it, and needs frames again as soon as its object shows.
TEST_F(TweenWorld, ATweenOfAHiddenObjectNeedsNoFramesUntilItEndsOrCallsBack) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    auto& hint = Make("Hint");
    auto& bob = Make("Arrow", &hint.gameObject());
    auto& once = Make("Once", &hint.gameObject());
    Tweens::DOLocalMove(bob, {0, 30, 0}, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    EXPECT_EQ(tweens.NextChangeIn(), 0) << "shown, it moves every frame";
    // Hiding the parent hides its children. An endless tween without callbacks then has no moment
    // at which a frame is needed.
    hint.gameObject().SetActive(false);
    EXPECT_EQ(tweens.NextChangeIn(), kNever) << "hidden and endless";

    auto ending = Tweens::DOLocalMove(once, {10, 0, 0}, 2.f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(tweens.NextChangeIn(), 2 - 1 / 60.0, 1e-4) << "hidden, it needs a frame when it ends";
    bool called = false;
    // The callback is added to a running hidden tween and takes effect at once, before another
    // frame runs.
    ending.OnUpdate([&] { called = true; });
    EXPECT_EQ(tweens.NextChangeIn(), 0) << "a callback may do anything, shown or not";
    ending.Kill();

    // A sequence is unseen when all it moves is hidden and nothing of it calls back.
    auto& other = Make("Other", &hint.gameObject());
    auto& shown = Make("Shown");
    struct Case {
        const char* what;
        std::function<SequenceHandle()> make;
        bool needsFrames;
    };
    // The sequences differ only in their parts. An empty callback is enough to demand frames, and
    // so is one shown object among hidden ones.
    const Case cases[] = {
        {"hidden parts",
         [&] { return Tweens::Sequence().Append(Tweens::DOLocalMoveX(other, 5, 1)).SetLoops(-1); }, false},
        {"a callback among them",
         [&] {
             return Tweens::Sequence()
                 .AppendCallback([] {})
                 .Append(Tweens::DOLocalMoveX(other, 5, 1))
                 .SetLoops(-1);
         },
         true},
        {"a shown part",
         [&] {
             return Tweens::Sequence()
                 .Append(Tweens::DOLocalMoveX(other, 5, 1))
                 .Join(Tweens::DOLocalMoveX(shown, 5, 1))
                 .SetLoops(-1);
         },
         true},
    };
    // The hidden endless bob is still alive throughout but asks for nothing, so a result of 0 can
    // only come from the sequence under test. Killing it keeps the cases apart.
    for (const Case& c : cases) {
        SequenceHandle seq = c.make();
        Frames(1);
        EXPECT_EQ(tweens.NextChangeIn() == 0, c.needsFrames) << c.what;
        seq.Kill();
    }

    // A frame of 0.5 s after frames of 1/60 s: the same place as thirty frames.
    runtime.Step(0.5f);
    hint.gameObject().SetActive(true);
    EXPECT_EQ(tweens.NextChangeIn(), 0) << "shown again";
    // Five frames of 1/60 s ran above, then one of 0.5 s: about 0.583 s in all, still in the first
    // loop, so y is 17.5. It is right without a further frame after the object is shown.
    EXPECT_NEAR(bob.localPosition().y, 30 * (0.5 + 5 / 60.0), 1e-3);
}

} // namespace
