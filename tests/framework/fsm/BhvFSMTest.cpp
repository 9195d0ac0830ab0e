#include "framework/fsm/BhvFSM.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageRegistry.h"
#include "engine/core/Runtime.h"
#include "framework/MyRandom.h"
#include "framework/fsm/FSMClearSignals.h"
#include "framework/fsm/FSMMessagePass.h"
#include "framework/fsm/FSMRandomValue.h"
#include "tests/framework/FrameworkLog.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxUtils::BhvFSM;

// Answers the messages of the states idle and run.
struct Actor : Engine::Component {
    std::vector<std::string> heard;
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

struct FsmWorld {
    Engine::Runtime rt;
    Engine::GameObject& go = Engine::GameObject::Create("Hero");
    Actor& actor = go.AddComponent<Actor>();
    BhvFSM& fsm = go.AddComponent<BhvFSM>();
};

TEST(BhvFSM, AnnouncesChangesAndUpdatesAsMessagesToItsObject) {
    FsmWorld w;
    w.fsm.AddStates({"idle", "run", "jump"});
    EXPECT_EQ(w.fsm.currentState(), "idle");
    w.rt.Step(0.1f);
    EXPECT_TRUE(w.actor.heard.empty()); // idle has no update receiver; adding sent nothing
    EXPECT_FLOAT_EQ(w.fsm.duration, 0.1f);

    w.fsm.ChangeState("run");
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>{"OnIdleExit", "OnRunEnter"}));
    EXPECT_EQ(w.fsm.preState(), "idle");
    EXPECT_FLOAT_EQ(w.fsm.duration, 0);
    w.actor.heard.clear();
    w.rt.Advance(3.f / 60);
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>(3, "OnRunUpdate")));
    EXPECT_NEAR(w.fsm.duration, 0.05f, 1e-5);

    w.fsm.paused = true;
    w.rt.Advance(0.5f);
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
    w.fsm.ResetState();
    EXPECT_EQ(w.actor.heard, (std::vector<std::string>{"OnRunExit", "OnRunEnter"}));
    w.fsm.RemoveAllState();
    EXPECT_EQ(w.actor.heard.back(), "OnRunExit");
    EXPECT_EQ(w.fsm.currentState(), "");
    EXPECT_TRUE(w.fsm.stateList.empty());
    w.actor.heard.clear();
    w.rt.Advance(0.1f);
    EXPECT_TRUE(w.actor.heard.empty());
}

// An animator as the state behaviours see it.
struct FakeAnimator : NoxUtils::IAnimatorHost {
    Engine::GameObject& go;
    std::vector<std::string> resets;
    std::map<std::string, std::vector<float>> floats;
    explicit FakeAnimator(Engine::GameObject& go) : go(go) {}
    Engine::GameObject& gameObject() override { return go; }
    void ResetTrigger(const std::string& name) override { resets.push_back(name); }
    void SetFloat(const std::string& name, float value) override { floats[name].push_back(value); }
};

TEST(AnimatorStateHooks, ClearSignalsAndPassMessagesToTheAnimatorsParent) {
    Engine::Runtime rt;
    auto& parent = Engine::GameObject::Create("Hero");
    auto& actor = parent.AddComponent<Actor>();
    FakeAnimator animator(Engine::GameObject::Create("Model", &parent));

    NoxUtils::FSMClearSignals clear;
    clear.ClearEnter = {"jump", "land"};
    clear.ClearExit = {"fall"};
    clear.OnStateEnter(animator, {});
    clear.OnStateExit(animator, {});
    EXPECT_EQ(animator.resets, (std::vector<std::string>{"jump", "land", "fall"}));

    NoxUtils::FSMMessagePass pass;
    pass.StateName = "run";
    pass.update = true;
    pass.OnStateEnter(animator, {});
    pass.OnStateUpdate(animator, {});
    pass.OnStateExit(animator, {}); // exit is off by default
    EXPECT_EQ(actor.heard, (std::vector<std::string>{"OnRunEnter", "OnRunUpdate"}));

    FrameworkTest::LogCapture log;
    pass.StateName = "swim";
    pass.OnStateEnter(animator, {});
    FakeAnimator orphan(Engine::GameObject::Create("Loose"));
    pass.StateName = "run";
    pass.OnStateEnter(orphan, {});
    EXPECT_EQ(log.Count("error", "OnSwimEnter"), 1);
    EXPECT_EQ(log.Count("error", "OnRunEnter"), 1);
}

TEST(AnimatorStateHooks, RandomValuesOnceForAOneShotStateAndAtEachRepeatOfALoop) {
    Engine::Runtime rt;
    NoxUtils::MyRandom::SetSeed(7);
    FakeAnimator animator(Engine::GameObject::Create("Model"));
    NoxUtils::FSMRandomValue random;
    random.floatKey = "Blend";
    random.minValue = 2;
    random.maxValue = 3;

    random.OnStateEnter(animator, {false, 0});
    random.OnStateUpdate(animator, {false, 1.05f});
    ASSERT_EQ(animator.floats["Blend"].size(), 1u);

    random.OnStateEnter(animator, {true, 0});
    for (float t : {0.05f, 0.5f, 1.0f, 1.05f, 1.2f, 2.1f, 2.5f}) random.OnStateUpdate(animator, {true, t});
    const auto& values = animator.floats["Blend"];
    ASSERT_EQ(values.size(), 4u); // enter, then 1.0, 1.05 and 2.1
    for (float v : values) {
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 3);
    }
}

} // namespace
