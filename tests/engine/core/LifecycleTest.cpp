/*
 * Pins down which callbacks a component gets, in which order and in which frame. Probes log their
 * callbacks, and many tests are written as a list of beats, each an action with the entries it
 * must cause. The rules that come out: Awake and OnEnable run at once on activation, Start waits
 * for a frame and runs once, Updates come before LateUpdates, and both follow the tree from parent
 * to child. The last test covers how the runtime tells its loop how long it may sleep, from what
 * the components report.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Probe.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {

constexpr float kFrame = 1 / 60.f;

// One action on the world and the callbacks it must cause, in order.
struct Beat {
    // Names the step in the message when its expectation fails.
    const char* what;
    std::function<void()> act;
    // An empty list means that the action must cause no callback at all.
    Log expect;
};

// Beats build on each other, so their order matters. The log is emptied after each one, which pins
// a stray callback to the beat that caused it. It must be empty before the first.
void Play(std::vector<Beat>& beats, Log& log) {
    for (auto& b : beats) {
        b.act();
        EXPECT_EQ(Take(log), b.expect) << b.what;
    }
}

// A component whose class has a LateUpdate of its own and no Update.
class LateOnly : public Behaviour {
public:
    LateOnly(Log* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void LateUpdate() override { m_log->push_back(m_tag + ".LateUpdate"); }

private:
    Log* m_log;
    std::string m_tag;
};

} // namespace

TEST(Lifecycle, CallbacksComeInOrderThroughActivationEnablingAndDestruction) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& go = GameObject::Create("A");
    // Filled in by the first beat. The later actions capture it by reference and read it when they
    // run, so building the list with a null pointer does no harm.
    Probe* p = nullptr;
    auto step = [&] { rt.Step(kFrame); };
    std::vector<Beat> beats = {
        {"added to an active object",
         [&] { p = &go.AddComponent<Probe>(&log, "p"); },
         {"p.Awake", "p.OnEnable"}},
        {"first frame", step, {"p.Start", "p.Update", "p.LateUpdate"}},
        {"second frame", step, {"p.Update", "p.LateUpdate"}},
        {"object deactivated", [&] { go.SetActive(false); }, {"p.OnDisable"}},
        {"deactivated again", [&] { go.SetActive(false); }, {}},
        {"frame while inactive", step, {}},
        {"object reactivated", [&] { go.SetActive(true); }, {"p.OnEnable"}},
        {"frame after reactivation: no second Start", step, {"p.Update", "p.LateUpdate"}},
        {"component disabled", [&] { p->SetEnabled(false); }, {"p.OnDisable"}},
        {"frame while disabled", step, {}},
        {"deactivated while disabled", [&] { go.SetActive(false); }, {}},
        {"reactivated while disabled", [&] { go.SetActive(true); }, {}},
        {"component enabled", [&] { p->SetEnabled(true); }, {"p.OnEnable"}},
        {"destroy asked", [&] { Destroy(go); }, {}},
        {"frame of the destruction", step, {"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}},
        {"frame after", step, {}},
    };
    // The last beats show that an object already due for destruction still gets its Update and
    // LateUpdate in the frame that removes it.
    Play(beats, log);
}

TEST(Lifecycle, ComponentsOfInactiveObjectsWakeOnlyWhenActivated) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", &parent);
    auto& own = GameObject::Create("Own");
    own.SetActive(false);
    // Set by the beat that adds the component. It is disabled before it ever woke, so activation
    // gives it Awake alone, OnEnable comes when it is enabled, and Start in the frame after that.
    Probe* disabled = nullptr;
    auto step = [&] { rt.Step(kFrame); };
    std::vector<Beat> beats = {
        {"added under an inactive parent", [&] { child.AddComponent<Probe>(&log, "c"); }, {}},
        {"added to an inactive object", [&] { own.AddComponent<Probe>(&log, "o"); }, {}},
        {"added disabled",
         [&] {
             disabled = &child.AddComponent<Probe>(&log, "d");
             disabled->SetEnabled(false);
         },
         {}},
        {"frame while asleep", step, {}},
        {"parent activated: Awake even when disabled",
         [&] { parent.SetActive(true); },
         {"c.Awake", "c.OnEnable", "d.Awake"}},
        {"first frame awake", step, {"c.Start", "c.Update", "c.LateUpdate"}},
        {"disabled one enabled", [&] { disabled->SetEnabled(true); }, {"d.OnEnable"}},
        {"its first frame", step, {"d.Start", "c.Update", "d.Update", "c.LateUpdate", "d.LateUpdate"}},
        {"own object activated", [&] { own.SetActive(true); }, {"o.Awake", "o.OnEnable"}},
        {"parent deactivated", [&] { parent.SetActive(false); }, {"c.OnDisable", "d.OnDisable"}},
    };
    Play(beats, log);
}

TEST(Lifecycle, EveryStartRunsBeforeAnyUpdateAndParentsComeFirst) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& a = GameObject::Create("A");
    a.AddComponent<Probe>(&log, "a1");
    auto& b = GameObject::Create("B", &a);
    b.AddComponent<Probe>(&log, "b");
    a.AddComponent<Probe>(&log, "a2");
    // The objects are active already, so each component wakes inside its own AddComponent call, in
    // the order the calls were made.
    EXPECT_EQ(Take(log),
              (Log{"a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable", "a2.Awake", "a2.OnEnable"}));
    rt.Step(kFrame);
    // Start follows the order in which the components woke, so b comes before a2. Update and
    // LateUpdate follow the tree, so both components of A come before the one on its child.
    EXPECT_EQ(Take(log), (Log{"a1.Start", "b.Start", "a2.Start", "a1.Update", "a2.Update", "b.Update",
                              "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, ActivatingATreeWakesParentsBeforeChildren) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    // A detached root is owned by the caller and belongs to no scene. Handing it to Attach gives
    // up that ownership and wakes the finished tree.
    auto root = GameObject::CreateDetached("Root");
    root->AddComponent<Probe>(&log, "r");
    auto& child = GameObject::Create("Child", root.get());
    child.AddComponent<Probe>(&log, "c");
    GameObject::Create("Grandchild", &child).AddComponent<Probe>(&log, "g");
    EXPECT_TRUE(log.empty()) << "a detached tree stays asleep";
    GameObject::Attach(std::move(root), nullptr);
    EXPECT_EQ(Take(log), (Log{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"}));
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateOrLateUpdate) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& maker = GameObject::Create("Maker").AddComponent<Probe>(&log, "m");
    maker.onUpdate = [&](Probe& self) {
        GameObject::Create("Made").AddComponent<Probe>(&log, "n");
        // Makes the handler run once. Otherwise the second frame would create another object and
        // its callbacks would mix with those expected below.
        self.onUpdate = nullptr;
    };
    Take(log);
    rt.Step(kFrame);
    // Made after Update began: no Update this frame, but Start before its first LateUpdate.
    EXPECT_EQ(Take(log), (Log{"m.Start", "m.Update", "n.Awake", "n.OnEnable", "n.Start", "m.LateUpdate",
                              "n.LateUpdate"}));
    rt.Step(kFrame);
    EXPECT_EQ(Take(log), (Log{"m.Update", "n.Update", "m.LateUpdate", "n.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingItselfInUpdateStopsTheRestOfTheFrame) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& go = GameObject::Create("A");
    auto& p = go.AddComponent<Probe>(&log, "p");
    auto& q = go.AddComponent<Probe>(&log, "q");
    rt.Step(kFrame);
    Take(log);
    p.onUpdate = [](Probe& self) { self.gameObject().SetActive(false); };
    rt.Step(kFrame);
    // OnDisable reaches both components from inside p's Update. q was still waiting for its Update
    // and gets none, and the LateUpdates of both fall away.
    EXPECT_EQ(Take(log), (Log{"p.Update", "p.OnDisable", "q.OnDisable"}));
    EXPECT_FALSE(q.isActiveAndEnabled());
}

TEST(Lifecycle, PauseAndQuitReachOnlyRunningComponents) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    GameObject::Create("On").AddComponent<Probe>(&log, "on");
    auto& off = GameObject::Create("Off");
    off.AddComponent<Probe>(&log, "off");
    // Deactivated after its probe has woken, so the probe is awake but not running when the
    // notices go out.
    off.SetActive(false);
    Take(log);
    rt.SetApplicationPause(true);
    rt.SetApplicationPause(true);
    rt.SetApplicationPause(false);
    rt.NotifyQuit();
    // The second request to pause changes nothing and sends no notice, so three changes of state
    // give three entries.
    EXPECT_EQ(Take(log), (Log{"on.Pause", "on.Resume", "on.Quit"}));
}

TEST(Lifecycle, UpdatesFollowTheTreeAsItChangesBetweenAndWithinFrames) {
    Log log; // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& a = GameObject::Create("A");
    a.AddComponent<Probe>(&log, "a");
    auto& b = GameObject::Create("B");
    b.AddComponent<Probe>(&log, "b");
    // Kept as variables because the beats move and destroy the object and disable its component
    // separately.
    auto& c = GameObject::Create("C");
    auto& pc = c.AddComponent<Probe>(&log, "c");
    auto step = [&] { rt.Step(kFrame); };
    step();
    Take(log);
    // The beats share one tree, so each order follows from the moves before it. The last
    // destruction logs no c.OnDisable, because that component was disabled some beats earlier and
    // is not told twice.
    std::vector<Beat> beats = {
        {"unchanged tree",
         step,
         {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"moved to the front", [&] { c.SetSiblingIndex(0); }, {}},
        {"frame in the new order",
         step,
         {"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}},
        {"moved under another", [&] { a.SetParent(&b); }, {}},
        {"children after their parent",
         step,
         {"c.Update", "b.Update", "a.Update", "c.LateUpdate", "b.LateUpdate", "a.LateUpdate"}},
        {"an Update reorders: the same frame's LateUpdates follow it",
         [&] {
             pc.onUpdate = [&](Probe& self) {
                 // Called from c's Update, the first of the frame. The Updates still finish in the
                 // old order c, b, a, each once, and the LateUpdates of the same frame already go
                 // b, a, c.
                 b.SetSiblingIndex(0);
                 self.onUpdate = nullptr;
             };
             step();
         },
         {"c.Update", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}},
        {"and so does the next frame",
         step,
         {"b.Update", "a.Update", "c.Update", "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}},
        {"a LateUpdate deactivates a parent",
         [&] {
             pc.onLateUpdate = [&](Probe& self) {
                 // b and a have had their LateUpdate when c's runs, so the frame loses nothing and
                 // their OnDisable calls come last.
                 b.SetActive(false);
                 self.onLateUpdate = nullptr;
             };
             step();
         },
         {"b.Update", "a.Update", "c.Update", "b.LateUpdate", "a.LateUpdate", "c.LateUpdate", "b.OnDisable",
          "a.OnDisable"}},
        {"gone from the next frame", step, {"c.Update", "c.LateUpdate"}},
        {"a component with only a LateUpdate added", [&] { c.AddComponent<LateOnly>(&log, "l"); }, {}},
        {"it gets its LateUpdate", step, {"c.Update", "c.LateUpdate", "l.LateUpdate"}},
        {"the other one disabled", [&] { pc.SetEnabled(false); }, {"c.OnDisable"}},
        {"frame without it", step, {"l.LateUpdate"}},
        {"parent reactivated", [&] { b.SetActive(true); }, {"b.OnEnable", "a.OnEnable"}},
        {"destroy asked", [&] { Destroy(c); }, {}},
        {"frame of the destruction",
         step,
         {"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate", "l.LateUpdate", "c.OnDestroy"}},
        {"frame after", step, {"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}},
    };
    Play(beats, log);
}

namespace {

// A component that changes something every `every` seconds, or never (infinity).
class Ticker : public Behaviour {
public:
    explicit Ticker(double every) : m_every(every) {}
    // The wait is constant and does not count down, so after a frame the component reports exactly
    // the value it was made with.
    void Update() override { m_next = m_every; }
    double NextChangeIn() const override { return m_next; }

private:
    double m_every;
    double m_next = 0; // at once before its first Update
};

// A class that has an Update and says nothing of when it changes.
class EveryFrame : public Behaviour {
public:
    // Overrides Update so that the frame runs it, and leaves NextChangeIn to the base class, which
    // answers 0.
    void Update() override {}
};

// A class with neither Update nor LateUpdate: the frame never runs it, so it is never asked.
class Inert : public Behaviour {
public:
    // An answer of 0 would win over all longer waits, so a frame that asked this class by mistake
    // would show up in the results below.
    double NextChangeIn() const override { return 0; }
};

} // namespace

// The loop sleeps until the soonest change that the services or the components the frame runs
// report; components of hidden objects, disabled ones and classes without frame hooks are not
// asked, a component not started yet needs a frame at once.
TEST(Lifecycle, TheNextChangeIsTheSoonestOfTheComponentsTheFrameRuns) {
    constexpr double kNever = Component::kNever;
    Runtime rt;
    auto step = [&] { rt.Step(kFrame); };
    auto& slow = GameObject::Create("Slow");
    slow.AddComponent<Ticker>(2.0);
    GameObject::Create("Inert").AddComponent<Inert>();
    EXPECT_EQ(rt.NextChangeIn(), 0) << "not started yet";
    step();
    // The Inert object reports 0 but is not asked, so the slow ticker's 2 seconds stand.
    EXPECT_EQ(rt.NextChangeIn(), 2.0);
    EXPECT_TRUE(rt.Busy());

    auto& fast = GameObject::Create("Fast");
    auto& fastTicker = fast.AddComponent<Ticker>(0.25);
    // Has no component of its own at first, so it does not affect the result until a later case
    // adds one.
    auto& every = GameObject::Create("Default");
    step();
    struct Case {
        const char* what;
        std::function<void()> act;
        double next;
    };
    // Each case starts from the state the previous one left. In the last, the Fast object still
    // exists, but its ticker has been disabled since the fourth case, so nobody is left to report
    // a change.
    const Case cases[] = {
        {"the soonest of two", [] {}, 0.25},
        {"its object hidden", [&] { fast.SetActive(false); }, 2.0},
        {"shown again", [&] { fast.SetActive(true); }, 0.25},
        {"disabled", [&] { fastTicker.SetEnabled(false); }, 2.0},
        {"a class that says nothing changes every frame", [&] { every.AddComponent<EveryFrame>(); }, 0},
        {"destroyed with the others",
         [&] {
             Destroy(every);
             Destroy(slow);
         },
         kNever},
    };
    for (const Case& c : cases) {
        c.act();
        // The frame is needed before the result is read: it starts and updates a newly added
        // component, and it carries out the queued destruction.
        step();
        EXPECT_EQ(rt.NextChangeIn(), c.next) << c.what;
    }
    // With no component reporting a change the runtime is idle; frames asked for directly then
    // bring the wait down to 0 again.
    EXPECT_FALSE(rt.Busy());
    rt.RequestFrames(2);
    EXPECT_EQ(rt.NextChangeIn(), 0) << "frames asked for";
}
