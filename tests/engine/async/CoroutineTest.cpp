/*
 * Checks coroutines owned by a Behaviour: when each kind of wait resumes, how sequences nest, and
 * what ends them. The small sequences at the top write frame numbers, counts or log lines through
 * pointers, and the tests start them with StartCoroutine, step a Runtime at 60 frames a second and
 * compare what was written. A sequence may be freed as late as the teardown of the Runtime, so
 * whatever it points to has to outlive it, above all the flag that Sentinel sets.
 */
#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {

constexpr float kFrame = 1 / 60.f;

// Adds nothing to Behaviour; it is there to own sequences without any hooks that could affect the
// results.
struct Host : Behaviour {};

// Sets a flag when the sequence's frame is destroyed, wherever it stood.
struct Sentinel {
    bool* gone;
    // Runs both when a sequence reaches its end and when it is dropped while suspended, because
    // the object is a local kept in the coroutine's frame.
    ~Sentinel() { *gone = true; }
};

Coroutine WaitsThenNotes(float seconds, int times, std::vector<int>* frames) {
    for (int i = 0; i < times; ++i) {
        // Each wait is measured from the frame that resumed the sequence, so what one wait
        // overshoots is not taken off the next: 0.02 s costs two whole frames every time.
        co_await WaitForSeconds{seconds};
        frames->push_back(Time::frameCount());
    }
}

Coroutine RealtimeWait(float seconds, std::vector<int>* frames) {
    co_await WaitForSecondsRealtime{seconds};
    frames->push_back(Time::frameCount());
}

Coroutine EveryFrame(int* count, bool* gone) {
    // The loop has no exit, so this flag can be set only by something outside stopping the
    // sequence.
    Sentinel s{gone};
    for (;;) {
        co_await NextFrame{};
        ++*count;
    }
}

// The name is taken by value so that a copy lives in the coroutine's frame; a reference to a
// temporary string would dangle after the first wait. With waits at 0 it never suspends and ends
// in the frame it began.
Coroutine Child(Log* log, std::string name, int waits) {
    log->push_back(name + " begins @" + std::to_string(Time::frameCount()));
    for (int i = 0; i < waits; ++i) co_await WaitForSeconds{0.02f};
    log->push_back(name + " ends @" + std::to_string(Time::frameCount()));
}

Coroutine Parent(Log* log) {
    log->push_back("parent @" + std::to_string(Time::frameCount()));
    // The awaited sequence starts within this one, and this one goes on in the same frame in which
    // the child ends.
    co_await Child(log, "quick", 0);
    log->push_back("after quick @" + std::to_string(Time::frameCount()));
    co_await Child(log, "slow", 2);
    log->push_back("after slow @" + std::to_string(Time::frameCount()));
}

Coroutine Grandparent(Log* log) {
    co_await Parent(log);
    log->push_back("grandparent done @" + std::to_string(Time::frameCount()));
}

Coroutine Until(std::function<bool()> pred, std::vector<int>* frames) {
    // The predicate is moved from the frame's own copy, so the caller's function need not live as
    // long as the wait, though what it captured by reference must.
    co_await WaitUntil{std::move(pred)};
    frames->push_back(Time::frameCount());
}

Coroutine While(std::function<bool()> pred, std::vector<int>* frames) {
    co_await WaitWhile{std::move(pred)};
    frames->push_back(Time::frameCount());
}

Coroutine Phases(Log* log) {
    log->push_back("started");
    co_await EndOfFrame{};
    log->push_back("end of frame");
    co_await NextFrame{};
    log->push_back("next frame");
    co_await EndOfFrame{};
    log->push_back("end of that frame");
}

// Ends its owner from inside its own running step, which is the hard case: the coroutine's frame
// may be freed only once this step has reached its next wait. After the destruction it touches
// only the two pointers, never the owner again.
Coroutine DestroysItsOwner(Behaviour* owner, bool immediately, int* after, bool* gone) {
    Sentinel s{gone};
    co_await NextFrame{};
    if (immediately)
        DestroyImmediate(&owner->gameObject());
    else
        Destroy(owner->gameObject());
    ++*after; // the rest of this step still runs
    co_await NextFrame{};
    ++*after; // never: its owner is gone
}

Coroutine Throws(int* reached) {
    co_await NextFrame{};
    ++*reached;
    throw std::runtime_error("bad data");
}

Coroutine EndsAtOnce(int* ran) {
    ++*ran;
    // With no co_await in the body, this is the statement that makes the function a coroutine.
    co_return;
}

// Frames stepped until `done` holds, at most `limit`.
int FramesUntil(Runtime& rt, const std::function<bool()>& done, int limit = 1000) {
    int frames = 0;
    while (!done() && frames < limit) {
        rt.Step(kFrame);
        ++frames;
    }
    return frames;
}

} // namespace

TEST(Coroutine, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
    struct Case {
        float seconds;
        int frames;
    };
    // Even a wait of 0 costs one frame. The times 0.05, 0.1, 0.5 and 1 s fall right on a frame
    // boundary, so the expected counts also show that float rounding must not add a frame: 0.05 s
    // is 3 frames, not 4.
    for (auto c : {Case{0, 1}, Case{1 / 60.f, 1}, Case{0.02f, 2}, Case{0.05f, 3}, Case{0.1f, 6},
                   Case{0.5f, 30}, Case{1, 60}}) {
        Runtime rt;
        auto& host = GameObject::Create("Host").AddComponent<Host>();
        rt.Step(kFrame);
        std::vector<int> frames;
        host.StartCoroutine(WaitsThenNotes(c.seconds, 1, &frames));
        // Start and resume are compared as a difference, because one step was already made before
        // the sequence started.
        int startFrame = Time::frameCount();
        FramesUntil(rt, [&] { return !frames.empty(); });
        ASSERT_EQ(frames.size(), 1u) << c.seconds;
        EXPECT_EQ(frames[0] - startFrame, c.frames) << c.seconds;
    }
}

TEST(Coroutine, SixtyFourWaitsOfTwentyMillisecondsTakeHundredTwentyEightFrames) {
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    rt.Step(kFrame);
    std::vector<int> frames;
    CoroutineHandle h = host.StartCoroutine(WaitsThenNotes(0.02f, 64, &frames));
    // The sequence starts at frame 1, so this stops at frame 128, one short of the last resume at
    // 129; the 63rd came at 127.
    rt.Advance(127 * kFrame);
    EXPECT_TRUE(host.IsRunning(h));
    EXPECT_EQ(frames.size(), 63u);
    rt.Step(kFrame);
    EXPECT_FALSE(host.IsRunning(h));
    ASSERT_EQ(frames.size(), 64u);
    // Resumes fall on 3, 5, 7 and so on up to 129, which pins every single wait and not just the
    // total.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 1 + 2 * static_cast<int>(i + 1)) << i;
}

TEST(Coroutine, GameWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    std::vector<int> scaled, real, frozen;
    Time::SetTimeScale(0.5f);
    host.StartCoroutine(WaitsThenNotes(0.02f, 1, &scaled));
    FramesUntil(rt, [&] { return !scaled.empty(); });
    // Half speed gives 1/120 s a frame, and 0.02 s is 2.4 of those, rounded up to 3.
    EXPECT_EQ(scaled, std::vector<int>{3}) << "0.02 s at half speed: 3 frames of 1/120 s";

    Time::SetTimeScale(0);
    int start = Time::frameCount();
    host.StartCoroutine(RealtimeWait(0.02f, &real));
    host.StartCoroutine(WaitsThenNotes(0.02f, 1, &frozen));
    rt.Advance(1);
    // Real time still moves 1/60 s a frame at scale 0, so 0.02 s is passed on the second frame.
    EXPECT_EQ(real, std::vector<int>{start + 2});
    EXPECT_TRUE(frozen.empty()) << "game time stands still";
    Time::SetTimeScale(1);
    // The frozen wait was kept, not dropped: with the scale back at 1 its full 0.02 s takes these
    // two frames.
    rt.Advance(2 * kFrame);
    EXPECT_EQ(frozen.size(), 1u);
}

TEST(Coroutine, TheRuntimeKnowsHowLongEveryWaitLasts) {
    // What a loop that sleeps while nothing changes may sleep: the rest of the soonest timed
    // wait, in real time; no sleep while something checks every frame; for ever with nothing.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    rt.Step(kFrame);
    EXPECT_EQ(rt.NextChangeIn(), kNever);
    std::vector<int> frames;
    host.StartCoroutine(WaitsThenNotes(2, 1, &frames));
    host.StartCoroutine(RealtimeWait(0.75f, &frames));
    // Of the two waits, 2 s of game time and 0.75 s of real time, the shorter one decides.
    EXPECT_NEAR(rt.NextChangeIn(), 0.75, 1e-6);
    rt.Advance(0.5f);
    EXPECT_NEAR(rt.NextChangeIn(), 0.25, 1e-4);
    rt.Advance(0.5f); // the real-time wait is over
    // One second has passed, so only the game-time wait is left with 1 of its 2 seconds to go.
    EXPECT_NEAR(rt.NextChangeIn(), 1, 1e-4);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(rt.NextChangeIn(), 2, 1e-4) << "a game-time wait at half speed lasts twice as long";
    Time::SetTimeScale(0);
    EXPECT_EQ(rt.NextChangeIn(), kNever) << "game time stands still";
    Time::SetTimeScale(1);
    bool gone = false;
    int count = 0;
    CoroutineHandle every = host.StartCoroutine(EveryFrame(&count, &gone));
    // A sequence waiting for the next frame brings the answer down to 0, whatever the timed wait
    // has left.
    EXPECT_EQ(rt.NextChangeIn(), 0);
    // Without this stop the answer would stay at 0 and the timed wait could not be seen again.
    host.StopCoroutine(every);
    rt.Step(kFrame);
    EXPECT_NEAR(rt.NextChangeIn(), 1 - kFrame, 1e-4);
    rt.Advance(1);
    // One entry comes from the real-time wait and one from the game-time wait.
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(rt.NextChangeIn(), kNever);
}

TEST(Coroutine, WaitUntilAndWaitWhileResumeTheFrameTheConditionIsSeen) {
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    bool flag = false;
    int checks = 0;
    std::vector<int> until, whilst;
    host.StartCoroutine(Until(
        [&] {
            ++checks;
            return flag;
        },
        &until));
    host.StartCoroutine(While([&] { return !flag; }, &whilst));
    rt.Advance(5 * kFrame);
    EXPECT_TRUE(until.empty());
    EXPECT_TRUE(whilst.empty());
    // Five checks in five frames also means that starting the sequence does not test the
    // condition; the first test comes with the next step.
    EXPECT_EQ(checks, 5) << "checked once a frame";
    flag = true;
    rt.Step(kFrame);
    EXPECT_EQ(until, std::vector<int>{6});
    EXPECT_EQ(whilst, std::vector<int>{6});
    rt.Advance(3 * kFrame);
    // The sixth check was the one that found the flag set.
    EXPECT_EQ(checks, 6) << "not checked after it held";

    // A condition that an Update makes true is seen in that same frame.
    std::vector<int> sameFrame;
    bool set = false;
    auto& probe = GameObject::Create("Setter").AddComponent<Probe>(nullptr, "s");
    probe.StartCoroutine(Until([&] { return set; }, &sameFrame));
    rt.Step(kFrame);
    // Set only after the sequence is already waiting, so the step below has Update change the
    // value and the wait look at it afterwards.
    probe.onUpdate = [&](Probe&) { set = true; };
    rt.Step(kFrame);
    EXPECT_EQ(sameFrame, std::vector<int>{Time::frameCount()});
}

TEST(Coroutine, EndOfFrameComesAfterLateUpdateAndNextFrameAfterUpdate) {
    Log log;
    Runtime rt;
    auto& p = GameObject::Create("P").AddComponent<Probe>(&log, "p");
    rt.Step(kFrame);
    Take(log);
    p.onUpdate = [&](Probe& self) {
        // Started from within Update, so the part up to the first wait runs there and then, and
        // "started" lands ahead of LateUpdate.
        self.StartCoroutine(Phases(&log));
        self.onUpdate = nullptr;
    };
    rt.Step(kFrame);
    rt.Step(kFrame);
    // The first two waits cover the rest of this frame and the Update of the next; the third shows
    // that an end-of-frame wait begun after Update still finishes in that frame.
    EXPECT_EQ(Take(log), (Log{"p.Update", "started", "p.LateUpdate", "end of frame", "p.Update", "next frame",
                              "p.LateUpdate", "end of that frame"}));
}

TEST(Coroutine, AwaitingASequenceResumesWhenItEnds) {
    Log log;
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    rt.Step(kFrame);
    CoroutineHandle h = host.StartCoroutine(Grandparent(&log));
    rt.Advance(10 * kFrame);
    EXPECT_FALSE(host.IsRunning(h));
    // The quick child never waits, so everything up to the slow child's start happens at frame 1.
    // Two waits of 0.02 s take two frames each, giving frame 5, and both enclosing sequences
    // finish there without losing a frame on the way up.
    EXPECT_EQ(log, (Log{"parent @1", "quick begins @1", "quick ends @1", "after quick @1", "slow begins @1",
                        "slow ends @5", "after slow @5", "grandparent done @5"}));
}

TEST(Coroutine, StopByHandleOrNameLeavesTheOthersRunning) {
    int a = 0, b = 0, c = 0;
    bool goneA = false, goneB = false, goneC = false;
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    CoroutineHandle ha = host.StartCoroutine(EveryFrame(&a, &goneA));
    CoroutineHandle hb = host.StartCoroutine(EveryFrame(&b, &goneB), "blink");
    CoroutineHandle hc = host.StartCoroutine(EveryFrame(&c, &goneC), "spin");
    EXPECT_EQ(host.runningCoroutines(), 3u);
    rt.Advance(3 * kFrame);
    host.StopCoroutine(ha);
    host.StopCoroutine("blink");
    host.StopCoroutine("no such name");
    // Checked without a step in between: stopping frees the sequence's frame at once.
    EXPECT_TRUE(goneA && goneB);
    EXPECT_FALSE(host.IsRunning(ha));
    EXPECT_FALSE(host.IsRunning(hb));
    EXPECT_TRUE(host.IsRunning(hc));
    rt.Advance(3 * kFrame);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    // Only the third sequence ran through both advances, 3 + 3 resumes.
    EXPECT_EQ(c, 6);
    host.StopAllCoroutines();
    EXPECT_TRUE(goneC);
    EXPECT_EQ(host.runningCoroutines(), 0u);
    EXPECT_FALSE(rt.Busy());
}

TEST(Coroutine, StopsForGoodWhenItsOwnerStopsRunning) {
    struct Case {
        const char* what;
        std::function<void(Host&, GameObject& parent)> stop;
        std::function<void(Host&, GameObject& parent)> restore;
    };
    // The cases with no restore are those that destroy the host, so it must not be touched again
    // after the step; the others bring it back to show that its sequences do not come back with
    // it.
    const Case cases[] = {
        {"object deactivated", [](Host& h, GameObject&) { h.gameObject().SetActive(false); },
         [](Host& h, GameObject&) { h.gameObject().SetActive(true); }},
        {"parent deactivated", [](Host&, GameObject& p) { p.SetActive(false); },
         [](Host&, GameObject& p) { p.SetActive(true); }},
        {"component disabled", [](Host& h, GameObject&) { h.SetEnabled(false); },
         [](Host& h, GameObject&) { h.SetEnabled(true); }},
        {"object destroyed", [](Host& h, GameObject&) { Destroy(h.gameObject()); }, nullptr},
        {"component destroyed", [](Host& h, GameObject&) { Destroy(h); }, nullptr},
        {"destroyed at once", [](Host& h, GameObject&) { DestroyImmediate(&h.gameObject()); }, nullptr},
        {"parent destroyed", [](Host&, GameObject& p) { Destroy(p); }, nullptr},
    };
    for (const auto& c : cases) {
        Runtime rt;
        auto& parent = GameObject::Create("Parent");
        auto& host = GameObject::Create("Host", &parent).AddComponent<Host>();
        Ref<Host> ref(host);
        int count = 0;
        bool gone = false;
        CoroutineHandle h = host.StartCoroutine(EveryFrame(&count, &gone));
        rt.Advance(2 * kFrame);
        c.stop(host, parent);
        rt.Step(kFrame);
        int stoppedAt = count;
        // Two resumes came before the stop, and the step just made may add one at most.
        EXPECT_LE(stoppedAt, 3) << c.what;
        EXPECT_TRUE(gone) << c.what << ": the sequence's frame is freed";
        if (c.restore) {
            c.restore(host, parent);
            EXPECT_FALSE(host.IsRunning(h)) << c.what;
        } else {
            EXPECT_FALSE(ref) << c.what;
        }
        rt.Advance(5 * kFrame);
        EXPECT_EQ(count, stoppedAt) << c.what << ": no resume after";
        EXPECT_FALSE(rt.Busy()) << c.what;
    }
}

TEST(Coroutine, MayDestroyItsOwnObject) {
    // Covers both the deferred and the immediate way to destroy, with the same outcome expected
    // from each.
    for (bool immediately : {false, true}) {
        Runtime rt;
        auto& host = GameObject::Create("Host").AddComponent<Host>();
        Ref<GameObject> ref(host.gameObject());
        int after = 0;
        bool gone = false;
        host.StartCoroutine(DestroysItsOwner(&host, immediately, &after, &gone));
        rt.Advance(5 * kFrame);
        EXPECT_FALSE(ref) << immediately;
        // The statement after the destruction ran, but the wait that followed it was never
        // resumed.
        EXPECT_EQ(after, 1) << immediately;
        EXPECT_TRUE(gone) << immediately;
        EXPECT_TRUE(rt.scenes().ActiveScene().roots().empty()) << immediately;
    }
}

TEST(Coroutine, AnExceptionEndsOnlyThatSequence) {
    int reached = 0, count = 0;
    bool gone = false; // outlives the runtime, whose teardown frees the sequence
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    CoroutineHandle bad = host.StartCoroutine(Throws(&reached));
    host.StartCoroutine(EveryFrame(&count, &gone));
    rt.Advance(3 * kFrame);
    EXPECT_EQ(reached, 1);
    // The exception came in the first of the three steps, did not escape from it, and counted as
    // the end of the sequence; the other one resumed in all three.
    EXPECT_FALSE(host.IsRunning(bad));
    EXPECT_EQ(count, 3);
}

TEST(Coroutine, StartingNeedsARunningOwnerAndRunsUpToTheFirstWait) {
    int count = 0;
    bool gone = false;
    Runtime rt;
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    rt.Step(kFrame);
    int ran = 0;
    CoroutineHandle once = host.StartCoroutine(EndsAtOnce(&ran));
    EXPECT_EQ(ran, 1) << "runs at once";
    // A sequence that ends before StartCoroutine returns still gets a real handle; 0 is kept for
    // one that was refused.
    EXPECT_NE(once, 0);
    EXPECT_FALSE(host.IsRunning(once));
    EXPECT_FALSE(rt.Busy());

    host.gameObject().SetActive(false);
    // The coroutine object is made before the call is refused, yet the count stays at 1, so
    // calling such a function runs nothing of its body until it is started.
    EXPECT_EQ(host.StartCoroutine(EndsAtOnce(&ran)), 0);
    EXPECT_EQ(ran, 1) << "an inactive owner runs nothing";

    host.gameObject().SetActive(true);
    // Still waiting when the test ends, so teardown sets the flag through its pointer; that is why
    // both variables are declared ahead of the Runtime.
    host.StartCoroutine(EveryFrame(&count, &gone));
    EXPECT_TRUE(rt.Busy()) << "a waiting sequence keeps the loop drawing";
}
