/*
 * Checks the pointer state that Input keeps in static form: a queue of samples that TakeQueued
 * hands over and empties, and the current state of each pointer, which touchCount and
 * pointerPosition read. Nothing else separates one test from the next, so the fixture calls Reset
 * on both sides of each.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, QueuedSamplesAreTakenOnceInOrder) {
    Input::QueuePointer(PointerAction::Down, {1, 2});
    Input::QueuePointer(PointerAction::Move, {3, 4}, 2);
    Input::QueuePointer(PointerAction::Up, {5, 6});
    auto taken = Input::TakeQueued();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].action, PointerAction::Down);
    EXPECT_EQ(taken[1].position, Vector2(3, 4));
    EXPECT_EQ(taken[1].pointerId, 2);
    EXPECT_EQ(taken[2].action, PointerAction::Up);
    EXPECT_TRUE(Input::TakeQueued().empty());
}

TEST_F(InputTest, CountsThePointersThatAreDown) {
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetPointerState(0, true, {10, 10});
    Input::SetPointerState(4, true, {20, 20});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10)); // the first finger wins
    // Pointer 4 is still down here, so the count falls from 2 to 1, yet the position read is that
    // of the lifted pointer 0, not of pointer 4.
    Input::SetPointerState(0, false, {11, 12});
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::pointerPosition(), Vector2(11, 12)); // a lifted pointer keeps its place
    Input::SetPointerState(4, false, {20, 20});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ResetForgetsEverything) {
    // Touch is switched off first because Reset has to turn it on again; left on, the check below
    // would prove nothing.
    Input::SetMultiTouchEnabled(false);
    Input::SetPointerState(1, true, {5, 5});
    Input::QueuePointer(PointerAction::Down, {0, 0});
    EXPECT_EQ(Input::pointerPosition(), Vector2(5, 5));
    Input::Reset();
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::TakeQueued().empty());
    EXPECT_EQ(Input::pointerPosition(), Vector2(0, 0));
}

} // namespace
