/*
 * Checks how a popup window opens, closes and disappears, by stepping the engine clock and reading
 * the panel's pose, the canvas group's alpha and the state of the root. MakeWindow assembles each
 * window detached, applies the test's settings and attaches it, which wakes the animator. Tests
 * that use ByHand then call PopStart and PopEnd themselves, while the others let the automatic
 * opening or closing run. Table-driven tests build a new world for each case so that no tween
 * carries over. The last group adds a backdrop image that lies outside the window but is faded by
 * it.
 */
#include "widgets/UIPopAnimate.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace WidgetTesting;
using NoxUtils::ANIMATE_STATE;
using NoxUtils::UIPopAnimate;

namespace {

// The raw pointers dangle once the window is destroyed, so tests that let it go check `alive`
// before they follow them.
struct PopWindow {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* content = nullptr;
    UIPopAnimate* pop = nullptr;
    Engine::Ref<Engine::GameObject> alive; // reads empty once the window is destroyed

    Engine::RectTransform& panel() const { return content->transform(); }
    float alpha() const { return pop->canvasGroup->alpha(); }
};

// A stretched window with a 600 × 400 content panel at `rest`. `settings` runs before the
// animator wakes, as a window template's settings would.
PopWindow MakeWindow(WidgetWorld& w, const std::function<void(UIPopAnimate&)>& settings,
                     Engine::Vector3 rest = {}) {
    // A detached root keeps the animator asleep, so content and settings are set before Attach
    // wakes it. With automatic opening on, the opening pose is already applied when this function
    // returns.
    auto root = Engine::GameObject::CreateDetached("Window");
    root->transform().Stretch();
    auto& content = Engine::GameObject::Create("Content", root.get());
    content.transform().SetSizeDelta({600, 400});
    content.transform().SetLocalPosition(rest);
    content.AddComponent<Engine::Image>();
    auto& pop = root->AddComponent<UIPopAnimate>();
    pop.content = &content;
    if (settings) settings(pop);
    // Attach takes over ownership from the local pointer; the content and animator addresses taken
    // earlier remain in use in the returned handle.
    Engine::GameObject& attached = Engine::GameObject::Attach(std::move(root), w.canvas);
    return {&attached, &content, &pop, &attached};
}

// Settings for a window driven only by hand: no automatic opening or closing, and it
// stays when closed.
void ByHand(UIPopAnimate& p) {
    p.isAutoStartAnimate = false;
    p.isAutoEndAnimate = false;
    p.isFadeOutDestroy = false;
    p.isFadeOutDisable = false;
}

double Now() {
    return Engine::Time::timeAsDouble();
}
// The argument is a reading of the engine clock, not a duration. The small slack prevents an extra
// frame when summed frame times fall a hair short of the goal.
void StepTo(WidgetWorld& w, double seconds) {
    while (Now() < seconds - 1e-6) w.Step();
}
// Looks at tweens on the panel alone, so a fade still running on the canvas group or the backdrop
// does not count as moving.
bool Moving(const PopWindow& win) {
    return Engine::Tweens::Manager().IsTweening(win.panel());
}

Engine::Vector3 ScaleOf(Engine::RectTransform& t) {
    return t.localScale();
}
// The cases expect signed, unwrapped angles: -72 is not read as 288, and a whole turn reads 360
// rather than 0.
Engine::Vector3 AnglesOf(Engine::RectTransform& t) {
    return t.localEulerAngles();
}
Engine::Vector3 PlaceOf(Engine::RectTransform& t) {
    return t.localPosition();
}

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The weight is deliberately not clamped, because InOutBack leaves the range 0 to 1. A fifth of
// the way in it is about -0.09, so a scale from 0.7 to 1 first shrinks to about 0.67.
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

// One row of a motion table. `read` picks the property that the kind animates, and `from` and `to`
// are absolute values of that property rather than offsets from `rest`.
struct MotionCase {
    const char* name;
    ANIMATE_STATE kind;
    float amount;
    Engine::Vector3 (*read)(Engine::RectTransform&);
    Engine::Vector3 rest; // the panel's local position before the motion
    Engine::Vector3 from, to;
};

// With a = 0.3: SCALE 0.7, SPREAD 2.5, a turn of -72°, moves of 576 up or down and 324
// sideways. An amount of 1.5 is a whole turn, which only the full-angle mode travels.
TEST(UIPopAnimate, EachOpeningStartsFromItsPoseAndEasesToRestInItsTime) {
    // Turns follow (amount - 0.5) × 360: 0.3 gives -72 and 1.5 gives 360. Moves are the amount
    // times the screen size, 0.3 × 1920 = 576 or 0.3 × 1080 = 324. An opening move starts relative
    // to where the panel is but ends at 0 on the moved axis: from y = 100, MOVE_UP runs from 100 -
    // 576 = -476 to 0 and keeps x at 20. A kind outside the enum behaves like NONE.
    const MotionCase cases[] = {
        {"scale", ANIMATE_STATE::SCALE, 0.3f, ScaleOf, {}, {0.7f, 0.7f, 0.7f}, {1, 1, 1}},
        {"spread", ANIMATE_STATE::SPREAD, 0.3f, ScaleOf, {}, {2.5f, 2.5f, 2.5f}, {1, 1, 1}},
        {"none", ANIMATE_STATE::NONE, 0.3f, ScaleOf, {}, {1, 1, 1}, {1, 1, 1}},
        {"fade", ANIMATE_STATE::FADE, 0.3f, ScaleOf, {}, {1, 1, 1}, {1, 1, 1}},
        {"unknown kind", static_cast<ANIMATE_STATE>(42), 0.3f, ScaleOf, {}, {1, 1, 1}, {1, 1, 1}},
        {"rotate x", ANIMATE_STATE::ROTATE_X, 0.3f, AnglesOf, {}, {-72, 0, 0}, {0, 0, 0}},
        {"rotate y", ANIMATE_STATE::ROTATE_Y, 0.3f, AnglesOf, {}, {0, -72, 0}, {0, 0, 0}},
        {"rotate z", ANIMATE_STATE::ROTATE_Z, 0.3f, AnglesOf, {}, {0, 0, -72}, {0, 0, 0}},
        {"rotate z, a whole turn", ANIMATE_STATE::ROTATE_Z, 1.5f, AnglesOf, {}, {0, 0, 360}, {0, 0, 0}},
        {"move up", ANIMATE_STATE::MOVE_UP, 0.3f, PlaceOf, {}, {0, -576, 0}, {0, 0, 0}},
        {"move up from a displaced panel",
         ANIMATE_STATE::MOVE_UP,
         0.3f,
         PlaceOf,
         {20, 100, 0},
         {20, -476, 0},
         {20, 0, 0}},
        {"move down", ANIMATE_STATE::MOVE_DOWN, 0.3f, PlaceOf, {}, {0, 576, 0}, {0, 0, 0}},
        {"move right", ANIMATE_STATE::MOVE_RIGHT, 0.3f, PlaceOf, {}, {-324, 0, 0}, {0, 0, 0}},
        {"move left", ANIMATE_STATE::MOVE_LEFT, 0.5f, PlaceOf, {0, 30, 0}, {540, 30, 0}, {0, 30, 0}},
    };
    for (const auto& c : cases) {
        WidgetWorld w;
        PopWindow win = MakeWindow(
            w,
            [&](UIPopAnimate& p) {
                ByHand(p);
                p.animatePopIn = c.kind;
                p.easeValuePopIn = c.amount;
                p.speedPopIn = 0.5f;
            },
            c.rest);
        // PopStart applies the start pose at once, which is why the first check comes before any
        // step.
        win.pop->PopStart();
        ExpectNear(c.read(win.panel()), c.from, 1e-3f, std::string(c.name) + ": start pose");
        w.Step(6); // 0.1 s: a fifth of the way, along InOutBack
        ExpectNear(c.read(win.panel()), Lerp(c.from, c.to, Engine::Evaluate(Engine::Ease::InOutBack, 0.2f)),
                   0.05f, std::string(c.name) + ": eased");
        // 6 + 23 = 29 of the 30 frames that 0.5 s takes; the single step below completes the
        // motion.
        w.Step(23);
        // This holds for the still kinds too: they run a tween on the panel although its values do
        // not change.
        EXPECT_TRUE(Moving(win)) << c.name << ": still moving one frame before its end";
        w.Step();
        EXPECT_FALSE(Moving(win)) << c.name << ": done after 0.5 s";
        ExpectNear(c.read(win.panel()), c.to, 1e-3f, std::string(c.name) + ": end pose");
        // Each kind fades the window in, not just FADE.
        EXPECT_NEAR(win.alpha(), 1, 1e-5) << c.name;
    }
}

// The closing runs from the resting pose; SCALE and the still kinds use the library's
// default ease (out-quad) and the others the closing ease, here linear.
TEST(UIPopAnimate, EachClosingReachesItsEndPoseWithItsEase) {
    struct Case {
        MotionCase motion;
        Engine::Ease ease;
    };
    using Engine::Ease;
    // Closing moves are relative to the panel's place at both ends, unlike opening moves: from y =
    // 50, MOVE_UP ends at 50 + 576 = 626, and from x = 10, MOVE_LEFT ends at 10 - 324 = -314. The
    // turn of 0.8 gives (0.8 - 0.5) × 360 = 108.
    const Case cases[] = {
        {{"scale", ANIMATE_STATE::SCALE, 0.3f, ScaleOf, {}, {1, 1, 1}, {0.7f, 0.7f, 0.7f}}, Ease::OutQuad},
        {{"spread", ANIMATE_STATE::SPREAD, 0.3f, ScaleOf, {}, {1, 1, 1}, {2.5f, 2.5f, 2.5f}}, Ease::Linear},
        {{"none", ANIMATE_STATE::NONE, 0.3f, ScaleOf, {}, {1, 1, 1}, {1, 1, 1}}, Ease::OutQuad},
        {{"fade", ANIMATE_STATE::FADE, 0.3f, ScaleOf, {}, {1, 1, 1}, {1, 1, 1}}, Ease::OutQuad},
        {{"rotate x", ANIMATE_STATE::ROTATE_X, 0.3f, AnglesOf, {}, {0, 0, 0}, {-72, 0, 0}}, Ease::Linear},
        {{"rotate y", ANIMATE_STATE::ROTATE_Y, 0.8f, AnglesOf, {}, {0, 0, 0}, {0, 108, 0}}, Ease::Linear},
        {{"rotate z, a whole turn", ANIMATE_STATE::ROTATE_Z, 1.5f, AnglesOf, {}, {0, 0, 0}, {0, 0, 360}},
         Ease::Linear},
        {{"move up", ANIMATE_STATE::MOVE_UP, 0.3f, PlaceOf, {0, 50, 0}, {0, 50, 0}, {0, 626, 0}},
         Ease::Linear},
        {{"move down", ANIMATE_STATE::MOVE_DOWN, 0.3f, PlaceOf, {}, {0, 0, 0}, {0, -576, 0}}, Ease::Linear},
        {{"move right", ANIMATE_STATE::MOVE_RIGHT, 0.3f, PlaceOf, {}, {0, 0, 0}, {324, 0, 0}}, Ease::Linear},
        {{"move left", ANIMATE_STATE::MOVE_LEFT, 0.3f, PlaceOf, {10, 0, 0}, {10, 0, 0}, {-314, 0, 0}},
         Ease::Linear},
    };
    for (const auto& entry : cases) {
        const auto& c = entry.motion; // named, not a structured binding: lambdas below capture it
        const auto& ease = entry.ease;
        WidgetWorld w;
        PopWindow win = MakeWindow(
            w,
            [&](UIPopAnimate& p) {
                ByHand(p);
                p.animatePopOut = c.kind;
                p.easeValuePopOut = c.amount;
                // A linear closing ease can be told apart from out-quad: a quarter of the way in
                // they give 0.25 and 0.4375, so SCALE stands at about 0.87 instead of 0.925, just
                // outside the tolerance of 0.05.
                p.easePopOut = Engine::Ease::Linear;
                p.speedPopOut = 0.4f;
            },
            c.rest);
        // The closing is valid without an opening before it; the window starts at its resting pose
        // with alpha 1.
        win.pop->PopEnd();
        w.Step(6); // 0.1 s: a quarter of the way
        ExpectNear(c.read(win.panel()), Lerp(c.from, c.to, Engine::Evaluate(ease, 0.25f)), 0.05f,
                   std::string(c.name) + ": eased");
        // The fade keeps out-quad even when the panel moves linearly, so alpha is 1 - 0.4375 =
        // 0.5625 here.
        EXPECT_NEAR(win.alpha(), 1 - Engine::Evaluate(Ease::OutQuad, 0.25f), 1e-3) << c.name;
        // 6 + 17 = 23 frames; the 24th completes 0.4 s.
        w.Step(17);
        EXPECT_TRUE(Moving(win)) << c.name;
        w.Step();
        EXPECT_FALSE(Moving(win)) << c.name << ": done after 0.4 s";
        ExpectNear(c.read(win.panel()), c.to, 1e-3f, std::string(c.name) + ": end pose");
        EXPECT_EQ(win.alpha(), 0) << c.name;
        EXPECT_TRUE(win.root->activeSelf()) << c.name << ": neither hidden nor destroyed";
    }
}

TEST(UIPopAnimate, ClosingHidesOrDestroysAndRunsTheCallback) {
    struct Case {
        bool disable, destroy;
        const char* name;
    };
    // With both flags set the window must be hidden and stay alive. With neither, the closing
    // still runs but the callback is not called.
    for (auto c : {Case{true, true, "hide wins over destroy"}, Case{false, true, "destroy"},
                   Case{false, false, "stay"}}) {
        WidgetWorld w;
        PopWindow win = MakeWindow(w, [&](UIPopAnimate& p) {
            ByHand(p);
            p.isFadeOutDisable = c.disable;
            p.isFadeOutDestroy = c.destroy;
        });
        int told = 0;
        win.pop->PopEnd([&] {
            ++told;
            EXPECT_TRUE(win.alive && win.root->activeSelf()) << c.name << ": told before it goes";
        });
        // The closing takes 0.5 s by default, so its end falls on the 30th frame.
        w.Step(29);
        EXPECT_EQ(told, 0) << c.name;
        w.Step();
        EXPECT_EQ(told, c.disable || c.destroy ? 1 : 0) << c.name;
        ASSERT_TRUE(win.alive) << c.name;
        EXPECT_EQ(win.root->activeSelf(), !c.disable) << c.name;
        if (c.disable) { // the callback is kept for the next closing
            win.root->SetActive(true);
            win.pop->PopStart();
            w.Step(30);
            // Called without an argument, PopEnd uses the callback from the first closing again,
            // which brings the count to 2.
            win.pop->PopEnd();
            w.Step(30);
            EXPECT_EQ(told, 2) << c.name;
        } else if (c.destroy) { // gone 0.1 s after the closing ended
            // Five frames are 0.083 s, still inside the 0.1 s wait; two more make 0.117 s and pass
            // it.
            w.Step(5);
            EXPECT_TRUE(win.alive) << c.name;
            w.Step(2);
            EXPECT_FALSE(win.alive) << c.name;
        } else {
            w.Step(30);
            EXPECT_TRUE(win.root->activeSelf()) << c.name;
            EXPECT_EQ(win.alpha(), 0) << c.name;
        }
    }
}

// The defaults: grow from 0.7 along InOutBack while fading in for 0.5 s, stay 0.5 s, close
// by itself and go 0.1 s after the closing.
TEST(UIPopAnimate, WithTheDefaultsAWindowOpensClosesByItselfAndGoes) {
    WidgetWorld w;
    PopWindow win = MakeWindow(w, {});
    ASSERT_NE(win.pop->canvasGroup.Get(), nullptr);
    // The template has no canvas group, so the animator has to add one, and exactly one.
    EXPECT_EQ(win.root->GetComponents<Engine::CanvasGroup>().size(), 1u);
    EXPECT_NEAR(win.panel().localScale().x, 0.7f, 1e-5);
    EXPECT_EQ(win.alpha(), 0);

    // Halfway through the opening InOutBack gives 0.5 and out-quad 0.75, so the scale is 0.7 + 0.3
    // × 0.5 = 0.85 and alpha 0.75.
    StepTo(w, 0.25);
    EXPECT_NEAR(win.panel().localScale().x, 0.7f + 0.3f * Engine::Evaluate(Engine::Ease::InOutBack, 0.5f),
                1e-3);
    EXPECT_NEAR(win.alpha(), Engine::Evaluate(Engine::Ease::OutQuad, 0.5f), 1e-3);
    StepTo(w, 0.5);
    EXPECT_NEAR(win.panel().localScale().x, 1, 1e-5);
    EXPECT_NEAR(win.alpha(), 1, 1e-5);
    StepTo(w, 0.95);
    EXPECT_NEAR(win.alpha(), 1, 1e-5) << "shown for 0.5 s";
    // The closing runs from about 1.0 to 1.5 s. The wide bounds show that a fade is under way
    // without depending on the exact frame it began.
    StepTo(w, 1.25);
    EXPECT_GT(win.alpha(), 0.05f);
    EXPECT_LT(win.alpha(), 0.95f);
    // The closing is over but the 0.1 s wait is not, so the window is invisible and still exists
    // until about 1.6 s.
    StepTo(w, 1.52);
    ASSERT_TRUE(win.alive);
    EXPECT_EQ(win.alpha(), 0);
    EXPECT_NEAR(win.panel().localScale().x, 0.7f, 1e-5);
    StepTo(w, 1.55);
    EXPECT_TRUE(win.alive);
    StepTo(w, 1.65);
    EXPECT_FALSE(win.alive);
}

TEST(UIPopAnimate, ADelayedStartWaitsHiddenAndNoAutoStartWaitsForPopStart) {
    WidgetWorld w;
    PopWindow late = MakeWindow(w, [](UIPopAnimate& p) {
        p.isAutoEndAnimate = false;
        p.delayStartTime = 0.3f;
    });
    PopWindow still = MakeWindow(w, [](UIPopAnimate& p) { p.isAutoStartAnimate = false; });
    EXPECT_EQ(late.alpha(), 0);
    EXPECT_NE(still.pop->canvasGroup.Get(), nullptr) << "the group is added even without an opening";
    EXPECT_EQ(still.alpha(), 1);
    StepTo(w, 0.28);
    EXPECT_EQ(late.alpha(), 0);
    EXPECT_EQ(late.panel().localScale().x, 1) << "no pose before the opening";
    StepTo(w, 0.34);
    EXPECT_LT(late.panel().localScale().x, 0.8f);
    // The delay of 0.3 s plus the 0.5 s opening ends at 0.8 s.
    StepTo(w, 0.85);
    EXPECT_NEAR(late.panel().localScale().x, 1, 1e-5);
    EXPECT_NEAR(late.alpha(), 1, 1e-5);
    // Tweens can be looked up by the window's root as their id, so this finds any that are left
    // over from the delay, the motion or the fade.
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweeningId(still.root));
    EXPECT_EQ(still.panel().localScale().x, 1);
}

TEST(UIPopAnimate, DestroyedMidMotionRunsNoCallback) {
    WidgetWorld w;
    PopWindow win = MakeWindow(w, [](UIPopAnimate& p) {
        p.isAutoEndAnimate = false;
        p.isFadeOutDisable = true;
    });
    // The id is taken while the root exists, so the last check can ask for its tweens without
    // touching the destroyed object.
    const Engine::TweenId id(win.root);
    int told = 0;
    w.Step(30);
    win.pop->PopEnd([&] { ++told; });
    // A third of the closing has run when the window is destroyed; the 60 frames after that go
    // well past the point where the callback would have been due.
    w.Step(10);
    Engine::Destroy(win.root);
    w.Step(60);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(win.alive);
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweeningId(id));
}

TEST(UIPopAnimate, OpeningAgainWhileClosingKeepsTheWindow) {
    WidgetWorld w;
    PopWindow win = MakeWindow(w, [](UIPopAnimate& p) {
        ByHand(p);
        p.isFadeOutDisable = true;
    });
    win.pop->PopStart();
    w.Step(30);
    win.pop->PopEnd();
    // Half of the closing is done. Its end would come 15 frames after the reopening, so the 60
    // frames below pass it and would reveal a hide that was not cancelled.
    w.Step(15);
    win.pop->PopStart();
    w.Step(60);
    EXPECT_TRUE(win.root->activeSelf()) << "the old closing must not hide the reopened window";
    EXPECT_NEAR(win.alpha(), 1, 1e-5);
    EXPECT_NEAR(win.panel().localScale().x, 1, 1e-5);
}

TEST(UIPopAnimate, ACopyMovesItsOwnPanelAndLeavesTheOriginalsMotionAlone) {
    WidgetWorld w;
    PopWindow win = MakeWindow(w, ByHand);
    win.pop->PopStart();
    w.Step(10);
    // The copy is made while the original is in motion. Its content reference must point to its
    // own child, or closing the copy would move the original's panel.
    Engine::GameObject& copyRoot = Engine::Instantiate(*win.root, w.canvas);
    auto* copy = copyRoot.GetComponent<UIPopAnimate>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->content.Get(), copyRoot.Find("Content"));
    copy->PopEnd();
    // 10 + 20 frames complete the original's 30-frame opening, while the copy is only two thirds
    // through its closing, hence the wider tolerance on its scale.
    w.Step(20);
    EXPECT_NEAR(win.panel().localScale().x, 1, 1e-5) << "the original's opening went on";
    EXPECT_NEAR(win.alpha(), 1, 1e-5);
    EXPECT_NEAR(copy->content->transform().localScale().x, 0.7f, 0.1f) << "the copy closes its own panel";
}

// --- the backdrop

struct BackdropScene {
    // Declared first so that the world is built before the image and window made in it, and
    // outlives the window handle's reference.
    WidgetWorld w;
    Engine::Image* dark = nullptr;
    PopWindow win;

    // The dimmer lies outside the window, as a backdrop shared by the screen would.
    BackdropScene() {
        dark = w.Box("Dark", nullptr, {}, {1080, 1920}).GetComponent<Engine::Image>();
        // The alpha of 0.6 is set before the window wakes; it is the value that the fades below
        // must reach.
        dark->SetColor({0, 0, 0, 0.6f});
        win = MakeWindow(w, [&](UIPopAnimate& p) {
            ByHand(p);
            p.darkImage = dark;
        });
    }
};

TEST(UIPopAnimate, TheBackdropFadesInToItsOwnAlpha) {
    BackdropScene s;
    s.win.pop->PopStart();
    // PopStart clears the alpha immediately, before any step, and leaves the colour channels
    // alone.
    EXPECT_EQ(s.dark->color().a, 0);
    EXPECT_EQ(s.dark->color().r, 0);
    StepTo(s.w, 0.25);
    EXPECT_NEAR(s.dark->color().a, 0.6f * Engine::Evaluate(Engine::Ease::OutQuad, 0.5f), 1e-3);
    StepTo(s.w, 0.5);
    EXPECT_NEAR(s.dark->color().a, 0.6f, 1e-5);
    s.win.pop->PopEnd();
    // The closing that began at 0.5 s ends at 1.0 s, so 1.1 s lies beyond it.
    StepTo(s.w, 1.1);
    EXPECT_NEAR(s.dark->color().a, 0.6f, 1e-5) << "closing leaves the backdrop alone";
}

TEST(UIPopAnimate, DestroyingTheWindowStopsItsBackdropFade) {
    BackdropScene s;
    s.win.pop->PopStart();
    s.w.Step(10);
    Engine::Destroy(s.win.root);
    // One step lets the destruction take effect before the alpha is sampled. The image outlives
    // the window, so its fade stops only if the window's end stops it.
    s.w.Step();
    const float frozen = s.dark->color().a;
    EXPECT_LT(frozen, 0.6f);
    s.w.Step(40);
    EXPECT_EQ(s.dark->color().a, frozen);
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweening(*s.dark));
}

TEST(UIPopAnimate, ReopeningMidFadeAimsAtTheFullBackdrop) {
    BackdropScene s;
    s.win.pop->PopStart();
    s.w.Step(10);
    ASSERT_GT(s.dark->color().a, 0.1f);
    ASSERT_LT(s.dark->color().a, 0.55f);
    // The alpha is now about 0.33. Were that taken as the new goal, the backdrop would grow
    // lighter with each interrupted opening, so the second fade must still aim at 0.6.
    s.win.pop->PopStart();
    EXPECT_EQ(s.dark->color().a, 0);
    s.w.Step(40);
    EXPECT_NEAR(s.dark->color().a, 0.6f, 1e-5);
    EXPECT_FALSE(Engine::Tweens::Manager().IsTweening(*s.dark));
}

} // namespace
