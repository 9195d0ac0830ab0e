/*
 * Plays pointer gestures on buttons, toggles, sliders and scroll views and checks the value, the
 * look and the notifications that follow. Down, Move and Up are followed by Step, which runs the
 * frames that act on them, while results of a Tap are checked straight away. Slider and ScrollRect
 * tests each get a fresh tree from a fixture, sized so that pointer positions convert to values by
 * simple arithmetic.
 */
#include "UiWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace {
using namespace UiTest;

TEST(Button, TintsItsGraphicWhilePressedAndNeverScales) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& go = w.Box("btn", c);
    Button& button = go.AddComponent<Button>();
    Image& image = *go.GetComponent<Image>();
    w.Step();
    EXPECT_EQ(image.tint(), Color::white());
    w.Down({0, 0});
    w.Step(10); // the fade takes 0.1 s
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NEAR(image.tint().r, 0.78f, 1e-4f);
    EXPECT_EQ(go.transform().localScale(), Vector3::one());
    w.Up({0, 0});
    // The pointer leaves as well, so neither a press nor a hover is left to colour the button when
    // white is expected.
    w.Move({500, 500});
    w.Step(10);
    EXPECT_EQ(image.tint(), Color::white());
    button.SetInteractable(false);
    w.Step(10);
    EXPECT_NEAR(image.tint().a, 0.5f, 1e-4f);

    DrawList list = w.Draw();
    EXPECT_NEAR(list.batches()[0].vertices[0].color.a, 0.5f, 1e-4f); // the tint reaches the vertices
}

TEST(Toggle, GroupKeepsExactlyOneOn) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    ToggleGroup& group = c.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = w.Box("t" + std::to_string(i), c, {-200.f + 200 * i, 0});
        Toggle& t = go.AddComponent<Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because the loop variable is gone by the time the toggles
        // change.
        t.onValueChanged().Add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    w.Step(); // the group starts: the first toggle is turned on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(group.ActiveToggles().size(), 1u);
    // Drops whatever the start-up reported, so the next comparison holds the tap's changes alone.
    changes.clear();

    w.Tap({200, 0});
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    changes.clear();

    w.Tap({200, 0}); // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());

    group.SetAllowSwitchOff(true);
    w.Tap({200, 0});
    EXPECT_FALSE(group.AnyTogglesOn());

    // The group sees the new state at once, but no listener runs: the log still holds only the 2-
    // from the tap before.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.GetFirstActiveToggle(), toggles[1]);
    EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
}

TEST(Toggle, ItsGraphicShowsOnlyWhileOn) {
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& go = w.Box("toggle", c);
    Image& mark = *w.Box("mark", go, {0, 0}, {50, 50}).GetComponent<Image>();
    Toggle& t = go.AddComponent<Toggle>();
    // With no transition the mark's alpha jumps between 0 and 1, so it can be compared exactly,
    // even right after SetIsOn with no frame in between.
    t.SetToggleTransition(Toggle::ToggleTransition::None);
    t.SetGraphic(&mark);
    w.Step();
    EXPECT_EQ(mark.tint().a, 0);
    w.Tap({0, 0});
    EXPECT_TRUE(t.isOn());
    EXPECT_EQ(mark.tint().a, 1);
    t.SetIsOn(false);
    EXPECT_EQ(mark.tint().a, 0);
    EXPECT_EQ(w.Draw().triangleCount(), 2u); // the box only: the hidden mark draws nothing
}

// Members are initialised in declaration order and each one uses those above it, so the order must
// stay. The track is 400 wide and centred on 0, which makes a pointer at x stand for (x + 200) /
// 400 of the range.
class SliderTest : public ::testing::Test {
protected:
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& go = w.Box("slider", c, {0, 0}, {400, 40});
    Slider& slider = go.AddComponent<Slider>();
    GameObject& fillArea = w.Empty("fillArea", go, {0, 0}, {400, 40});
    GameObject& fill = w.Box("fill", fillArea, {0, 0}, {0, 0});
    GameObject& handleArea = w.Empty("handleArea", go, {0, 0}, {400, 40});
    GameObject& handle = w.Box("handle", handleArea, {0, 0}, {20, 40});

    void SetUp() override {
        fill.transform().SetAnchors({0, 0}, {1, 1});
        slider.SetFillRect(&fill.transform());
        slider.SetHandleRect(&handle.transform());
        w.Step();
    }
};

TEST_F(SliderTest, ValueIsClampedRoundedAndShown) {
    std::vector<float> seen;
    slider.onValueChanged().Add([&](float v) { seen.push_back(v); });
    slider.SetValue(0.25f);
    EXPECT_EQ(fill.transform().anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle.transform().anchorMin(), Vector2(0.25f, 0));
    // Beyond the default maximum of 1, so it is clamped, and listeners receive the clamped 1 and
    // not 7.
    slider.SetValue(7);
    EXPECT_EQ(slider.value(), 1);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_EQ(slider.value(), 4);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 4}));

    // Value 5 of 10 now fills from the right end: the anchors run from 0.5 to 1 instead of from 0
    // to 0.5.
    slider.SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill.transform().anchorMin(), Vector2(0.5f, 0));
    EXPECT_EQ(fill.transform().anchorMax(), Vector2(1, 1));

    Image& filled = *fill.GetComponent<Image>();
    // A filled image shows the value through its fill amount, 2 / 10 = 0.2, so its anchors go back
    // to the full area instead of shrinking as well.
    filled.SetType(Image::Type::Filled);
    slider.SetValue(2);
    EXPECT_FLOAT_EQ(filled.fillAmount(), 0.2f);
    EXPECT_EQ(fill.transform().anchorMin(), Vector2(0, 0));
}

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    w.Down({100, 0}); // three quarters along the 400-wide track
    w.Step();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    w.Move({104, 0}); // a slider drags without a threshold: 4 units already count
    w.Step();
    EXPECT_NEAR(slider.value(), 0.76f, 1e-4f);
    w.Move({-150, 0});
    w.Step();
    EXPECT_NEAR(slider.value(), 0.125f, 1e-4f);
    w.Move({-900, 0});
    w.Step();
    EXPECT_EQ(slider.value(), 0);
    w.Up({-900, 0});
    w.Step();
    // Grabbing the handle off its centre does not make it jump.
    slider.SetValue(0.5f);
    // At 0.5 the 20-wide handle is centred on x = 0, so this press lands on it, 5 units off
    // centre. That offset is kept during the drag: at 45 the handle's centre is at 40, and (40 +
    // 200) / 400 = 0.6.
    w.Down({5, 0});
    w.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    w.Move({45, 0});
    w.Step();
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);
    w.Up({45, 0});
    slider.SetInteractable(false);
    // On an interactable slider this press would set 0.25.
    w.Down({-100, 0});
    w.Step();
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);
}

// Content of 1200 in a view of 400 leaves 800 units to scroll. ContentY is 0 at the top and 800 at
// the bottom, and the normalized position runs the other way: 1 - y / 800.
class ScrollRectTest : public ::testing::Test {
protected:
    UiWorld w;
    GameObject& c = w.MakeCanvas("C");
    GameObject& view = w.Box("view", c, {0, 0}, {400, 400});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = w.Empty("content", view, {0, 0}, {400, 1200});

    void SetUp() override {
        // Content anchored to the top of the view, as a list is.
        content.transform().SetAnchors({0.5f, 1}, {0.5f, 1});
        content.transform().SetPivot({0.5f, 1});
        scroll.SetContent(&content.transform());
        scroll.SetHorizontal(false);
        w.Step();
    }
    float ContentY() { return content.transform().anchoredPosition().y; }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsRange) {
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1); // showing the top
    w.Down({0, 0});
    // This move only gets the drag past its threshold and becomes its starting point. The next one
    // is 320 - 20 = 300 units on, which gives 1 - 300 / 800 = 0.625.
    w.Move({0, 20});
    w.Move({0, 320});
    w.Step();
    EXPECT_FLOAT_EQ(ContentY(), 300); // the drag counts from where it began
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.625f);
    w.Move({0, 2000});
    w.Step();
    EXPECT_FLOAT_EQ(ContentY(), 800); // no further than the bottom
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    w.Move({20, -2000});
    w.Step();
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(content.transform().anchoredPosition().x, 0); // not horizontal
    w.Up({0, -2000});
    w.Step();

    std::vector<Vector2> changes;
    scroll.onValueChanged().Add([&](Vector2 p) { changes.push_back(p); });
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 400);
    w.Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 0.5f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterRelease) {
    scroll.SetInertia(false);
    w.Down({0, 0});
    // Starts the drag at -11, so the next move is a pull of 200. Content that followed one to one
    // would end at -200; the elastic default has to stop short of that.
    w.Move({0, -11});
    w.Move({0, -211});
    w.Step();
    float pulled = ContentY();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200); // dragged past the top it follows less than the finger
    w.Up({0, -211});
    w.Step();
    EXPECT_LT(ContentY(), 0);
    w.Step(60);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
}

TEST_F(ScrollRectTest, AReleasedDragGlidesAndSlowsDown) {
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    // One move per frame, 20 units each, gives the scroll view a steady speed to carry on with.
    // The release is at the last position, 210, so it adds no movement of its own.
    for (int i = 1; i <= 10; ++i) {
        if (i == 1) w.Down({0, 0});
        w.Move({0, 20.f * i + 10});
        w.Step();
    }
    w.Up({0, 210});
    w.Step();
    float released = ContentY();
    ASSERT_GT(scroll.velocity().y, 0);
    w.Step(5);
    float later = ContentY();
    EXPECT_GT(later, released);
    float speed = scroll.velocity().y;
    w.Step(5);
    EXPECT_LT(scroll.velocity().y, speed);
    // Long enough for the glide to end: the speed must reach exactly 0, with the content still
    // inside its 800 units.
    w.Step(600);
    EXPECT_LE(ContentY(), 800);
    EXPECT_EQ(scroll.velocity().y, 0);
}

} // namespace
