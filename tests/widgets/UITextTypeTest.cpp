/*
 * Checks a typewriter that reveals a label's text one character at a time. SetText works out the
 * final text without speed tags, later frames type it, each typed character raises OnTyping and
 * the end raises OnTypeComplete; skipping or deactivating cuts that path short. MakeTyped builds a
 * label whose typewriter waits for SetText, and Record then stores what the label shows and when.
 * RunOut steps far enough for the typing to end before results are compared.
 */
#include "widgets/UITextType.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "widgets/UITextTypeUtility.h"

using namespace WidgetTesting;
using NoxUtils::UITextType;
using NoxUtils::UITextTypeUtility;

namespace {

struct Typed {
    Engine::Text* label = nullptr;
    UITextType* type = nullptr;
    std::vector<std::string> shown; // the label after each typed character
    std::vector<double> times;      // when each character was typed
    int completes = 0;
};

// A label with a typewriter that does not start by itself, recording what it shows.
Typed MakeTyped(WidgetWorld& w, const std::string& earlier = "") {
    Typed t;
    auto& g = Engine::GameObject::Create("Label", w.canvas);
    t.label = &g.AddComponent<Engine::Text>();
    t.label->SetText(earlier);
    // The object is inactive while the typewriter is added, so activeAtStart can be cleared before
    // it takes effect; on an active object the typewriter would blank the label at once.
    g.SetActive(false);
    t.type = &g.AddComponent<UITextType>();
    t.type->activeAtStart = false;
    g.SetActive(true);
    return t;
}

// The listeners keep a reference to t, so Record must be given the variable the test goes on
// using, after MakeTyped has returned it, and t must outlive the typing.
void Record(Typed& t) {
    t.type->OnTyping.Add([&t] {
        t.shown.push_back(t.label->text());
        t.times.push_back(Engine::Time::timeAsDouble());
    });
    t.type->OnTypeComplete.Add([&t] { ++t.completes; });
}

void RunOut(WidgetWorld& w, int frames = 200) {
    w.Step(frames);
}

} // namespace

TEST(UITextType, CopiesTagsAtOnceAndClosesTheOpenOne) {
    WidgetWorld w;
    Typed t = MakeTyped(w);
    Record(t);
    t.type->SetText("<b>ab</b>c<color=#ff0000ff>d</color>", 0.1f);
    RunOut(w);
    // An opening tag appears together with the character after it and is closed for the time
    // being: the bold tag is already closed after a, and b is then typed inside it.
    const std::vector<std::string> expected = {"<b>a</b>", "<b>ab</b>", "<b>ab</b>c",
                                               "<b>ab</b>c<color=#ff0000ff>d</color>"};
    EXPECT_EQ(t.shown, expected);
    EXPECT_EQ(t.completes, 1);
    // The tags took no time: four characters, 0.1 s apart.
    ASSERT_EQ(t.times.size(), 4u);
    for (size_t k = 1; k < t.times.size(); ++k) EXPECT_NEAR(t.times[k] - t.times[k - 1], 0.1, 0.02) << k;
}

TEST(UITextType, SpeedTagsChangeThePaceAndAreNeverShown) {
    WidgetWorld w;
    Typed t = MakeTyped(w);
    Record(t);
    t.type->SetText("ab[speed=0.2]cd", 0.05f);
    EXPECT_EQ(t.type->finalText(), "abcd");
    RunOut(w, 120);
    ASSERT_EQ(t.shown.size(), 4u);
    EXPECT_EQ(t.shown.back(), "abcd");
    EXPECT_NEAR(t.times[1] - t.times[0], 0.05, 0.02) << "the default pace";
    EXPECT_NEAR(t.times[2] - t.times[1], 0.05, 0.02) << "the pause after b is still the old one";
    EXPECT_NEAR(t.times[3] - t.times[2], 0.2, 0.02) << "then 0.2 s per character";
}

TEST(UITextType, OddTagsAreTypedAsText) {
    struct Case {
        std::string text;
        std::string final;
        size_t typed;
    };
    // The third value counts typing events. A size that does not parse is plain text, ten
    // characters for the tag and one for x, while a valid tag is copied without an event. Even an
    // empty text completes once.
    const Case cases[] = {
        {"<size=big>x", "<size=big>x", 11},            // a size that does not parse
        {"<size=40>x</size>", "<size=40>x</size>", 1}, // one that does
        {"[abcdef]x", "[abcdef]x", 1},                 // an eight-character bracket tag
        {"[speed=oops]xy", "xy", 2},                   // a bad speed: 0.05 s
        {"中文", "中文", 2},                           // whole characters
        {"", "", 0},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Typed t = MakeTyped(w);
        Record(t);
        t.type->SetText(c.text, 0.02f);
        RunOut(w, 60);
        EXPECT_EQ(t.shown.size(), c.typed) << c.text;
        EXPECT_EQ(t.label->text(), c.final) << c.text;
        EXPECT_EQ(t.completes, 1) << c.text;
    }
}

TEST(UITextType, SkippingShowsTheFinalTextAndCallsOnlyTheCallback) {
    WidgetWorld w;
    Typed t = MakeTyped(w);
    Record(t);
    int callbacks = 0;
    t.type->SetOnComplete([&] { ++callbacks; });
    t.type->SetText("hello [speed=1]world", 0.05f);
    w.Step(10);
    EXPECT_TRUE(t.type->IsSkipable());
    t.type->SkipTypeText();
    EXPECT_EQ(t.label->text(), "hello world");
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t.type->IsSkipable());
    RunOut(w);
    EXPECT_EQ(t.completes, 0) << "skipping raises no end event";
    EXPECT_EQ(t.label->text(), "hello world");
}

TEST(UITextType, StartsWithTheLabelsOwnTextAfterItsDelay) {
    WidgetWorld w;
    auto& g = Engine::GameObject::Create("Label", w.canvas);
    auto& label = g.AddComponent<Engine::Text>();
    label.SetText("hi");
    auto& type = g.AddComponent<UITextType>(); // activeAtStart, 0.1 s
    EXPECT_EQ(label.text(), "");
    // Three frames lie within the 0.1 s delay, and the nine reached below lie past it.
    w.Step(3);
    EXPECT_EQ(label.text(), "");
    w.Step(6);
    // Only the first letter is compared, as the second may be typed by now.
    EXPECT_EQ(label.text().substr(0, 1), "h");
    RunOut(w, 30);
    EXPECT_EQ(label.text(), "hi");
    EXPECT_FALSE(type.IsSkipable());
}

TEST(UITextTypeUtility, TypesTheRequestedTextOnALabelWithoutATypewriter) {
    WidgetWorld w;
    auto& g = Engine::GameObject::Create("Label", w.canvas);
    auto& label = g.AddComponent<Engine::Text>();
    label.SetText("old text");
    bool done = false;
    // A typewriter that starts by itself types the label's own text, as the test above shows, so
    // the request has to win over it. Typing counts as skippable before a single frame has run.
    UITextTypeUtility::TypeText(label, "new", 0.02f, [&] { done = true; });
    EXPECT_TRUE(UITextTypeUtility::IsSkipable(label));
    RunOut(w, 60);
    EXPECT_EQ(label.text(), "new") << "the requested text, not the label's earlier one";
    EXPECT_TRUE(done);
    EXPECT_FALSE(UITextTypeUtility::IsSkipable(label));
}

TEST(UITextType, DeactivatingStopsTheTypingWithoutCompleting) {
    WidgetWorld w;
    Typed t = MakeTyped(w);
    Record(t);
    t.type->SetText("abcdef", 0.05f);
    // Six characters at 0.05 s each need more than four frames, so the object goes inactive in the
    // middle of the typing.
    w.Step(4);
    t.label->gameObject().SetActive(false);
    RunOut(w);
    EXPECT_EQ(t.completes, 0);
    EXPECT_FALSE(t.type->IsSkipable());
}
