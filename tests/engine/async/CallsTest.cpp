/*
 * Checks when scheduled callbacks run, and when they must not, by stepping a Runtime at 60 frames
 * a second and comparing the frame numbers or counts the callbacks leave behind. Each test takes
 * the Calls service from its own Runtime, schedules with After or Every, advances time and then
 * looks at the results and at pendingCount. Callbacks write to locals through references or
 * pointers, so those locals are declared ahead of the scheduling and must live until the last
 * step.
 */
#include "engine/async/Calls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {

constexpr float kFrame = 1 / 60.f;

// Frame numbers at which something ran.
struct Frames {
    std::vector<int> at;
    // The returned function holds this, so the Frames object must stay where it is until the call
    // has run or been cancelled.
    std::function<void()> Note() {
        return [this] { at.push_back(Time::frameCount()); };
    }
};

} // namespace

TEST(Calls, RunOnTheFirstFrameAtOrPastTheirTime) {
    struct Case {
        float first, interval;
        bool repeating;
        std::vector<int> frames; // within 60 frames of scheduling at frame 0
    };
    // A time that falls between two frames waits for the later one: 0.02 s is past frame 1 (0.0167
    // s) and so runs on frame 2 (0.0333 s). A repeat counts from its due time: 0.1, 0.35, 0.6 and
    // 0.85 s give frames 6, 21, 36 and 51, and the next, 1.1 s, lies outside the second tested.
    const Case cases[] = {
        {0, 0, false, {1}},     {0.5f, 0, false, {30}},
        {0.02f, 0, false, {2}}, {0.1f, 0.25f, true, {6, 21, 36, 51}},
        {0, 0, true, {}}, // every frame: checked below
        {1, 0.5f, true, {60}},
    };
    for (const auto& c : cases) {
        Frames f;
        Runtime rt;
        auto& calls = rt.Service<Calls>();
        if (c.repeating)
            calls.Every(c.first, c.interval, f.Note());
        else
            calls.After(c.first, f.Note());
        rt.Advance(1);
        if (c.repeating && c.interval == 0)
            EXPECT_EQ(f.at.size(), 60u) << "an interval of 0 runs every frame";
        else
            EXPECT_EQ(f.at, c.frames) << c.first << " / " << c.interval;
    }
}

TEST(Calls, RunAfterUpdateAndNeverInTheFrameThatScheduledThem) {
    Log log;
    Runtime rt;
    auto& p = GameObject::Create("P").AddComponent<Probe>(&log, "p");
    // The first step gets the probe's start-up entries out of the way, and Take empties the log so
    // that only the two frames below are compared.
    rt.Step(kFrame);
    Take(log);
    p.onUpdate = [&](Probe& self) {
        Calls::Current().After(0, [&] { log.push_back("call"); });
        self.onUpdate = nullptr;
    };
    rt.Step(kFrame);
    rt.Step(kFrame);
    // The call is made in the first Update with a delay of 0, yet its entry comes only in the
    // second frame, between Update and LateUpdate.
    EXPECT_EQ(Take(log), (Log{"p.Update", "p.LateUpdate", "p.Update", "call", "p.LateUpdate"}));
}

TEST(Calls, CancelByHandleOrOwner) {
    Runtime rt;
    auto& calls = rt.Service<Calls>();
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    int byHandle = 0, ofA = 0, ofB = 0;
    CallHandle h = calls.Every(0, 0, [&] { ++byHandle; });
    calls.After(
        0.1f, [&] { ++ofA; }, &a);
    calls.Every(
        0, 0, [&] { ++ofA; }, &a);
    calls.Every(
        0, 0, [&] { ++ofB; }, &b);
    EXPECT_TRUE(calls.IsPending(h));
    EXPECT_EQ(calls.pendingCount(), 4u);
    // Three frames are 0.05 s, so the owned 0.1 s call is still waiting when CancelAll counts it
    // together with the repeating one.
    rt.Advance(3 * kFrame);
    EXPECT_TRUE(calls.Cancel(h));
    EXPECT_FALSE(calls.Cancel(h)) << "only once";
    EXPECT_FALSE(calls.Cancel(0));
    EXPECT_FALSE(calls.IsPending(h));
    EXPECT_EQ(calls.CancelAll(&a), 2);
    EXPECT_EQ(calls.CancelAll(&a), 0);
    rt.Advance(10 * kFrame);
    EXPECT_EQ(byHandle, 3);
    EXPECT_EQ(ofA, 3);
    // The call of b goes on through both advances, 3 + 10 runs, while the other two counters stay
    // at 3.
    EXPECT_EQ(ofB, 13);
    EXPECT_EQ(calls.pendingCount(), 1u);
}

TEST(Calls, ACallWhoseOwnerIsDestroyedNeverRuns) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, Runtime&)> kill;
    };
    const Case cases[] = {
        {"destroyed before it is due",
         [](GameObject& g, Runtime& rt) {
             Destroy(g);
             rt.Step(kFrame);
         }},
        {"destroyed at once", [](GameObject& g, Runtime&) { DestroyImmediate(&g); }},
        {"its parent destroyed", [](GameObject& g, Runtime&) { Destroy(*g.parent()); }},
        {"destroyed in the Update of the frame it is due",
         [](GameObject& g, Runtime&) {
             auto& p = GameObject::Create("Killer").AddComponent<Probe>(nullptr, "k");
             // Capturing g by reference binds to the object itself, not to the parameter, so the
             // hook still works after this lambda has returned. It fires in frame 2, where both
             // calls are due, and Update comes before calls, so the pending destruction has to be
             // noticed in that same frame.
             p.onUpdate = [&g](Probe& self) {
                 Destroy(g);
                 self.onUpdate = nullptr;
             };
         }},
    };
    for (const auto& c : cases) {
        int ran = 0;
        Runtime rt;
        auto& parent = GameObject::Create("Parent");
        auto& owner = GameObject::Create("Owner", &parent);
        auto& calls = rt.Service<Calls>();
        calls.After(
            2 * kFrame, [&] { ++ran; }, &owner);
        calls.Every(
            2 * kFrame, kFrame, [&] { ++ran; }, &owner);
        // One frame passes first, leaving the calls one frame short of due when the owner is
        // killed.
        rt.Step(kFrame);
        c.kill(owner, rt);
        rt.Advance(10 * kFrame);
        EXPECT_EQ(ran, 0) << c.what;
        EXPECT_EQ(calls.pendingCount(), 0u) << c.what;
        EXPECT_FALSE(rt.Busy()) << c.what;
    }
    Runtime rt;
    auto& going = GameObject::Create("Going");
    Destroy(going);
    // Destroy has only marked the object here, as no step follows, and that is enough for After to
    // refuse and return the handle 0.
    EXPECT_EQ(rt.Service<Calls>().After(
                  0, [] {}, &going),
              0u)
        << "nothing is scheduled for one already going";
}

TEST(Calls, CallbacksMayCancelThemselvesOrOthersAndScheduleMore) {
    Frames self, victim, chained;
    Runtime rt;
    auto& calls = rt.Service<Calls>();
    CallHandle selfHandle = 0, victimHandle = 0;
    int selfRuns = 0;
    // The handle is captured by reference because it gets its value only after Every returns,
    // before the first run.
    selfHandle = calls.Every(0, 0, [&] {
        self.at.push_back(Time::frameCount());
        if (++selfRuns == 2) {
            EXPECT_TRUE(calls.Cancel(selfHandle));
            EXPECT_TRUE(calls.Cancel(victimHandle)); // due this same frame, later in the list
            calls.After(0, chained.Note());
        }
    });
    // Scheduled after the first call, so it comes later in the same frame; that order is why its
    // run in frame 2 can still be cancelled.
    victimHandle = calls.Every(0, 0, victim.Note());
    rt.Advance(5 * kFrame);
    EXPECT_EQ(self.at, (std::vector<int>{1, 2}));
    EXPECT_EQ(victim.at, (std::vector<int>{1}));
    EXPECT_EQ(chained.at, (std::vector<int>{3})) << "scheduled from a callback: waits for the next frame";
    EXPECT_EQ(calls.pendingCount(), 0u);
}

TEST(Calls, RealtimeCallsIgnoreTheTimeScale) {
    Frames game, real;
    Runtime rt;
    auto& calls = rt.Service<Calls>();
    Time::SetTimeScale(0);
    calls.After(0.1f, game.Note());
    // The empty owner is there only to reach the last argument, which makes this call count real
    // time.
    calls.After(0.1f, real.Note(), {}, true);
    rt.Advance(1);
    EXPECT_TRUE(game.at.empty());
    EXPECT_EQ(real.at, (std::vector<int>{6}));
    Time::SetTimeScale(2);
    rt.Advance(3 * kFrame);
    // At double speed a frame adds 1/30 s of game time, so the 0.1 s that stood still for 60
    // frames is used up in three more: 61, 62 and 63.
    EXPECT_EQ(game.at, (std::vector<int>{63}));
}

TEST(Calls, AFailingCallbackDoesNotStopTheOthers) {
    Runtime rt;
    auto& calls = rt.Service<Calls>();
    int after = 0;
    calls.After(0, [] { throw std::runtime_error("broken"); });
    calls.After(0, [&] { ++after; });
    // The exception must not leave Step, and the call that threw is dropped like one that
    // finished, which the pending count of 0 shows.
    rt.Step(kFrame);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(calls.pendingCount(), 0u);
}
