/*
 * Drives scene loads through a runtime and reads the outcome from a log that probes and scene
 * builders write to. LoadScene called between frames switches at once, while a request made during
 * a frame or another load waits. In either case the new scene is built first, the old one is
 * disabled and destroyed, and only then does the new one wake; its Start comes with the next step.
 * The log is emptied between phases, so an expected list covers just the calls since the last
 * look.
 */
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Probe.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {

// The length of one step. The expectations count steps, not elapsed time.
constexpr float kFrame = 1 / 60.f;

// Registers a scene whose single root carries a probe tagged with the scene's name.
void RegisterProbeScene(Runtime& rt, const std::string& name, Log& log) {
    // The builder runs after this function has returned, so the name is copied; the log is held by
    // reference and must outlive the registration.
    rt.scenes().RegisterScene(name, [&log, name](Scene&) {
        log.push_back(name + ".built");
        GameObject::Create(name + "Root").AddComponent<Probe>(&log, name);
    });
}

} // namespace

TEST(Scenes, ObjectsMarkedToSurviveOutliveLoadsAndTheRestIsDestroyed) {
    // Declared before the runtime and so destroyed after it, because the probes keep a raw pointer
    // to the log.
    Log log;
    Runtime rt;
    RegisterProbeScene(rt, "A", log);
    RegisterProbeScene(rt, "B", log);
    ASSERT_TRUE(rt.scenes().LoadScene("A"));
    auto& music = GameObject::Create("Music");
    music.AddComponent<Probe>(&log, "music");
    auto& deep = GameObject::Create("Deep", &GameObject::Create("Holder"));
    deep.DontDestroyOnLoad(); // not a root: its root goes along
    music.DontDestroyOnLoad();
    // Marking an object twice must change nothing: music still updates once per frame below.
    music.DontDestroyOnLoad();
    rt.Step(kFrame);
    // Drops the startup calls, including music's Start, which must not show up again after the
    // load.
    Take(log);

    ASSERT_TRUE(rt.scenes().LoadScene("B"));
    EXPECT_EQ(Take(log), (Log{"B.built", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(rt.scenes().ActiveScene().name(), "B");
    EXPECT_EQ(music.scene(), &rt.scenes().PersistentScene());
    EXPECT_TRUE(music.activeInHierarchy());
    EXPECT_EQ(GameObject::FindInScenes("Holder/Deep"), &deep);
    EXPECT_EQ(GameObject::FindInScenes("ARoot"), nullptr);
    rt.Step(kFrame);
    // The active scene's objects run before the persistent ones in each phase, and music gets no
    // second Start.
    EXPECT_EQ(Take(log), (Log{"B.Start", "B.Update", "music.Update", "B.LateUpdate", "music.LateUpdate"}));
    EXPECT_FALSE(rt.scenes().LoadScene("Nowhere"));
    EXPECT_EQ(rt.scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Log log;
    Runtime rt;
    RegisterProbeScene(rt, "Old", log);
    RegisterProbeScene(rt, "New", log);
    rt.scenes().LoadScene("Old");
    rt.Step(kFrame);
    Take(log);

    auto op = rt.scenes().LoadSceneAsync("New");
    ASSERT_TRUE(op);
    // Must be set before the operation finishes building, or the following step would activate the
    // scene.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed = [&] { ++completions; };
    EXPECT_EQ(op->progress, 0);
    rt.Step(kFrame);
    EXPECT_EQ(Take(log), (Log{"Old.Update", "Old.LateUpdate", "New.built"})) << "built, but asleep";
    // Ten further frames show that the hold doesn't time out by itself.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FLOAT_EQ(op->progress, 0.9f) << frame;
        EXPECT_FALSE(op->isDone) << frame;
        EXPECT_EQ(rt.scenes().ActiveScene().name(), "Old") << frame;
        rt.Step(kFrame);
    }
    Take(log);

    op->allowSceneActivation = true;
    rt.Step(kFrame);
    // The old scene still gets its whole frame; the switch follows its LateUpdate, and New doesn't
    // start until the next step.
    EXPECT_EQ(Take(log), (Log{"Old.Update", "Old.LateUpdate", "Old.OnDisable", "Old.OnDestroy", "New.Awake",
                              "New.OnEnable"}));
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rt.scenes().ActiveScene().name(), "New");
    rt.Step(kFrame);
    EXPECT_EQ(Take(log), (Log{"New.Start", "New.Update", "New.LateUpdate"}));
    EXPECT_EQ(completions, 1);
}

TEST(Scenes, AsyncLoadShowsItsProgressForAFrameBeforeActivating) {
    Log log;
    Runtime rt;
    RegisterProbeScene(rt, "Next", log);
    auto op = rt.scenes().LoadSceneAsync("Next");
    // The first step only builds. Even with activation allowed, a second one is needed, so a
    // loading screen can show 0.9.
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    rt.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(rt.scenes().ActiveScene().name(), "Next");
}

TEST(Scenes, AScenesOwnStartupMayAskForTheNextOne) {
    // A loading scene that asks for the main one as soon as it wakes, and a builder that
    // asks for a load itself: each request waits for the next pass instead of cutting into
    // the one that is running.
    Log log;
    Runtime rt;
    rt.scenes().RegisterScene("Loading", [&](Scene&) {
        auto& p = GameObject::Create("LoadingRoot").AddComponent<Probe>(&log, "Loading");
        p.onAwake = [](Probe&) { Runtime::Current().scenes().LoadSceneAsync("Main"); };
    });
    rt.scenes().RegisterScene("Main", [&](Scene&) {
        GameObject::Create("MainRoot").AddComponent<Probe>(&log, "Main");
        Runtime::Current().scenes().LoadScene("Menu");
    });
    RegisterProbeScene(rt, "Menu", log);

    rt.scenes().LoadScene("Loading");
    EXPECT_EQ(rt.scenes().ActiveScene().name(), "Loading");
    std::vector<std::string> seen;
    // More steps than the two loads need, to show that Menu stays and neither request is repeated.
    for (int frame = 0; frame < 6; ++frame) {
        rt.Step(kFrame);
        seen.push_back(rt.scenes().ActiveScene().name());
    }
    // Frame 1 builds Main (which asks for Menu); frame 2 activates Main, then loads Menu.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Menu", "Menu", "Menu", "Menu", "Menu"}));
    Log got = Take(log);
    EXPECT_NE(std::find(got.begin(), got.end(), "Loading.Update"), got.end());
    // Main comes and goes within a single step, so the names seen after each frame never include
    // it. Only the log proves that it woke and was destroyed.
    EXPECT_NE(std::find(got.begin(), got.end(), "Main.Awake"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "Main.OnDestroy"), got.end());
}

TEST(Scenes, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    Log log;
    Runtime rt;
    RegisterProbeScene(rt, "Here", log);
    RegisterProbeScene(rt, "There", log);
    rt.scenes().LoadScene("Here");
    auto& p = *rt.scenes().ActiveScene().FindRoot("HereRoot")->GetComponent<Probe>();
    p.onUpdate = [](Probe&) { Runtime::Current().scenes().LoadScene("There"); };
    // Runs after the request in Update, so the name it notes shows that the switch has not cut
    // into the frame.
    p.onLateUpdate = [](Probe& self) {
        self.Note("still in " + Runtime::Current().scenes().ActiveScene().name());
    };
    Take(log);
    rt.Step(kFrame);
    EXPECT_EQ(Take(log),
              (Log{"Here.Start", "Here.Update", "Here.LateUpdate", "Here.still in Here", "There.built",
                   "Here.OnDisable", "Here.OnDestroy", "There.Awake", "There.OnEnable"}));
}
