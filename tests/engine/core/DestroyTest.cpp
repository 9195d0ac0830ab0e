/*
 * Checks when destroyed objects and components really go: Destroy marks its target and leaves the
 * removal to the end of a frame, while DestroyImmediate removes it within the call. Probes write
 * their callbacks into a Log, the tests step the Runtime by hand, and Take hands over the entries
 * and empties the log. A Take before the action under test throws away the callbacks of the setup,
 * so the comparison after it holds just what the action caused. Ref handles show from outside
 * whether a target still exists.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Probe.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {
constexpr float kFrame = 1 / 60.f;
}

TEST(Destroy, WaitsForTheEndOfTheFrame) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& target = GameObject::Create("Target");
    target.AddComponent<Probe>(&log, "t");
    GameObject::Create("Child", &target).AddComponent<Probe>(&log, "c");
    Ref<GameObject> ref(target);
    auto& killer = GameObject::Create("Killer").AddComponent<Probe>(&log, "k");
    rt.Step(kFrame);
    Take(log);

    // Proves that the checks in the LateUpdate handler ran. That handler returns early on an empty
    // reference, so without the flag an object removed too soon would go unnoticed there.
    bool seenInLateUpdate = false;
    killer.onUpdate = [&](Probe& self) {
        Destroy(ref.Get());
        self.onUpdate = nullptr;
    };
    killer.onLateUpdate = [&](Probe&) {
        if (!ref) return;
        seenInLateUpdate = true;
        EXPECT_TRUE(ref->destroyPending());
        EXPECT_EQ(rt.scenes().ActiveScene().FindRoot("Target"), nullptr) << "lookups skip what is going";
    };
    rt.Step(kFrame);
    EXPECT_TRUE(seenInLateUpdate) << "the object is still there after the Update that destroyed it";
    EXPECT_FALSE(ref);
    Log got = Take(log);
    // The frame also logs the Update and LateUpdate calls of three probes, so just the last four
    // entries are compared. They show both OnDisable calls coming before either OnDestroy, the
    // parent ahead of the child each time.
    Log tail(got.end() - 4, got.end());
    EXPECT_EQ(tail, (Log{"t.OnDisable", "c.OnDisable", "t.OnDestroy", "c.OnDestroy"}));
}

TEST(Destroy, OwnObjectFromInsideItsUpdate) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& go = GameObject::Create("Self");
    auto& p = go.AddComponent<Probe>(&log, "p");
    Ref<GameObject> child(GameObject::Create("Child", &go));
    int after = 0;
    p.onUpdate = [&](Probe& self) {
        Destroy(self.gameObject());
        Destroy(self.gameObject());                  // twice is once
        after = static_cast<int>(self.tag().size()); // still safe to use itself
    };
    rt.Step(kFrame);
    // The tag "p" is one character long, so 1 shows that the lines after the two Destroy calls ran
    // and could still read the component.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(child);
    // LateUpdate still runs in the frame whose Update asked for the destruction, and two requests
    // give one OnDisable and one OnDestroy.
    EXPECT_EQ(Take(log), (Log{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.OnDisable",
                              "p.OnDestroy"}));
    EXPECT_TRUE(rt.scenes().ActiveScene().roots().empty());
}

// B has a second component and a child that the Update walk has not reached when B removes itself.
// The walk must skip both and still go on to C.
TEST(Destroy, ImmediateFromInsideItsOwnUpdateLeavesTheRestOfTheWalkIntact) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject::Create("A").AddComponent<Probe>(&log, "a");
    auto& b = GameObject::Create("B");
    auto& pb = b.AddComponent<Probe>(&log, "b");
    b.AddComponent<Probe>(&log, "b2");
    GameObject::Create("BChild", &b).AddComponent<Probe>(&log, "bc");
    GameObject::Create("C").AddComponent<Probe>(&log, "c");
    rt.Step(kFrame);
    Take(log);
    Ref<GameObject> ref(b);
    pb.onUpdate = [&](Probe& self) {
        DestroyImmediate(&self.gameObject());
        EXPECT_FALSE(ref) << "empty at once";
        self.Note("after"); // its memory lives until the frame is over
    };
    rt.Step(kFrame);
    // b2 and bc get neither Update nor LateUpdate, while c gets both. "b.after" follows the
    // OnDestroy calls because DestroyImmediate has run them by the time it returns.
    EXPECT_EQ(Take(log),
              (Log{"a.Update", "b.Update", "b.OnDisable", "b2.OnDisable", "bc.OnDisable", "b.OnDestroy",
                   "b2.OnDestroy", "bc.OnDestroy", "b.after", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    // A and C are left. BChild was never a root and went with B.
    EXPECT_EQ(rt.scenes().ActiveScene().roots().size(), 2u);
}

TEST(Destroy, ImmediateOutsideAFrameGoesAtOnce) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    child.AddComponent<Probe>(&log, "c");
    GameObject::Create("Other", &parent);
    Ref<Probe> probe(child.GetComponent<Probe>());
    // Drops Awake and OnEnable from the setup. No frame has run, so the probe never got a Start,
    // yet it must still get OnDisable and OnDestroy.
    Take(log);
    DestroyImmediate(&child);
    EXPECT_EQ(Take(log), (Log{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(probe);
    // The parent's list closes up at once: Other moves from index 1 to index 0.
    ASSERT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(parent.child(0)->name(), "Other");
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& go = GameObject::Create("Holder");
    auto& p = go.AddComponent<Probe>(&log, "p");
    rt.Step(kFrame);
    Take(log);
    // A component waiting for destruction is left out of the coming frame's Update and LateUpdate.
    // The components of an object waiting for destruction still run until that frame ends.
    Destroy(p);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr) << "a component being destroyed is no longer found";
    rt.Step(kFrame);
    EXPECT_EQ(Take(log), (Log{"p.OnDisable", "p.OnDestroy"})) << "no Update once destruction was asked";
    EXPECT_EQ(go.components().size(), 1u) << "only the transform remains";
    EXPECT_TRUE(go.activeInHierarchy());
}

TEST(Destroy, OnDestroyRunsOnceWhenAComponentAndItsObjectGoTogether) {
    // The component is doomed twice, by its own request and by its object's. Both orders are
    // tried, as either request may come first.
    for (bool componentFirst : {true, false}) {
        Log log;
        Runtime rt;
        auto& go = GameObject::Create("Both");
        auto& p = go.AddComponent<Probe>(&log, "p");
        Take(log);
        if (componentFirst) Destroy(p);
        Destroy(go);
        if (!componentFirst) Destroy(p);
        rt.Step(kFrame);
        Log got = Take(log);
        // Counting the two callbacks, and not comparing the whole log, leaves open which Update
        // calls the frame still made before the removal.
        EXPECT_EQ(std::count(got.begin(), got.end(), "p.OnDestroy"), 1) << componentFirst;
        EXPECT_EQ(std::count(got.begin(), got.end(), "p.OnDisable"), 1) << componentFirst;
        EXPECT_TRUE(rt.scenes().ActiveScene().roots().empty()) << componentFirst;
    }
}

TEST(Destroy, PendingObjectsStillGetOnDestroyWhenTheirSceneIsUnloadedFirst) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    rt.scenes().RegisterScene("Next", [](Scene&) {});
    auto& go = GameObject::Create("Doomed");
    go.AddComponent<Probe>(&log, "d");
    Take(log);
    Destroy(go); // queued for the next frame's end
    // Loading unloads the old scene within the call, so the doomed probe gets its callbacks here.
    // The request still queued from Destroy must then find nothing left to do in the next frame.
    rt.scenes().LoadScene("Next");
    EXPECT_EQ(Take(log), (Log{"d.OnDisable", "d.OnDestroy"}));
    rt.Step(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST(Destroy, AChainOfDestructionFromOnDestroyIsSafe) {
    // OnDestroy of the first destroys the second at once, which destroys the first again.
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    struct Chained : Behaviour {
        Log* log = nullptr;
        Ref<GameObject> next;
        void OnDestroy() override {
            log->push_back(gameObject().name());
            // Destroying A logs "A" and calls for B, whose OnDestroy logs "B" and calls for A
            // again. A is already on its way out, so the chain ends there with one entry each.
            DestroyImmediate(next.Get());
        }
    };
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& ca = a.AddComponent<Chained>();
    auto& cb = b.AddComponent<Chained>();
    // Both components need the log and their link before the first destruction, because OnDestroy
    // uses the log pointer without a check.
    ca.log = cb.log = &log;
    ca.next = &b;
    cb.next = &a;
    DestroyImmediate(&a);
    EXPECT_EQ(log, (Log{"A", "B"}));
    EXPECT_TRUE(rt.scenes().ActiveScene().roots().empty());
}

TEST(Destroy, TearingDownTheRuntimeTellsEveryObjectWhileScenesStillWork) {
    Log log;
    struct Spawner : Behaviour {
        Log* log = nullptr;
        // Runs while the Runtime is being torn down, so Runtime::Current, the active scene and the
        // creation of new objects must all still work at that point.
        void OnDestroy() override {
            log->push_back("scene " + Runtime::Current().scenes().ActiveScene().name());
            GameObject::Create("SpawnedWhileClosing"); // a farewell effect
        }
    };
    {
        Runtime rt;
        GameObject::Create("Active").AddComponent<Spawner>().log = &log;
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<Spawner>().log = &log;
        kept.DontDestroyOnLoad();
        rt.Step(kFrame);
    }
    // Read after the block, since the teardown happens at its closing brace. One entry comes from
    // each object, and both name the active scene, even though Kept was moved out of it by
    // DontDestroyOnLoad.
    EXPECT_EQ(log, (Log{"scene Untitled", "scene Untitled"}));
}
