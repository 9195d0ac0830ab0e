/*
 * Taps a bar of three boxes at fixed points and checks what the button group reports for each
 * click. The group sees to it that each child has a button as soon as it is added, and a click
 * then updates the last selection and raises the index or the name event, depending on the mode.
 */
#include "widgets/UIButtonGroup.h"

#include "WidgetWorld.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace WidgetTesting;
using NoxUtils::UIButtonGroup;

namespace {

// Three boxes of 100 × 100 at x = -200, 0 and 200; the middle one has a button already.
Engine::GameObject& MakeBar(WidgetWorld& w, int& ownClicks) {
    Engine::GameObject& bar = Engine::GameObject::Create("Bar", w.canvas);
    for (int i = 0; i < 3; ++i) w.Box("btn" + std::to_string(i), &bar, {-200.f + 200 * i, 0});
    bar.child(1)->AddComponent<Engine::Button>().onClick().Add([&ownClicks] { ++ownClicks; });
    return bar;
}

TEST(UIButtonGroup, ReportsClicksByPositionOrByName) {
    WidgetWorld w;
    int ownClicks = 0;
    Engine::GameObject& bar = MakeBar(w, ownClicks);
    auto& group = bar.AddComponent<UIButtonGroup>();
    // The two bare boxes gain a button and the middle one keeps its single one.
    for (const auto& child : bar.children()) EXPECT_EQ(child->GetComponents<Engine::Button>().size(), 1u);
    std::vector<int> indices;
    std::vector<std::string> names;
    group.OnButtonDownIndex.Add([&](int i) { indices.push_back(i); });
    group.OnButtonDown.Add([&](const std::string& n) { names.push_back(n); });
    w.Step();

    w.Tap({200, 0});
    w.Tap({0, 0});
    EXPECT_EQ(indices, (std::vector<int>{2, 1}));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ownClicks, 1) << "a button's own listeners stay";
    EXPECT_EQ(group.lastSelectIndex, 1);
    EXPECT_EQ(group.lastSelectObject.Get(), bar.child(1));

    // Changed after clicks have been handled, so the mode has to be read at each click.
    group.mode = UIButtonGroup::Mode::Name;
    w.Tap({-200, 0});
    EXPECT_EQ(names, std::vector<std::string>{"btn0"});
    EXPECT_EQ(indices.size(), 2u);
    EXPECT_EQ(group.lastSelectIndex, 0);
    EXPECT_EQ(group.lastSelectName, "") << "never updated";

    bar.child(0)->SetSiblingIndex(2); // a position is read when the click comes
    group.mode = UIButtonGroup::Mode::Index;
    // btn0 still lies at x = -200 but is now the last child, so the same tap reports 2.
    w.Tap({-200, 0});
    EXPECT_EQ(indices.back(), 2);
}

} // namespace
