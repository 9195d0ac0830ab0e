/*
 * Checks how a switch turns one index into an on or off state per child, and how each action
 * applies that state to activity, frame, colour or scale. A test builds a row of children, adds a
 * switch, sets its mode, direction and action, and then calls SetIndex, which clamps the index and
 * updates the children. Results are read back as one digit per child or from the children's
 * components. Recorder replaces the last step of that path to show what the base class hands on.
 */
#include "widgets/UISwitchChild.h"

#include "WidgetWorld.h"
#include "widgets/UIColorIndex.h"
#include "widgets/UIFrameIndex.h"
#include "widgets/UISwitchBase.h"

#include <gtest/gtest.h>
#include <vector>

using namespace WidgetTesting;
using NoxUtils::UISwitchChild;
using MODE = NoxUtils::UISwitchBase::MODE;
using ACTION = UISwitchChild::ACTION;

namespace {

UISwitchChild& SwitchOn(Engine::GameObject& row, MODE mode = MODE::SELECT_ONE, bool reverse = false) {
    auto& s = row.AddComponent<UISwitchChild>();
    s.mode = mode;
    s.isReverse = reverse;
    return s;
}

TEST(UISwitchChild, ATwoChildSwitchShowsOneChildAndClampsTheIndex) {
    WidgetWorld w;
    Engine::GameObject& row = w.Row("scSound", 2);
    UISwitchChild& s = SwitchOn(row);
    struct Case {
        int set, stored;
        const char* shown;
    };
    // Selecting one of two children keeps the index within 0 to 1: 5 is stored as 1 and -3 as 0,
    // so one child stays visible.
    for (auto c : {Case{0, 0, "10"}, Case{1, 1, "01"}, Case{5, 1, "01"}, Case{-3, 0, "10"}}) {
        s.SetIndex(c.set);
        EXPECT_EQ(s.index(), c.stored) << c.set;
        EXPECT_EQ(Shown(row), c.shown) << c.set;
    }
    // The maximum is the number of children, 2, and not the highest index that can be selected
    // here, which is 1.
    EXPECT_EQ(s.GetMaxIndex(), 2);
    NoxUtils::IUIIndex& asIndex = s; // what the window code sees
    asIndex.SetIndex(1);
    EXPECT_EQ(Shown(row), "01");
}

TEST(UISwitchChild, CountingModesShowOrHideTheFirstChildren) {
    struct Case {
        MODE mode;
        bool reverse;
        int set, stored;
        const char* shown;
    };
    // The counting modes accept 0 up to the child count, so 9 becomes 5, while selecting one stops
    // at the last child and turns 7 into 4. Reverse counts from the far end: showing 3 of 5 gives
    // 00111, and hiding 2 gives 11100.
    const Case cases[] = {
        {MODE::DISPLAY_COUNT, false, 3, 3, "11100"}, {MODE::DISPLAY_COUNT, false, 5, 5, "11111"},
        {MODE::DISPLAY_COUNT, false, 9, 5, "11111"}, {MODE::DISPLAY_COUNT, false, 0, 0, "00000"},
        {MODE::DISPLAY_COUNT, true, 3, 3, "00111"},  {MODE::HIDE_COUNT, false, 2, 2, "00111"},
        {MODE::HIDE_COUNT, true, 2, 2, "11100"},     {MODE::HIDE_COUNT, false, 5, 5, "00000"},
        {MODE::SELECT_ONE, true, 0, 0, "00001"},     {MODE::SELECT_ONE, false, 7, 4, "00001"},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::GameObject& row = w.Row("Row", 5);
        UISwitchChild& s = SwitchOn(row, c.mode, c.reverse);
        s.SetIndex(c.set);
        EXPECT_EQ(s.index(), c.stored) << static_cast<int>(c.mode) << " " << c.reverse << " " << c.set;
        EXPECT_EQ(Shown(row), c.shown) << static_cast<int>(c.mode) << " " << c.reverse << " " << c.set;
    }
}

TEST(UISwitchChild, SwitchesTheChildrenOfTheParentItIsGiven) {
    WidgetWorld w;
    Engine::GameObject& row = w.Row("Row", 3);
    // The switch sits on an object with a child of its own, which must stay active while the three
    // children of the given parent follow the index.
    Engine::GameObject& holder = Engine::GameObject::Create("Holder", w.canvas);
    Engine::GameObject::Create("own child", &holder);
    auto& s = holder.AddComponent<UISwitchChild>();
    s.parent = &row.transform();
    s.SetIndex(2);
    EXPECT_EQ(Shown(row), "001");
    EXPECT_EQ(Shown(holder), "1");
    EXPECT_EQ(s.GetMaxIndex(), 3);
}

TEST(UISwitchChild, ActionsOtherThanActivatingReachFramesColoursAndScales) {
    WidgetWorld w;
    auto off = SizedSprite("off", 10, 10), on = SizedSprite("on", 20, 20);
    Engine::GameObject& frames = Engine::GameObject::Create("Frames", w.canvas);
    Engine::GameObject& colours = Engine::GameObject::Create("Colours", w.canvas);
    Engine::GameObject& scales = w.Row("Scales", 3);
    for (int i = 0; i < 3; ++i) {
        auto& f = w.Box("f" + std::to_string(i), &frames).AddComponent<NoxUtils::UIFrameIndex>();
        f.sprites = {off, on};
        auto& c = w.Box("k" + std::to_string(i), &colours).AddComponent<NoxUtils::UIColorIndex>();
        c.colors = {Engine::Color::gray(), Engine::Color::red()};
    }
    auto& fs = SwitchOn(frames);
    fs.action = ACTION::FRAME_INDEX;
    auto& cs = SwitchOn(colours, MODE::DISPLAY_COUNT);
    cs.action = ACTION::COLOR_INDEX;
    auto& ss = SwitchOn(scales, MODE::HIDE_COUNT);
    ss.action = ACTION::SCALE_ZERO;
    // With three children each, selecting 1 turns on the middle frame, counting 2 turns the first
    // two colours red, and hiding 1 shrinks just the first child to zero scale.
    fs.SetIndex(1);
    cs.SetIndex(2);
    ss.SetIndex(1);
    for (int i = 0; i < 3; ++i) {
        auto* image = frames.child(i)->GetComponent<Engine::Image>();
        EXPECT_EQ(image->sprite(), i == 1 ? on : off) << i;
        EXPECT_EQ(frames.child(i)->activeSelf(), true) << "frames switch, objects stay";
        EXPECT_EQ(colours.child(i)->GetComponent<Engine::Image>()->color(),
                  i < 2 ? Engine::Color::red() : Engine::Color::gray())
            << i;
        EXPECT_EQ(scales.child(i)->transform().localScale(),
                  i < 1 ? Engine::Vector3::zero() : Engine::Vector3::one())
            << i;
    }
}

TEST(UISwitchChild, FindsChildPositionsAndTheActiveAndCurrentChild) {
    WidgetWorld w;
    Engine::GameObject& row = w.Row("Row", 4);
    row.transform().SetAnchoredPosition({100, 50});
    UISwitchChild& s = SwitchOn(row);
    // The row lies at x 100 and its children 10 apart, so child 1 is at 110 and the last of four
    // at 130. No SetIndex call is needed first.
    EXPECT_EQ(s.GetChildPosition(1), (Engine::Vector3{110, 50, 0}));
    EXPECT_EQ(s.GetChildPosition(9), (Engine::Vector3{130, 50, 0})) << "clamped to the last";
    EXPECT_EQ(s.GetChildPosition(-2), (Engine::Vector3{100, 50, 0}));
    s.isReverse = true;
    EXPECT_EQ(s.GetChildPosition(0), (Engine::Vector3{130, 50, 0}));

    s.isReverse = false;
    s.SetIndex(2);
    EXPECT_EQ(s.GetActiveChild(), &row.child(2)->transform());
    EXPECT_EQ(s.GetCurrentChild(), &row.child(2)->transform());
    // With three children shown, the active child is the first of them, 0, and the current child
    // the last one counted, 2. When selecting one, both are the same child.
    s.mode = MODE::DISPLAY_COUNT;
    s.SetIndex(3);
    EXPECT_EQ(s.GetActiveChild(), &row.child(0)->transform());
    EXPECT_EQ(s.GetCurrentChild(), &row.child(2)->transform()) << "the last one shown";
    s.SetIndex(0);
    EXPECT_EQ(s.GetActiveChild(), nullptr);
    EXPECT_EQ(s.GetCurrentChild(), nullptr);

    // Without children a position falls back to zero and no active child is found, whatever index
    // was set.
    Engine::GameObject& empty = Engine::GameObject::Create("Empty", w.canvas);
    UISwitchChild& none = SwitchOn(empty);
    none.SetIndex(3);
    EXPECT_EQ(none.GetChildPosition(0), Engine::Vector3::zero());
    EXPECT_EQ(none.GetActiveChild(), nullptr);
}

// Records what the base tells each child.
class Recorder : public NoxUtils::UISwitchBase {
public:
    std::vector<std::string> calls;

protected:
    void UpdateChild(Engine::RectTransform& child, bool state) override {
        calls.push_back(child.gameObject().name() + (state ? "+" : "-"));
    }
};

TEST(UISwitchBase, HandsEachChildItsStateInSwitchingOrder) {
    WidgetWorld w;
    Engine::GameObject& row = w.Row("Row", 3);
    auto& r = row.AddComponent<Recorder>();
    r.isReverse = true;
    r.mode = MODE::DISPLAY_COUNT;
    r.SetIndex(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"c2+", "c1+", "c0-"}));
    EXPECT_EQ(Shown(row), "111") << "the base itself changes nothing";
    r.calls.clear();
    r.mode = static_cast<MODE>(7); // read from data, naming no mode
    r.SetIndex(1);
    // A mode outside the known values turns each child off yet still stores the index. c0 was off
    // before and is told again, so updates are not limited to children that change.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"c2-", "c1-", "c0-"}));
    EXPECT_EQ(r.index(), 1);
}

} // namespace
