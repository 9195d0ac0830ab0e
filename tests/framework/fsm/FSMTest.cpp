/*
 * Exercises the plain state machine, whose states are objects with enter, update and exit
 * callbacks. The callbacks write the state name with a mark to a log: ">" for enter, "~" for
 * update and "<" for exit, so one comparison shows what ran and in which order. Time comes from
 * the argument of Tick or, without a usable one, from the current frame of the runtime.
 */
#include "framework/fsm/FSM.h"
#include "engine/core/Runtime.h"
#include "tests/framework/FrameworkLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxUtils::FSM;

// A machine with states A and B (and C not added) that records what ran.
struct Machine {
    FSM fsm;
    std::vector<std::string> log;
    // The callbacks capture this, so a Machine must stay where it was built; a copy or move would
    // leave them writing to the old log.
    FSM::StatePtr Make(const std::string& n) {
        return std::make_shared<FSM::State>(
            n, [this, n] { log.push_back(n + ">"); }, [this, n] { log.push_back(n + "~"); },
            [this, n] { log.push_back(n + "<"); });
    }
    FSM::StatePtr a = Make("A"), b = Make("B");
    Machine() { fsm.AddStates({a, b}); }
};

TEST(FSM, TheFirstStateIsCurrentSilentlyAndAChangeLeavesThenEnters) {
    Machine m;
    EXPECT_EQ(m.fsm.currentState(), m.a.get());
    EXPECT_TRUE(m.log.empty());
    m.fsm.Tick(0.25f);
    m.fsm.ChangeState("B");
    EXPECT_EQ(m.log, (std::vector<std::string>{"A~", "A<", "B>"}));
    EXPECT_EQ(m.fsm.preState(), m.a.get());
    EXPECT_TRUE(m.fsm.CompareState("B"));
    EXPECT_TRUE(m.fsm.CompareState(m.b.get()));
    // The change drops the 0.25 s that Tick had gathered in A.
    EXPECT_FLOAT_EQ(m.fsm.duration, 0);
    m.log.clear();
    m.fsm.ResetState(); // leaves and enters the same state
    EXPECT_EQ(m.log, (std::vector<std::string>{"B<", "B>"}));
    // After a reset the previous state is the current one itself, no longer A.
    EXPECT_EQ(m.fsm.preState(), m.b.get());
}

TEST(FSM, RefusedChangesAndAddsAreWarnedAndChangeNothing) {
    Machine m;
    FrameworkTest::LogCapture log;
    m.fsm.ChangeState("Nope");
    // A proper state that was not added: being a valid object is not enough, and the warning uses
    // its name.
    auto stranger = m.Make("C");
    m.fsm.ChangeState(stranger.get());
    m.fsm.ChangeState(static_cast<const FSM::IState*>(nullptr));
    m.fsm.AddState(m.a);
    EXPECT_EQ(log.Count("warning", "FSM:STATE Nope NOT IN LIST"), 1);
    EXPECT_EQ(log.Count("warning", "FSM:STATE C NOT IN LIST"), 1);
    EXPECT_EQ(log.Count("warning", "FSM:STATE IS NULL"), 1);
    EXPECT_EQ(log.Count("warning", "FSM:Had added A"), 1);
    EXPECT_EQ(m.fsm.fsmList.size(), 2u);
    EXPECT_EQ(m.fsm.currentState(), m.a.get());
    EXPECT_TRUE(m.log.empty());
}

TEST(FSM, TickAdvancesByTheGivenTimeOrTheFrameAndNotWhilePaused) {
    Engine::Runtime rt;
    Machine m;
    // A step of zero is no tick at all: no update runs.
    m.fsm.Tick(0);
    EXPECT_TRUE(m.log.empty());
    m.fsm.Tick(0.5f);
    EXPECT_FLOAT_EQ(m.fsm.duration, 0.5f);
    rt.Step(0.2f);
    // A negative step stands for the time of the current frame, 0.2 s, so 0.5 becomes 0.7. Calling
    // Tick without an argument does the same and gives 0.9.
    m.fsm.Tick(-1);
    EXPECT_FLOAT_EQ(m.fsm.duration, 0.7f);
    m.fsm.Tick();
    EXPECT_FLOAT_EQ(m.fsm.duration, 0.9f);
    m.fsm.paused = true;
    m.fsm.Tick(1);
    EXPECT_FLOAT_EQ(m.fsm.duration, 0.9f);
    // Three updates: for 0.5, for -1 and for the default. The zero step and the paused one add
    // none.
    EXPECT_EQ(m.log, (std::vector<std::string>{"A~", "A~", "A~"}));
}

TEST(FSM, RemovingAllStatesLeavesTheCurrentOneAndTheNextAddIsCurrentAgain) {
    Machine m;
    m.fsm.ChangeState("B");
    m.log.clear();
    m.fsm.RemoveAllState();
    EXPECT_EQ(m.log, (std::vector<std::string>{"B<"}));
    EXPECT_EQ(m.fsm.currentState(), nullptr);
    // Removing the states does not touch the previous one, so A can still be read here.
    EXPECT_EQ(m.fsm.preState(), m.a.get());
    EXPECT_FALSE(m.fsm.CompareState("B")); // no current state: false, not a crash
    // Without a current state a tick does nothing, not even a warning is needed to get through it.
    m.fsm.Tick(1);
    auto c = m.fsm.AddState("C", [&] { m.log.push_back("C>"); });
    EXPECT_EQ(m.fsm.currentState(), c.get());
    // C becomes current just as silently as the first state of a new machine, so "C>" is missing.
    EXPECT_EQ(m.log, (std::vector<std::string>{"B<"}));
}

TEST(FSM, AMachineWithoutStatesComparesFalseAndSendMessageRunsOnlyKnownCallbacks) {
    FSM empty;
    EXPECT_FALSE(empty.CompareState("A"));
    EXPECT_FALSE(empty.CompareState(""));
    EXPECT_EQ(empty.GetState("A"), nullptr);
    int calls = 0;
    empty.callbackDic["Jump"] = [&] { ++calls; };
    // The key exists but holds an empty std::function, and calling that would throw; SendMessage
    // has to skip it.
    empty.callbackDic["Unset"] = nullptr;
    empty.SendMessage("Jump");
    empty.SendMessage("Unset");
    empty.SendMessage("Missing");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FSM::GetStringUpper("jump"), "Jump");
    // The first letter alone is raised and the rest stays as it is, so "rUN" does not become
    // "Run".
    EXPECT_EQ(FSM::GetStringUpper("rUN"), "RUN");
}

} // namespace
