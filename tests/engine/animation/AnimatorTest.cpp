/*
 * Steps a small state machine by hand and checks when states are entered, updated and left. The
 * first test attaches one recorder to both states, so a single log shows the order of their
 * callbacks. The second looks at triggers, floats and direct switches without a log.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Writes down what its state saw.
struct Recorder : StateMachineBehaviour {
    std::vector<std::string>& log;
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& i) override { log.push_back(i.name + ">"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& i) override {
        // Progress is logged as a whole percentage. Adding a half before the cast rounds to the
        // nearest number, so a float slightly below 0.25 still gives 25.
        log.push_back(i.name + "~" + std::to_string(static_cast<int>(i.normalizedTime * 100 + 0.5f)));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& i) override { log.push_back(i.name + "<"); }
};

TEST(Animator, EntersTheFirstStateAdvancesByTheClockAndTakesTransitions) {
    Runtime rt;
    std::vector<std::string> log;
    auto rec = std::make_shared<Recorder>(log);
    auto& a = GameObject::Create("Model").AddComponent<Animator>();
    for (auto* s : {&a.AddState("idle", 0.1f, true), &a.AddState("wave", 0.05f)})
        s->behaviours.push_back(rec);
    a.AddTransition("idle", "wave", "hello");
    a.AddTransition("wave", "idle"); // when the wave has played once

    rt.Step(0.025f);
    // The first step both enters the state and advances it: 0.025 of 0.1 seconds is 25 percent.
    EXPECT_EQ(log, (std::vector<std::string>{"idle>", "idle~25"}));
    rt.Step(0.1f);
    EXPECT_EQ(log.back(), "idle~125"); // a loop keeps counting its repetitions
    log.clear();
    a.SetTrigger("hello");
    rt.Step(0.025f);
    // The old state is updated before the transition is taken, and the new one gets no update in
    // the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"idle~150", "idle<", "wave>"}));
    EXPECT_FALSE(a.GetTrigger("hello")); // used by the transition
    log.clear();
    rt.Step(0.025f);
    rt.Step(0.025f);
    // Each step is half of the 0.05 second wave. At 100 percent the transition without a trigger
    // fires by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"wave~50", "wave~100", "wave<", "idle>"}));
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "idle");
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST(Animator, TriggersWaitForATransitionAndPlaySwitchesAtOnce) {
    Runtime rt;
    auto& a = GameObject::Create("Model").AddComponent<Animator>();
    a.AddState("idle");
    a.AddState("hit");
    // An empty source name makes this a transition from any state.
    a.AddTransition("", "hit", "hurt");
    a.SetTrigger("unused");
    a.SetFloat("speed", 2.5f);
    rt.Step(1.f / 60);
    // No transition asks for this trigger, so a step leaves it set until it is reset by hand.
    EXPECT_TRUE(a.GetTrigger("unused"));
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 2.5f);
    EXPECT_EQ(a.GetFloat("never"), 0);
    a.ResetTrigger("unused");
    EXPECT_FALSE(a.GetTrigger("unused"));
    a.Play("hit");
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "hit");
    a.SetTrigger("hurt"); // an any-state transition does not re-enter its own target
    rt.Step(1.f / 60);
    EXPECT_TRUE(a.GetTrigger("hurt"));
    // An unknown name leaves the current state as it was.
    a.Play("nowhere");
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "hit");
}

} // namespace
