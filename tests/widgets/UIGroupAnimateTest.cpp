/*
 * Runs two ways of showing and hiding a panel against world time: moving, fading or scaling its
 * children one after another, and fading a whole canvas group in, holding it and fading it out.
 * MakePanel and MakeFade set the component's fields while its object is inactive and then activate
 * it, so it wakes with the test's values. The tests then step to a moment and compare alpha, scale
 * or position with what the staggered starts and the durations give.
 */
#include "widgets/UIGroupAnimate.h"

#include <string>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "widgets/UIGroupFade.h"

using namespace WidgetTesting;
using NoxUtils::UIGroupAnimate;
using NoxUtils::UIGroupFade;

namespace {

// A panel of `n` 100 × 50 image children across x, with a group animator set before it wakes.
struct Panel {
    Engine::GameObject* root = nullptr;
    UIGroupAnimate* group = nullptr;
    Engine::Image& image(int i) const { return *root->child(i)->GetComponent<Engine::Image>(); }
    Engine::RectTransform& child(int i) const { return root->child(i)->transform(); }
};

Panel MakePanel(WidgetWorld& w, int n, UIGroupAnimate::AnimateType type, bool autoStart = false) {
    Panel p;
    p.root = &Engine::GameObject::Create("Panel", w.canvas);
    p.root->SetActive(false);
    for (int i = 0; i < n; ++i) w.Box("c" + std::to_string(i), p.root, {-150.f + 100.f * i, 0}, {100, 50});
    p.group = &p.root->AddComponent<UIGroupAnimate>();
    p.group->animateType = type;
    p.group->isAutoStartAnimate = autoStart;
    // Linear easing makes a value in mid-motion a plain fraction of the time passed, which the
    // fade test relies on.
    p.group->easePopIn = p.group->easePopOut = Engine::Ease::Linear;
    p.root->SetActive(true);
    return p;
}

// Steps whole frames until world time reaches t, an absolute time and not a delay. The 1e-6 margin
// stops rounding in the summed frame times from adding one more frame.
void StepTo(WidgetWorld& w, double t) {
    while (Engine::Time::timeAsDouble() < t - 1e-6) w.Step();
}

} // namespace

TEST(UIGroupAnimate, FadesTheChildrenInOneAfterAnotherAndOutLastFirst) {
    WidgetWorld w;
    Panel p = MakePanel(w, 4, UIGroupAnimate::AnimateType::Fade, true);
    w.Step(); // the entrance starts at the first frame
    // The step above already used one frame of the entrance, so its start lies 1/60 s back.
    const double start = Engine::Time::timeAsDouble() - 1.0 / 60;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.image(i).color().a, 0, 0.05f) << i;
    StepTo(w, start + 0.35);
    // Child i started at 0.1 i: 0.35, 0.25, 0.15, 0.05 s into half a second.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.image(i).color().a, (0.35f - 0.1f * i) / 0.5f, 0.05f) << i;
    // The last child starts at 0.3 s and takes 0.5 s, so all are done by 0.8 s.
    StepTo(w, start + 1);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p.image(i).color().a, 1) << i;

    p.group->PopEnd();
    const double end = Engine::Time::timeAsDouble();
    StepTo(w, end + 0.25);
    // Child i starts leaving at 0.4 − 0.1 i: only the last two are on their way.
    EXPECT_FLOAT_EQ(p.image(0).color().a, 1);
    EXPECT_FLOAT_EQ(p.image(1).color().a, 1);
    EXPECT_NEAR(p.image(2).color().a, 1 - 0.05f / 0.5f, 0.05f);
    EXPECT_NEAR(p.image(3).color().a, 1 - 0.15f / 0.5f, 0.05f);
    StepTo(w, end + 1);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p.image(i).color().a, 0) << i;
    EXPECT_TRUE(p.root->child(0)->activeSelf()) << "the exit hides nothing itself";
}

TEST(UIGroupAnimate, EachKindEndsInTheCachedPose) {
    using Type = UIGroupAnimate::AnimateType;
    for (Type type : {Type::Fade, Type::MoveCenterHorizontal, Type::MoveCenterVertical, Type::Scale,
                      Type::MoveBottomToTop}) {
        WidgetWorld w;
        Panel p = MakePanel(w, 2, type);
        // Changed after the panel woke but before its first PopStart, so the pose must not be
        // cached earlier than that call.
        p.child(1).SetLocalScale({2, 2, 1});
        p.group->PopStart();
        w.Step(61);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(p.child(i).localPosition().x, -150 + 100 * i, 1e-3f) << static_cast<int>(type) << i;
            EXPECT_NEAR(p.child(i).localPosition().y, 0, 1e-3f) << static_cast<int>(type) << i;
            EXPECT_FLOAT_EQ(p.image(i).color().a, 1) << static_cast<int>(type) << i;
        }
        EXPECT_FLOAT_EQ(p.child(1).localScale().x, 2) << "back to its own scale, " << static_cast<int>(type);
        if (type == Type::MoveBottomToTop) {
            EXPECT_FLOAT_EQ(p.root->child(0)->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
        }
    }
}

TEST(UIGroupAnimate, ExitsMoveOutwardsFromWhereTheChildrenAre) {
    using Type = UIGroupAnimate::AnimateType;
    struct Case {
        Type type;
        Engine::Vector3 left, right; // where the first and last child end, from -150 and 150
    };
    // The sideways and upward exits cover 100 and 50 units, equal to a child's width and height:
    // -150 - 100 = -250 and 0 + 50 = 50.
    for (Case c : {Case{Type::MoveCenterHorizontal, {-250, 0, 0}, {250, 0, 0}},
                   // level with the centre counts as above it: up and away
                   Case{Type::MoveCenterVertical, {-150, 50, 0}, {150, 50, 0}},
                   Case{Type::MoveBottomToTop, {-150, -400, 0}, {150, -400, 0}}}) {
        WidgetWorld w;
        Panel p = MakePanel(w, 4, c.type);
        p.group->PopStart();
        w.Step(90);
        p.group->PopEnd();
        w.Step(90);
        EXPECT_NEAR(p.child(0).localPosition().x, c.left.x, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(p.child(0).localPosition().y, c.left.y, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(p.child(3).localPosition().x, c.right.x, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(p.child(3).localPosition().y, c.right.y, 1e-3f) << static_cast<int>(c.type);
    }
}

TEST(UIGroupAnimate, AMovedChildSnapsBackAndAPowerAboveOneStartsFromNothing) {
    WidgetWorld w;
    Panel p = MakePanel(w, 2, UIGroupAnimate::AnimateType::Scale);
    p.group->easeValuePopIn = 1.5f;
    p.group->PopStart();
    // Checked before any frame is stepped, so PopStart itself must apply the starting scale of 1 -
    // 1 = 0.
    EXPECT_EQ(p.child(0).localScale(), Engine::Vector3::zero()) << "the power is clamped to 1";
    w.Step(60);
    EXPECT_EQ(p.child(0).localScale(), Engine::Vector3::one());

    Panel moving = MakePanel(w, 2, UIGroupAnimate::AnimateType::MoveCenterHorizontal);
    moving.group->PopStart();
    w.Step(60);
    moving.child(0).SetLocalPosition({400, 300, 0});
    // The second start must reuse the pose cached by the first; caching again would end at {400,
    // 300, 0}.
    moving.group->PopStart();
    w.Step(60);
    EXPECT_EQ(moving.child(0).localPosition(), (Engine::Vector3{-150, 0, 0})) << "the first cached pose";
}

TEST(UIGroupAnimate, ChildrenWithoutAGraphicTakeNoPlaceInAFadeAndEmptyPanelsDoNothing) {
    WidgetWorld w;
    Panel p = MakePanel(w, 2, UIGroupAnimate::AnimateType::Fade);
    Engine::GameObject::Create("bare", p.root).SetSiblingIndex(0);
    p.group->PopStart();
    // After 0.1 s the first image is at 0.1 / 0.5 = 0.2 and the second at about 0. Had the bare
    // child taken a place, the first image would just be starting.
    w.Step(6); // 0.1 s: the second graphic child starts now, not a step later
    EXPECT_GT(p.root->child(1)->GetComponent<Engine::Image>()->color().a, 0.15f);
    EXPECT_LT(p.root->child(2)->GetComponent<Engine::Image>()->color().a, 0.05f);

    Panel empty = MakePanel(w, 0, UIGroupAnimate::AnimateType::MoveBottomToTop);
    empty.group->PopStart();
    empty.group->PopEnd();
    w.Step(5);
    Engine::Ref<Engine::GameObject> gone = p.root;
    Engine::Destroy(p.root); // mid-motion: its tweens go with it
    // The panel goes at frame 11, while its fades would run until 0.6 s; 40 more frames pass that
    // point, so a tween left behind would have had to act on a destroyed child.
    w.Step(40);
    EXPECT_FALSE(gone);
}

namespace {

UIGroupFade& MakeFade(WidgetWorld& w, float in, float wait, float out, bool withGroup = true) {
    auto& g = Engine::GameObject::Create("Hint", w.canvas);
    g.SetActive(false);
    if (withGroup) g.AddComponent<Engine::CanvasGroup>();
    auto& fade = g.AddComponent<UIGroupFade>();
    fade.fadeIn = in;
    fade.fadeWait = wait;
    fade.fadeOut = out;
    fade.autoStart = true;
    g.SetActive(true);
    return fade;
}

// The object must have a canvas group, so this is not for a fade made with withGroup false.
float Alpha(const UIGroupFade& f) {
    return f.GetComponent<Engine::CanvasGroup>()->alpha();
}

} // namespace

TEST(UIGroupFade, FadesInHoldsFadesOutAndSaysSo) {
    WidgetWorld w;
    // The fade-in ends at 0.5 s, the hold at 1.5 s and the fade-out at about 2 s.
    UIGroupFade& fade = MakeFade(w, 0.5f, 1, 0.5f);
    int outs = 0;
    fade.onFadeOut.Add([&] { ++outs; });
    EXPECT_EQ(Alpha(fade), 0);
    StepTo(w, 0.25);
    EXPECT_NEAR(Alpha(fade), 0.5f, 0.05f) << "smooth step at half way";
    StepTo(w, 1.2);
    EXPECT_EQ(Alpha(fade), 1);
    StepTo(w, 1.5 + 0.25 + 0.05);
    EXPECT_NEAR(Alpha(fade), 0.5f, 0.1f);
    StepTo(w, 2.2);
    EXPECT_EQ(Alpha(fade), 0);
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(fade.IsFading());

    fade.Restart(); // the hold and the fade-out only
    w.Step();
    EXPECT_EQ(Alpha(fade), 1) << "no new fade-in";
    w.Step(120);
    EXPECT_EQ(outs, 2);
}

TEST(UIGroupFade, DefaultsShowAtOnceAndFadeOutEndsTheHold) {
    WidgetWorld w;
    UIGroupFade& fade = MakeFade(w, 0, 2, 0.5f);
    EXPECT_EQ(Alpha(fade), 1);
    w.Step(10);
    fade.FadeOut();
    w.Step(2);
    EXPECT_LT(Alpha(fade), 1) << "fading out already";
    // 42 frames make 0.7 s, past the 0.5 s fade-out but far short of the 2 s hold, so reaching 0
    // shows that FadeOut cut the hold short.
    w.Step(40);
    EXPECT_EQ(Alpha(fade), 0);

    UIGroupFade& bare = MakeFade(w, 0.5f, 1, 0.5f, false);
    int outs = 0;
    bare.onFadeOut.Add([&] { ++outs; });
    // A full run would take 2 s, or 120 frames, so 200 leave time for a fade-out event that must
    // not come.
    w.Step(200);
    EXPECT_EQ(outs, 0) << "no canvas group: nothing to fade, nothing happens";
}
