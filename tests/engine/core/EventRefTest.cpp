/*
 * Covers two building blocks that must hold up while things change under them. Event calls its
 * listeners in the order they were added and lets them add, remove or invoke again during a call.
 * Ref points at an object without keeping it alive and reads as empty once the object is gone.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

TEST(Event, ListenersMayChangeTheListWhileItIsBeingInvoked) {
    Event<int> ev;
    std::vector<std::string> calls;
    Event<int>::Token selfRemoving = 0, victim = 0;
    selfRemoving = ev.Add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        ev.Remove(selfRemoving);
    });
    ev.Add([&](int v) {
        calls.push_back("adder " + std::to_string(v));
        if (v == 1) ev.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
        ev.Remove(victim);
    });
    victim = ev.Add([&](int v) { calls.push_back("victim " + std::to_string(v)); });
    EXPECT_EQ(ev.size(), 3u);

    ev.Invoke(1);
    // The first listener removes itself after logging. The second adds a listener, which has to
    // wait for the next call, and removes the victim, which is skipped although its turn was still
    // to come.
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "adder 1"}));
    calls.clear();
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder 2", "added 2"}));
    // The adder and the one listener it added are left, since a value of 2 adds no other.
    EXPECT_EQ(ev.size(), 2u);
    ev.Clear();
    EXPECT_TRUE(ev.empty());
}

TEST(Event, ANestedInvokeSeesTheSameListeners) {
    Event<> ev;
    int outer = 0, inner = 0;
    // The first call invokes the event again from inside. The nested round raises outer to 2 and
    // inner to 1, then the outer round goes on and raises inner to 2.
    ev.Add([&] {
        if (++outer == 1) ev.Invoke();
    });
    ev.Add([&] { ++inner; });
    ev.Invoke();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
}

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyed) {
    Runtime rt;
    auto& go = GameObject::Create("Target");
    auto& child = GameObject::Create("Child", &go);
    Ref<GameObject> ref(go);
    Ref<GameObject> copy = ref;
    Ref<Object> base = ref;
    Ref<GameObject> childRef(child);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref, copy);
    EXPECT_EQ(ref.Get(), &go);
    EXPECT_EQ(base.Get(), static_cast<Object*>(&go));
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    rt.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(base);
    EXPECT_FALSE(childRef) << "children go along";
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.operator->(), nullptr);
    Ref<GameObject> none;
    EXPECT_EQ(none, ref) << "every empty reference is alike";
}
