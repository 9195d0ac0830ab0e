/*
 * Checks that a rolling value drives a slider when that component type is selected, and leaves the
 * slider alone otherwise.
 */
#include "widgets/UIRollCustom.h"

#include "RollWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

using NoxUtils::UIRollCustom;
using RollTesting::RollWorld;

namespace {

TEST(UIRollCustom, RollsItsSliderToTheTargetAndEndsOnce) {
    RollWorld w;
    Engine::GameObject& g = Engine::GameObject::Create("Bar", w.canvas);
    auto& slider = g.AddComponent<Engine::Slider>();
    slider.SetMaxValue(100);
    auto& roll = g.AddComponent<UIRollCustom>();
    roll.compType = UIRollCustom::ComponentType::Slider;
    int ends = 0;
    roll.scrollEndEvent.Add([&] { ++ends; });
    w.Step();
    EXPECT_EQ(ends, 1) << "play at start ends its zero-length roll on the first frame";
    roll.SetTargetValue(100);
    // Each frame covers a tenth of the remaining distance: 0 + 0.1 × 100 = 10, then 10 + 0.1 × 90
    // = 19.
    w.Step();
    EXPECT_NEAR(slider.value(), 10.f, 1e-4f);
    w.Step();
    EXPECT_NEAR(slider.value(), 19.f, 1e-4f);
    w.Step(120);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(slider.value(), 100.f);
    EXPECT_EQ(roll.currentValue(), 100.f);
    roll.SetTargetValue(40);
    w.Step(3);
    // Stop jumps to the target and raises no end event, so the count stays at 2.
    roll.Stop();
    EXPECT_EQ(slider.value(), 40.f);
    w.Step(60);
    EXPECT_EQ(ends, 2);
}

TEST(UIRollCustom, TheTextKindRollsWithoutTouchingTheSlider) {
    RollWorld w;
    Engine::GameObject& g = Engine::GameObject::Create("Bar", w.canvas);
    auto& slider = g.AddComponent<Engine::Slider>();
    slider.SetMaxValue(100);
    slider.SetValue(70);
    auto& roll = g.AddComponent<UIRollCustom>();
    int ends = 0;
    roll.scrollEndEvent.Add([&] { ++ends; });
    // The target is set before the first frame, so the start-up play and this roll share one end
    // event instead of raising two.
    roll.SetTargetValue(100);
    w.Step(120);
    EXPECT_EQ(roll.currentValue(), 100.f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(slider.value(), 70.f);
}

} // namespace
