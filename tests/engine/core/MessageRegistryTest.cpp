/*
 * Sends messages by method name to one object with three kinds of component, then checks the
 * returned counts and, through the shared list that the handlers append to, the order of the
 * calls.
 */
#include "engine/core/MessageRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> heard;

struct Walker : Engine::Component {
    Walker() { Engine::MessageRegistry::Register("OnWalk", &Walker::OnWalk); }
    void OnWalk() { heard.push_back("walker"); }
};
struct Runner : Walker {
    // Walker's constructor has already run by now, so a Runner answers both names.
    Runner() { Engine::MessageRegistry::Register("OnRun", &Runner::OnRun); }
    void OnRun() { heard.push_back("runner"); }
};
struct Deaf : Engine::Component {};

TEST(MessageRegistry, ReachesEveryComponentWhoseTypeOrBaseAnswersTheName) {
    Engine::Runtime rt;
    heard.clear();
    auto& go = Engine::GameObject::Create("Target");
    go.AddComponent<Walker>();
    go.AddComponent<Deaf>();
    // Being disabled doesn't exclude it: OnWalk still reaches two components, and the registration
    // repeated by its base doesn't make it three.
    go.AddComponent<Runner>().SetEnabled(false);
    EXPECT_EQ(Engine::MessageRegistry::SendMessage(go, "OnWalk"), 2);
    EXPECT_EQ(Engine::MessageRegistry::SendMessage(go, "OnRun"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"walker", "walker", "runner"}));
    EXPECT_EQ(Engine::MessageRegistry::SendMessage(go, "OnFly"), 0);
    EXPECT_EQ(Engine::MessageRegistry::SendMessage(Engine::GameObject::Create("Empty"), "OnWalk"), 0);
}

} // namespace
