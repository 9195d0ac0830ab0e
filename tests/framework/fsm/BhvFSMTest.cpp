/*
 * Exercises a state machine component that announces its states as messages to its own object, and
 * the hooks that run on animator states. A message name is built from the state name, so run gives
 * OnRunEnter, OnRunUpdate and OnRunExit, and an actor that answers some of them records what
 * arrived. In the animator tests the actor sits on the parent of the animator, since that is where
 * the message hook sends. Time moves by explicit frames of the runtime, which makes frame counts
 * and durations predictable.
 */
#include "framework/fsm/BhvFSM.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageRegistry.h"
#include "engine/core/Runtime.h"
#include "framework/MyRandom.h"
#include "framework/fsm/FSMClearSignals.h"
#include "framework/fsm/FSMMessagePass.h"
#include "framework/fsm/FSMRandomValue.h"
#include "tests/framework/FrameworkLog.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxUtils::BhvFSM;

// Answers the messages of the states idle and run.
struct Actor : Engine::Component {
    std::vector<std::string> heard;
    // Messages are looked up by their text, so these strings must match the names the machine
    // builds. Jump and the update of idle are left out on purpose of the tests, which need states
    // without a receiver.
    Actor() {
        using R = Engine::MessageRegistry;
        R::Register("OnIdleEnter", &Actor::OnIdleEnter);
        R::Register("OnIdleExit", &Actor::OnIdleExit);
        R::Register("OnRunEnter", &Actor::OnRunEnter);
        R::Register("OnRunUpdate", &Actor::OnRunUpdate);
        R::Register("OnRunExit", &Actor::OnRunExit);
    }
    void OnIdleEnter() { heard.push_back("OnIdleEnter"); }
    void OnIdleExit() { heard.push_back("OnIdleExit"); }
    void OnRunEnter() { heard.push_back("OnRunEnter"); }
    void OnRunUpdate() { heard.push_back("OnRunUpdate"); }
    void OnRunExit() { heard.push_back("OnRunExit"); }
};

// Members are initialised in the order written, so the runtime must stand first: the objects below
// are created in it. The other members are references to objects the struct does not own itself.
struct FsmWorld {
    Engine::Runtime rt;
    Engine::GameObject& go = Engine::GameObject::Create("Hero");
    Actor& actor = go.AddComponent<Actor>();
    BhvFSM& fsm = go.AddComponent<BhvFSM>();
};

TEST(BhvFSM, AnnouncesChangesAndUpdatesAsMessagesToItsObject) {
    FsmWorld w;
    w.fsm.AddStates({"idle", "run", "jump"});
    // The first state added becomes the current one without an enter message.
    EXPECT_EQ(w.fsm.currentState(), "idle");
    w.rt.Step(0.1f);
    EXPECT_TRUE(w.actor.heard.empty()); // idle has no update receiver; adding sent nothing
    EXPECT_FLOAT_EQ(w.fsm.duration, 0.1f);

    w.fsm.ChangeState("run");
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>{"OnIdleExit", "OnRunEnter"}));
    EXPECT_EQ(w.fsm.preState(), "idle");
    // Duration counts the time in the current state, so a change sets it back from 0.1 to 0.
    EXPECT_FLOAT_EQ(w.fsm.duration, 0);
    w.actor.heard.clear();
    w.rt.Advance(3.f / 60);
    // Advance runs frames of 1/60 s, so 3/60 s makes three updates and a duration of 0.05.
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>(3, "OnRunUpdate")));
    EXPECT_NEAR(w.fsm.duration, 0.05f, 1e-5);

    w.fsm.paused = true;
    w.rt.Advance(0.5f);
    // While paused no update is sent, so the three from before remain the whole record.
    EXPECT_EQ(w.actor.heard.size(), 3u);
    w.fsm.paused = false;

    w.fsm.ChangeState("jump"); // no receiver for jump: dropped quietly
    EXPECT_EQ(w.actor.heard.back(), "OnRunExit");
    EXPECT_EQ(w.fsm.currentState(), "jump");
}

TEST(BhvFSM, RefusesUnknownAndRepeatedNamesAndRemovesAllWithAnExit) {
    FsmWorld w;
    FrameworkTest::LogCapture log;
    w.fsm.AddState("run");
    w.fsm.AddState("run");
    w.fsm.ChangeState("fly");
    EXPECT_EQ(log.Count("warning", "FSM:Had added run"), 1);
    EXPECT_EQ(log.Count("warning", "FSM:STATE fly NOT IN LIST"), 1);
    EXPECT_EQ(w.fsm.currentState(), "run");
    EXPECT_EQ(w.fsm.GetState("fly"), "");
    // A reset leaves and enters the current state again. The refused calls above sent nothing, so
    // these two messages are the whole record.
    w.fsm.ResetState();
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>{"OnRunExit", "OnRunEnter"}));
    w.fsm.RemoveAllState();
    EXPECT_EQ(w.actor.heard.back(), "OnRunExit");
    // With its states gone the machine has an empty current name, and the frames run below send no
    // message.
    EXPECT_EQ(w.fsm.currentState(), "");
    EXPECT_TRUE(w.fsm.stateList.empty());
    w.actor.heard.clear();
    w.rt.Advance(0.1f);
    EXPECT_TRUE(w.actor.heard.empty());
}

// An animator on "Model", a child of "Hero", with the states idle (the default), run and a jump
// that plays once, 0.5 s long.
struct AnimatorWorld {
    Engine::Runtime rt;
    Engine::GameObject& hero = Engine::GameObject::Create("Hero");
    Actor& actor = hero.AddComponent<Actor>();
    Engine::Animator& animator = Engine::GameObject::Create("Model", &hero).AddComponent<Engine::Animator>();
    AnimatorWorld() {
        animator.AddState("idle");
        // One second long and looping; the random value test counts its repetitions by that
        // length.
        animator.AddState("run", 1, true);
        animator.AddState("jump", 0.5f);
        animator.AddTransition("idle", "run", "go");
        animator.AddTransition("", "jump", "jump");
        // No trigger is named: the jump goes back to idle by itself once its 0.5 s have played.
        animator.AddTransition("jump", "idle");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
};

TEST(AnimatorStateHooks, ClearSignalsResetTriggersAsTheirStateIsEnteredAndLeft) {
    AnimatorWorld w;
    auto clear = std::make_shared<NoxUtils::FSMClearSignals>();
    clear->ClearEnter = {"jump"}; // a jump asked for together with the run is dropped
    clear->ClearExit = {"go"};    // and a "go" left over from the run does not outlive it
    // AddState with a name that exists returns that state, which keeps its transitions, so this
    // attaches a hook and does not replace the state.
    w.animator.AddState("run").behaviours.push_back(clear);
    // One frame first, so that the animator is in idle before the triggers are set.
    w.Frames(1);
    w.animator.SetTrigger("go");
    w.animator.SetTrigger("jump");
    // Both triggers were set, and go is followed first. Entering run clears jump; without that the
    // second frame would move on to jump.
    w.Frames(2);
    EXPECT_EQ(w.animator.GetCurrentAnimatorStateInfo().name, "run");
    EXPECT_FALSE(w.animator.GetTrigger("jump"));
    w.animator.SetTrigger("go");
    w.animator.SetTrigger("jump");
    w.Frames(1);
    EXPECT_EQ(w.animator.GetCurrentAnimatorStateInfo().name, "jump");
    // Jump is taken from run, and leaving run clears go. Left set, it would send the animator back
    // to run as soon as the jump returned to idle.
    EXPECT_FALSE(w.animator.GetTrigger("go"));
}

TEST(AnimatorStateHooks, MessagePassTellsTheAnimatorsParentAndReportsAMissingReceiver) {
    AnimatorWorld w;
    auto pass = std::make_shared<NoxUtils::FSMMessagePass>();
    pass->StateName = "run";
    // Enter messages are on by default, while update messages have to be asked for.
    pass->update = true;
    w.animator.AddState("run").behaviours.push_back(pass);
    w.Frames(1);
    w.animator.SetTrigger("go");
    w.Frames(3);
    w.animator.SetTrigger("jump"); // exit is off by default
    w.Frames(1);
    // One enter and three updates over the four frames since the trigger; leaving run adds
    // nothing.
    EXPECT_EQ(w.actor.heard,
              (std::vector<std::string>{"OnRunEnter", "OnRunUpdate", "OnRunUpdate", "OnRunUpdate"}));

    FrameworkTest::LogCapture log;
    auto swim = std::make_shared<NoxUtils::FSMMessagePass>();
    swim->StateName = "swim";
    // Actor has no OnSwimEnter, and unlike BhvFSM, which drops such a message quietly, this hook
    // logs an error.
    w.animator.AddState("jump").behaviours.push_back(swim);
    w.animator.Play("jump");
    auto& loose = Engine::GameObject::Create("Loose").AddComponent<Engine::Animator>();
    // The same hook object now serves two animators, so the receiver has to be found from the
    // animator that is running it.
    loose.AddState("run").behaviours.push_back(pass);
    w.Frames(1);
    EXPECT_EQ(log.Count("error", "OnSwimEnter"), 1);
    EXPECT_EQ(log.Count("error", "OnRunEnter"), 1); // the loose animator has no parent
}

TEST(AnimatorStateHooks, RandomValuesOnceForAOneShotStateAndAtEachRepeatOfALoop) {
    AnimatorWorld w;
    // A fixed seed makes the run repeatable, though the checks rely just on the range and on
    // values changing.
    NoxUtils::MyRandom::SetSeed(7);
    auto random = std::make_shared<NoxUtils::FSMRandomValue>();
    random->floatKey = "Blend";
    random->minValue = 2;
    random->maxValue = 3;
    w.animator.AddState("jump").behaviours.push_back(random);
    w.animator.AddState("run").behaviours.push_back(random);
    std::vector<float> seen;
    // Stores a value when it differs from the last one stored, so the size of seen counts the
    // changes between readings.
    auto record = [&] {
        float v = w.animator.GetFloat("Blend");
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    };
    w.Frames(1);
    w.animator.SetTrigger("jump");
    w.Frames(1);
    record();
    ASSERT_EQ(seen.size(), 1u); // once on entering the one-shot jump
    EXPECT_GE(seen[0], 2);
    EXPECT_LE(seen[0], 3);
    // 40 frames are about 0.67 s, longer than the jump of 0.5 s, so a second draw at its end or in
    // idle would be noticed.
    w.Frames(40); // the jump ends, idle follows
    record();
    EXPECT_EQ(seen.size(), 1u);

    // Run loops once a second: new values in the first tenth of every repetition after the first.
    w.animator.SetTrigger("go");
    w.Frames(1);
    std::vector<int> repeatsWithNewValues;
    // 210 frames are 3.5 s. Run therefore passes through repetitions 1, 2 and 3 and the loop stops
    // in the middle of the last.
    for (int i = 0; i < 60 * 3 + 30; ++i) {
        float before = w.animator.GetFloat("Blend");
        w.Frames(1);
        float t = w.animator.GetCurrentAnimatorStateInfo().normalizedTime;
        if (w.animator.GetFloat("Blend") == before) continue;
        // No new value may appear during the first pass, where normalizedTime is still below 1.
        EXPECT_GE(t, 1) << i;
        // The whole part of normalizedTime is the repetition and the fraction is the place in it:
        // 2.05 is 0.05 into repetition 2. The small margin allows for float rounding.
        EXPECT_LE(t - std::floor(t), 0.1f + 1e-4f) << i;
        // More than one frame can fall into the first tenth and bring a new value, so a repetition
        // is noted once.
        if (repeatsWithNewValues.empty() || repeatsWithNewValues.back() != static_cast<int>(t))
            repeatsWithNewValues.push_back(static_cast<int>(t));
    }
    EXPECT_EQ(repeatsWithNewValues, (std::vector<int>{1, 2, 3}));
}

} // namespace
