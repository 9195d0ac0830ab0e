// The components that animate in their Update ask the window loop for the frames they need:
// paced as the window paces frames, each shows the same changes at the same times as at 60
// frames a second, and once it rests it asks for nothing.
#include "WidgetWorld.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/WindowPacing.h"
#include "widgets/UIFrameAnimate.h"
#include "widgets/UIGroupFade.h"
#include "widgets/UIProgressAmount.h"
#include "widgets/UIRollNumber.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using WidgetTesting::WidgetWorld;

namespace {

std::shared_ptr<Engine::Sprite> Named(const std::string& name) {
    auto s = std::make_shared<Engine::Sprite>();
    s->name = name;
    return s;
}

std::string Text(Engine::Color c) {
    return fmt::format("{:.3f} {:.3f} {:.3f} {:.3f}", c.r, c.g, c.b, c.a);
}

// Builds the animation in a fresh world, starts it after the first frame and returns what it
// shows.
using Start = std::function<std::function<std::string()>(WidgetWorld&)>;

struct Case {
    const char* what;
    Start start;
    double seconds;
    int frames;          // at most, paced
    bool rests = true;   // it ends within `seconds`
    bool drifts = false; // each change comes up to a frame earlier than the one before, paced
};

const Case kCases[] = {
    {"a tint fade",
     [](WidgetWorld& w) {
         auto* image = w.Box("Fading").GetComponent<Engine::Image>();
         image->CrossFadeColor({0.2f, 0.4f, 0.6f, 1}, 0.5f, false, true);
         return [image] { return Text(image->tint()); };
     },
     1.5, 30 + 3},
    {"a button whose group stops it",
     [](WidgetWorld& w) {
         auto& group =
             *w.Box("Group").AddComponent<Engine::CanvasGroup>().GetComponent<Engine::CanvasGroup>();
         auto& box = w.Box("Button", &group.gameObject());
         box.AddComponent<Engine::Button>();
         group.SetInteractable(false); // between frames: the button sees it at its next Update
         auto* image = box.GetComponent<Engine::Image>();
         return [image] { return Text(image->tint()); };
     },
     1, 6 + 3},
    {"a frame animation",
     [](WidgetWorld& w) {
         auto& g = w.Box("Anim");
         auto& anim = g.AddComponent<NoxUtils::UIFrameAnimate>();
         anim.aniDataList = {{"walk", {Named("w0"), Named("w1"), Named("w2")}, 0.25f, true}};
         anim.SetAniIndex(0);
         auto* image = g.GetComponent<Engine::Image>();
         return [image] { return image->sprite() ? image->sprite()->name : std::string(); };
     },
     // Each sprite shows from the first frame at or after its time: at 60 frames a second a
     // frame late, paced on time.
     1.2, 4 + 3, false, true},
    {"a rolling number",
     [](WidgetWorld& w) {
         auto& g = Engine::GameObject::Create("Score", w.canvas);
         auto* label = &g.AddComponent<Engine::Text>();
         auto& roll = g.AddComponent<NoxUtils::UIRollNumber>();
         roll.SetTargetValue(500);
         return [label] { return label->text(); };
     },
     3, 130},
    {"a group fading in, holding and fading out",
     [](WidgetWorld& w) {
         auto& g = w.Box("Banner");
         auto* group = &g.AddComponent<Engine::CanvasGroup>();
         g.AddComponent<NoxUtils::UIGroupFade>().StartFade(0.25f, 1, 0.25f, true);
         return [group] { return fmt::format("{:.3f}", group->alpha()); };
     },
     2.5, 2 * 15 + 6},
    {"a bar catching up with its value",
     [](WidgetWorld& w) {
         auto& g = w.Box("Bar");
         auto& bar = g.AddComponent<NoxUtils::UIProgressAmount>();
         w.Step(); // it starts showing its value
         bar.progress = 0.8f;
         return [&bar] { return fmt::format("{:.4f}", bar.shownProgress()); };
     },
     4, 160},
    {"a released list gliding to rest",
     [](WidgetWorld& w) {
         auto& view = w.Box("View", nullptr, {}, {300, 300});
         auto& content = Engine::GameObject::Create("Content", &view);
         content.transform().SetSizeDelta({300, 3000});
         auto& scroll = view.AddComponent<Engine::ScrollRect>();
         scroll.SetContent(&content.transform());
         scroll.SetHorizontal(false);
         scroll.SetVelocity({0, 800});
         auto* moved = &content.transform();
         return [moved] { return fmt::format("{:.2f}", moved->anchoredPosition().y); };
     },
     5, 210},
};

using Shown = std::vector<std::pair<double, std::string>>; // when each new look showed

Shown Play(const Case& c, bool paced, int& frames) {
    WidgetWorld w;
    w.Step();
    auto look = c.start(w);
    Shown shown;
    auto note = [&] {
        const std::string now = look();
        if (shown.empty() || shown.back().second != now)
            shown.emplace_back(Engine::Time::timeAsDouble(), now);
    };
    note();
    frames = 0;
    if (paced) {
        frames = TestSupport::StepLikeTheWindow(w.runtime, c.seconds, note, 1000);
    } else {
        for (; frames < c.seconds * 60; ++frames) {
            w.Step();
            note();
        }
    }
    if (c.rests) {
        EXPECT_EQ(w.runtime.NextChangeIn(), std::numeric_limits<double>::infinity())
            << "at rest it asks for nothing";
    }
    return shown;
}

TEST(AnimationFrames, UpdateDrivenAnimationsGetTheFramesTheyNeedAndNoMore) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        int steady = 0, paced = 0;
        const Shown every = Play(c, false, steady);
        const Shown asked = Play(c, true, paced);
        ASSERT_GT(every.size(), 2u) << "it animates";
        ASSERT_EQ(asked.size(), every.size());
        for (size_t i = 0; i < every.size(); ++i) {
            EXPECT_EQ(asked[i].second, every[i].second) << i;
            const double frames = c.drifts ? static_cast<double>(i) + 1 : 1;
            EXPECT_NEAR(asked[i].first, every[i].first, frames / 60 + 0.002) << asked[i].second;
        }
        EXPECT_LE(paced, c.frames);
    }
}

} // namespace
