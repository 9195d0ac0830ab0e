/*
 * Tests the bar widgets through what they put on their images and rectangles: fill amounts,
 * colours, widths, picture crops and positions. Each test builds its own world, sets a progress or
 * a count, and reads the result either at once or after stepping frames, depending on whether the
 * widget acts in its setter or in its update. Bars that need references to other objects are
 * mostly put together while inactive and activated once they are wired. Expected values that
 * depend on time count 60 frames to a second.
 */
#include <string>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "widgets/UIAmountBar.h"
#include "widgets/UIAmountLerpBar.h"
#include "widgets/UIAnimateBar.h"
#include "widgets/UIProgressAmount.h"
#include "widgets/UISliceLerpBar.h"
#include "widgets/UISlicedProgressBar.h"
#include "widgets/UISliderPin.h"
#include "widgets/UISwitchChild.h"

using namespace WidgetTesting;
using namespace NoxUtils;

namespace {

const Engine::Color kDamage{1, 0, 0, 1}, kHeal{0, 1, 0, 1}, kBase{0, 0, 1, 1};

// Plain pointers into the world given to MakeLerpBar, usable only while that world lives.
struct LerpBar {
    UIAmountLerpBar* bar = nullptr;
    Engine::Image* trail = nullptr;
    Engine::Image* main = nullptr;
};

LerpBar MakeLerpBar(WidgetWorld& w) {
    LerpBar b;
    auto& root = Engine::GameObject::Create("Bar", w.canvas);
    // Inactive while it is wired, so the component first runs with both images and all three
    // colours in place.
    root.SetActive(false);
    b.trail = w.Box("Trail", &root).GetComponent<Engine::Image>();
    b.main = w.Box("Main", &root).GetComponent<Engine::Image>();
    b.bar = &root.AddComponent<UIAmountLerpBar>();
    b.bar->mColorBar1 = b.trail;
    b.bar->mColorBar2 = b.main;
    b.bar->damageColor = kDamage;
    b.bar->healColor = kHeal;
    b.bar->baseColor = kBase;
    root.SetActive(true);
    return b;
}

} // namespace

TEST(UIAmountLerpBar, AFallShowsAtOnceWhileTheTrailEasesDownBehind) {
    WidgetWorld w;
    LerpBar b = MakeLerpBar(w);
    EXPECT_EQ(b.main->fillAmount(), 1) << "starts full";
    b.bar->progress = 0.5f;
    // This step drops the main bar to 0.5 and also takes the trail's first easing step, so the 29
    // below make 30 in all.
    w.Step();
    EXPECT_FLOAT_EQ(b.main->fillAmount(), 0.5f);
    EXPECT_EQ(b.main->color(), kBase);
    EXPECT_EQ(b.trail->color(), kDamage);
    // lerp by 2 × dt a frame: the gap shrinks by (1 − 1/30) each frame.
    w.Step(29);
    // After 30 frames (29/30)^30, about 0.362, of the first gap of 0.5 is left, so the trail
    // stands near 0.681.
    EXPECT_NEAR(b.trail->fillAmount(), 0.5f + 0.5f * std::pow(1 - 1.f / 30, 30.f), 1e-3f);
    EXPECT_FLOAT_EQ(b.main->fillAmount(), 0.5f);
    // Easing only approaches its target, hence a tolerance here and exact equality for the main
    // bar.
    w.Step(600);
    EXPECT_NEAR(b.trail->fillAmount(), 0.5f, 1e-3f);
}

TEST(UIAmountLerpBar, ARiseJumpsTheTrailAheadAndTheBarFollows) {
    WidgetWorld w;
    LerpBar b = MakeLerpBar(w);
    b.bar->ForceSetProgress(0.2f);
    b.bar->progress = 0.8f;
    // A quarter second is long enough for the main bar to leave 0.2 and too short for it to reach
    // 0.8, so the two bounds catch it on its way.
    w.Step(15);
    EXPECT_FLOAT_EQ(b.trail->fillAmount(), 0.8f);
    EXPECT_EQ(b.trail->color(), kHeal);
    EXPECT_GT(b.main->fillAmount(), 0.2f);
    EXPECT_LT(b.main->fillAmount(), 0.8f);
}

TEST(UISlicedProgressBar, NeverNarrowerThanItsBordersUnlessEmpty) {
    WidgetWorld w;
    auto& g = w.Box("Fill");
    auto& bar = g.AddComponent<UISlicedProgressBar>();
    EXPECT_EQ(g.transform().pivot(), (Engine::Vector2{0, 0.5f})) << "grows from the left";
    struct Case {
        float progress, width;
    };
    // Full progress is 256 wide, so 0.5 gives 128. At 0.01 the share would be 2.56, less than the
    // borders need, and the width stays at 8, while exactly 0 gives 0. Progress outside 0 to 1 is
    // clamped: 1.5 counts as 1 and -1 as 0.
    for (Case c : {Case{0.5f, 128}, Case{0.01f, 8}, Case{0, 0}, Case{1.5f, 256}, Case{-1, 0}}) {
        bar.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(g.transform().sizeDelta().x, c.width) << c.progress;
        EXPECT_FLOAT_EQ(g.transform().sizeDelta().y, 100) << "height unchanged";
    }
}

TEST(UISliceLerpBar, DrivesTwoSlicedBars) {
    WidgetWorld w;
    auto& root = Engine::GameObject::Create("Bar", w.canvas);
    root.SetActive(false);
    auto& trail = w.Box("Trail", &root);
    auto& main = w.Box("Main", &root);
    auto& t = trail.AddComponent<UISlicedProgressBar>();
    auto& m = main.AddComponent<UISlicedProgressBar>();
    auto& bar = root.AddComponent<UISliceLerpBar>();
    // As in UIAmountLerpBar, the first bar is the trail and the second shows the value.
    bar.mBar1 = &t;
    bar.mBar2 = &m;
    bar.decreaseColor = kDamage;
    root.SetActive(true);
    bar.progress = 0.25f;
    w.Step();
    // A quarter of the full 256 is 64, reached in one frame. The trail has eased for that single
    // frame only, so it is still above 200.
    EXPECT_FLOAT_EQ(main.transform().sizeDelta().x, 64);
    EXPECT_GT(trail.transform().sizeDelta().x, 200);
    EXPECT_EQ(trail.GetComponent<Engine::Image>()->color(), kDamage);
}

TEST(UIAmountBar, ClampsItsCountsAndSizesItself) {
    WidgetWorld w;
    auto& root = Engine::GameObject::Create("Hearts", w.canvas);
    auto& slots = w.Row("Slots", 10);
    auto& fills = w.Row("Fills", 10);
    auto& amount = slots.AddComponent<UISwitchChild>();
    // In this mode a row shows its first n children. The slots row shows maxCount that way and the
    // fills row shows curCount.
    amount.mode = UISwitchChild::MODE::DISPLAY_COUNT;
    auto& filled = fills.AddComponent<UISwitchChild>();
    filled.mode = UISwitchChild::MODE::DISPLAY_COUNT;
    auto& bar = root.AddComponent<UIAmountBar>();
    bar.amountSwitchChild = &amount;
    bar.indexSwitchChild = &filled;
    // The row holds ten slots, so 15 is cut to 10.
    bar.SetMaxCount(15);
    EXPECT_EQ(bar.maxCount(), 10);
    bar.SetMaxCount(4);
    EXPECT_EQ(Shown(slots), "1111000000");
    // The width is a base of 100 and 40 for each slot, so four slots give 260.
    EXPECT_FLOAT_EQ(root.transform().sizeDelta().x, 100 + 40 * 4);
    bar.SetCurCount(12);
    EXPECT_EQ(bar.curCount(), 4) << "at most maxCount";
    bar.SetCurCount(2);
    EXPECT_EQ(Shown(fills), "1100000000");
    // Positions count from zero, so 3 is the last of the four slots shown.
    EXPECT_EQ(bar.GetChildPosition(3), slots.child(3)->transform().position());

    // Neither row is assigned here: both setters must work without one, and the position falls
    // back to zero.
    UIAmountBar& bare = Engine::GameObject::Create("Bare", w.canvas).AddComponent<UIAmountBar>();
    bare.SetMaxCount(3);
    bare.SetCurCount(1);
    EXPECT_EQ(bare.GetChildPosition(0), Engine::Vector3::zero()) << "no row, nothing broken";
}

TEST(UIProgressAmount, LayersFollowTheValueAndTheBackgroundPulsesInDanger) {
    WidgetWorld w;
    auto& root = Engine::GameObject::Create("Amount", w.canvas);
    root.SetActive(false);
    auto* bg = w.Box("Bg", &root).GetComponent<Engine::Image>();
    auto* bottom = w.Box("Bottom", &root).GetComponent<Engine::Image>();
    auto* top = w.Box("Top", &root).GetComponent<Engine::Image>();
    auto& amount = root.AddComponent<UIProgressAmount>();
    amount.imageBg = bg;
    amount.imageBottom = bottom;
    amount.imageTop = top;
    amount.colorBg = {0, 0, 0, 1};
    amount.colorDanger = {1, 0, 0, 1};
    amount.colorReduce = kDamage;
    amount.colorIncrease = kHeal;
    amount.progress = 0.8f;
    root.SetActive(true);
    w.Step();
    EXPECT_FLOAT_EQ(top->fillAmount(), 0.8f);

    amount.progress = 0.2f; // at the danger line: "at most" counts
    w.Step(15);             // a quarter second: the pulse is at its peak
    EXPECT_FLOAT_EQ(top->fillAmount(), 0.2f);
    EXPECT_GT(bottom->fillAmount(), 0.2f) << "the shown value lags behind";
    EXPECT_EQ(bottom->color(), kDamage);
    EXPECT_NEAR(bg->color().r, 1, 0.05f);
    w.Step(15);
    EXPECT_NEAR(bg->color().r, 0, 0.05f) << "and back down at half a second";

    // Above the danger line the pulse ends, and the background must settle on colorBg within two
    // seconds. The change is now a rise, so the bottom layer goes from colorReduce to
    // colorIncrease.
    amount.progress = 0.9f;
    w.Step(120);
    EXPECT_NEAR(bg->color().r, 0, 1e-3f);
    EXPECT_FLOAT_EQ(bottom->fillAmount(), 0.9f);
    EXPECT_EQ(bottom->color(), kHeal);
}

TEST(UIAnimateBar, CropsItsPictureAndScrollsIt) {
    WidgetWorld w;
    auto& g = Engine::GameObject::Create("Bar", w.canvas);
    g.SetActive(false);
    auto& raw = g.AddComponent<Engine::RawImage>();
    // The picture starts two tiles wide, which tells a crop that scales the starting width from
    // one that sets it to the fill amount: 0.25 of 2 is 0.5.
    raw.SetUvRect({0, 0, 2, 1});
    auto& bar = g.AddComponent<UIAnimateBar>();
    bar.SetBar(&raw);
    bar.SetSpeed(0.01f);
    g.SetActive(true);
    bar.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(raw.uvRect().width, 0.5f) << "a quarter of the picture, not squeezed";
    // The speed is a shift for each frame, not each second: three frames at 0.01 lower x by 0.03.
    w.Step(3);
    EXPECT_NEAR(raw.uvRect().x, -0.03f, 1e-5f) << "per frame";
    bar.SetFillAmount(7);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1);
}

TEST(UISliderPin, RidesTheEndOfTheFill) {
    WidgetWorld w;
    auto& root = w.Box("Slider", nullptr, {0, 0}, {400, 40});
    auto& area = Engine::GameObject::Create("Fill Area", &root);
    area.transform().Stretch();
    auto& fill = w.Box("Fill", &area, {}, {0, 0}); // sized by its anchors alone
    auto& slider = root.AddComponent<Engine::Slider>();
    slider.SetFillRect(&fill.transform());
    slider.SetValue(0.75f);
    // The pin starts well above the bar, so a pin that also took the bar's y would be noticed.
    auto& pin = w.Box("Pin", nullptr, {0, 300}, {10, 10});
    pin.AddComponent<UISliderPin>().slider = &slider;
    w.Step();
    // The bar spans -200 to 200, so its fill ends at -200 + 0.75 × 400 = 100.
    EXPECT_NEAR(pin.transform().position().x, 100, 1e-3f)
        << "three quarters along a 400 wide bar centred on 0";
    EXPECT_NEAR(pin.transform().position().y, 300, 1e-3f) << "the other coordinates stay";
}
