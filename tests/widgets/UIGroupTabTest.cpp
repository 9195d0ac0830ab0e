/*
 * Builds a bar of four tabs and follows a choice through the tab group: a tap or a method call
 * changes curIndex, the cells are refreshed, and the change event and the virtual hook each get
 * the new index. The tabs are made before the first frame, which is when the group shows its
 * starting tab. The recorded lists tell a real choice from a mere refresh or a repeated one.
 */
#include "widgets/UIGroupTab.h"

#include "WidgetWorld.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace WidgetTesting;
using NoxUtils::UIGroupTab;

namespace {

// A tab bar that also records its hook.
class HookedTabs : public UIGroupTab {
public:
    std::vector<int> hooked;

protected:
    void OnButtonDown(int index) override { hooked.push_back(index); }
};

// The listeners that MakeTabs adds hold a reference to it, so it must stay in place while the tabs
// can raise events.
struct TabBar {
    HookedTabs* tabs;
    std::vector<int> changes;
    std::string looks; // "1" for the tab shown as chosen, after each refresh of all four
};

// Four tabs of 100 × 100 at x = -300, -100, 100 and 300.
void MakeTabs(WidgetWorld& w, TabBar& bar) {
    Engine::GameObject& root = Engine::GameObject::Create("Tabs", w.canvas);
    for (int i = 0; i < 4; ++i) w.Box("tab" + std::to_string(i), &root, {-300.f + 200 * i, 0});
    bar.tabs = &root.AddComponent<HookedTabs>();
    bar.tabs->onTabChange.Add([&bar](int i) { bar.changes.push_back(i); });
    bar.tabs->onRefreshCell = [&bar](Engine::GameObject&, bool selected) {
        bar.looks += selected ? '1' : '0';
    };
}

std::string Last(const TabBar& bar) {
    // A refresh adds four characters, one per tab, so the last four are the newest picture. The
    // length test keeps size() - 4 from wrapping below zero on a shorter string.
    return bar.looks.size() >= 4 ? bar.looks.substr(bar.looks.size() - 4) : bar.looks;
}

TEST(UIGroupTab, ShowsItsTabAtTheFirstFrameAndChoosesTabsByClick) {
    WidgetWorld w;
    TabBar bar;
    MakeTabs(w, bar);
    bar.tabs->curIndex = 1;
    EXPECT_EQ(bar.looks, "") << "nothing before its first frame";
    w.Step();
    EXPECT_EQ(bar.looks, "0100");
    EXPECT_TRUE(bar.changes.empty()) << "showing the first tab is no change";

    w.Tap({300, 0});
    EXPECT_EQ(bar.tabs->curIndex, 3);
    EXPECT_EQ(bar.changes, std::vector<int>{3});
    EXPECT_EQ(Last(bar), "0001");
    EXPECT_EQ(bar.tabs->hooked, std::vector<int>{3});

    // The length must not grow on the second tap, as even a refresh that changes nothing would add
    // four characters.
    const size_t refreshed = bar.looks.size();
    w.Tap({300, 0});
    EXPECT_EQ(bar.changes.size(), 1u) << "choosing the current tab raises nothing";
    EXPECT_EQ(bar.looks.size(), refreshed);
}

TEST(UIGroupTab, NextAndBackWalkTheTabsAndPastTheLastChooseNone) {
    WidgetWorld w;
    TabBar bar;
    MakeTabs(w, bar);
    bar.tabs->curIndex = 3;
    w.Step();
    bar.tabs->NextTab();
    // The index runs from 0 to the number of tabs: 4 selects no cell, and the -5 below is pulled
    // up to 0.
    EXPECT_EQ(bar.tabs->curIndex, 4);
    EXPECT_EQ(bar.changes, std::vector<int>{4});
    EXPECT_EQ(Last(bar), "0000");
    bar.tabs->NextTab();
    EXPECT_EQ(bar.tabs->curIndex, 4) << "clamped to the number of tabs";
    EXPECT_EQ(bar.changes.size(), 1u);
    bar.tabs->BackTab();
    bar.tabs->BackTab();
    EXPECT_EQ(bar.changes, (std::vector<int>{4, 3, 2}));
    bar.tabs->ToggleTab(-5);
    EXPECT_EQ(bar.tabs->curIndex, 0);
    EXPECT_EQ(Last(bar), "1000");
    EXPECT_EQ(bar.tabs->hooked, (std::vector<int>{4, 3, 2, 0}));
}

TEST(UIGroupTab, ForcedDisplayShowsATabWithoutChoosingIt) {
    WidgetWorld w;
    TabBar bar;
    MakeTabs(w, bar);
    w.Step();
    bar.tabs->ForceUpdateDisplay(2);
    EXPECT_EQ(Last(bar), "0010");
    EXPECT_EQ(bar.tabs->curIndex, 0);
    EXPECT_TRUE(bar.changes.empty());
    EXPECT_TRUE(bar.tabs->hooked.empty());
}

TEST(UIGroupTab, BindingAgainReplacesEveryClickListener) {
    WidgetWorld w;
    TabBar bar;
    MakeTabs(w, bar);
    Engine::GameObject& tabs = bar.tabs->gameObject();
    int stray = 0;
    tabs.child(2)->AddComponent<Engine::Button>().onClick().Add([&stray] { ++stray; });
    w.Step();
    // Binds a second time: two listeners on one button would record {2, 2}, and a listener added
    // before binding must be gone.
    bar.tabs->Init();
    w.Tap({100, 0});
    EXPECT_EQ(bar.changes, std::vector<int>{2}) << "one choice per click";
    EXPECT_EQ(stray, 0) << "a tab's button does only the choosing";
}

TEST(UIGroupTab, SetInteractableReachesEveryButtonBelowIt) {
    WidgetWorld w;
    TabBar bar;
    MakeTabs(w, bar);
    Engine::GameObject& tabs = bar.tabs->gameObject();
    Engine::GameObject& hidden = w.Box("hidden", tabs.child(0));
    auto& deep = hidden.AddComponent<Engine::Button>();
    // Inactive children are skipped by a plain component search, so this button shows whether
    // SetInteractable looks at them too.
    hidden.SetActive(false);
    w.Step();
    bar.tabs->SetInteractable(false);
    for (auto* b : tabs.GetComponentsInChildren<Engine::Button>(true)) EXPECT_FALSE(b->interactable());
    EXPECT_FALSE(deep.interactable());
    w.Tap({-100, 0});
    EXPECT_TRUE(bar.changes.empty()) << "a disabled tab cannot be chosen";
    bar.tabs->SetInteractable(true);
    w.Tap({-100, 0});
    EXPECT_EQ(bar.changes, std::vector<int>{1});
}

} // namespace
