/*
 * Checks a toggle that moves a handle through a list of states, one per click, and hides its mark
 * at index 0. The first test gives the handle a look and a place and calls SaveHandleState for
 * each state, then taps the centre and compares the handle with the state of the new index. A
 * click reports through both a callback that takes the index and an event that carries none.
 */
#include "widgets/UIToggle.h"

#include "WidgetWorld.h"

#include <gtest/gtest.h>
#include <vector>

using namespace WidgetTesting;
using NoxUtils::UIToggle;

namespace {

struct ToggleParts {
    UIToggle* toggle;
    Engine::GameObject* mark;
    Engine::Image* handle;
};

// A switch of 200 × 80 at the centre with a mark and a handle inside.
ToggleParts MakeToggle(WidgetWorld& w) {
    Engine::GameObject& root = w.Box("Toggle", nullptr, {}, {200, 80});
    Engine::GameObject& mark = w.Box("Mark", &root);
    // Mark and handle lie over the middle of the background, so they are kept from taking the tap
    // at the centre that is meant for the toggle.
    mark.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::GameObject& handle = w.Box("Handle", &root, {}, {60, 60});
    handle.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    auto& t = root.AddComponent<UIToggle>();
    t.background = root.GetComponent<Engine::Image>();
    t.mark = mark.GetComponent<Engine::Image>();
    t.handle = handle.GetComponent<Engine::Image>();
    return {&t, &mark, handle.GetComponent<Engine::Image>()};
}

TEST(UIToggle, EachClickMovesTheHandleToTheNextSavedState) {
    WidgetWorld w;
    auto [toggle, mark, handle] = MakeToggle(w);
    auto left = SizedSprite("left", 60, 60), middle = SizedSprite("middle", 60, 60),
         right = SizedSprite("right", 60, 60);
    const Engine::Vector3 spots[] = {{-60, 0, 0}, {0, 0, 0}, {60, 0, 0}};
    const std::shared_ptr<Engine::Sprite> looks[] = {left, middle, right};
    for (int i = 0; i < 3; ++i) { // the template saves the handle's states one by one
        handle->SetSprite(looks[i]);
        handle->transform().SetLocalPosition(spots[i]);
        toggle->SaveHandleState();
    }
    ASSERT_EQ(toggle->handleStates.size(), 3u);
    // Saving records the sprite and the position, while the colour of the state is clear.
    EXPECT_EQ(toggle->handleStates[1].color, Engine::Color::clear());
    toggle->SetIndex(0);
    EXPECT_FALSE(mark->activeSelf());

    std::vector<int> told;
    int raised = 0;
    toggle->onToggle = [&](int i) { told.push_back(i); };
    toggle->onEventToggle().Add([&] { ++raised; });
    w.Step();
    // Starting from 0, four taps run past the last state and wrap round: 1, 2, 0, 1.
    for (int expected : {1, 2, 0, 1}) {
        w.Tap({0, 0});
        EXPECT_EQ(toggle->index(), expected);
        EXPECT_EQ(handle->transform().localPosition(), spots[expected]) << expected;
        EXPECT_EQ(handle->sprite(), looks[expected]) << expected;
        EXPECT_EQ(mark->activeSelf(), expected > 0) << expected;
    }
    EXPECT_EQ(told, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(raised, 4);
}

TEST(UIToggle, TheIndexIsClampedToTheStates) {
    WidgetWorld w;
    auto [toggle, mark, handle] = MakeToggle(w);
    toggle->handleStates = {{{}, nullptr, {-5, 0, 0}}, {{}, nullptr, {5, 0, 0}}};
    toggle->SetIndex(7);
    EXPECT_EQ(toggle->index(), 1);
    EXPECT_EQ(handle->transform().localPosition(), (Engine::Vector3{5, 0, 0}));
    EXPECT_TRUE(mark->activeSelf());

    // With the list empty there is no valid index: a click still calls the callback, with -1, and
    // the handle stays where the last state put it, at x 5.
    toggle->handleStates.clear();
    std::vector<int> told;
    toggle->onToggle = [&](int i) { told.push_back(i); };
    w.Step();
    w.Tap({0, 0});
    EXPECT_EQ(told, std::vector<int>{-1}) << "no state to show";
    EXPECT_EQ(handle->transform().localPosition(), (Engine::Vector3{5, 0, 0}));
}

} // namespace
