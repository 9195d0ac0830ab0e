/*
 * Plays a small miner figure, built in code, through a real Runtime in exact time steps and checks
 * which sprite shows, which events arrive and how the bone is posed. MakeAtlas and MakeData supply
 * the sprites and two animations; ArmatureWorld joins them to an Armature under a canvas and logs
 * its events as text. The playback tests call Play, then Step, then compare: Play shows the first
 * frame at once, but time moves and events arrive during Step. The last test needs no world and
 * reads ArmatureData from JSON text.
 */
#include "engine/skeletal/Armature.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Steps of an eighth of a second add up exactly; the test animations run at 8 frames a
// second, so one step is one frame.
constexpr float kStep = 0.125f;

// The names and the surface width belong together: eight sprites of 16 pixels fill the 128
// exactly. A ninth name would get a rectangle outside the page unless the surface grows too.
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    nlohmann::json sprites = nlohmann::json::array();
    for (const char* name : {"walk0", "walk1", "walk2", "walk3", "dig0", "dig1", "pick", "pick_hit"})
        sprites.push_back({{"name", name}, {"rect", {sprites.size() * 16, 0, 16, 24}}});
    // The index is built in memory instead of being read from disk, so the tests need no asset
    // files.
    return SpriteAtlas::FromIndex("MinerAtlas", {{"page", "miner.png"}, {"sprites", sprites}},
                                  SpritePage::Create("miner", SurfacePtr(s)));
}

// The expected steps in the tests follow from these numbers. At 8 frames a second, walk has four
// frames and a pass of 0.5 s, or four steps; dig has two frames and a pass of 0.25 s, or two
// steps. Changing a frame count or rate here shifts the expected logs below.
std::shared_ptr<ArmatureData> MakeData() {
    auto data = std::make_shared<ArmatureData>();
    data->name = "miner";
    data->size = {120, 140};
    data->bones.push_back({"pick", "pick", {30, 10}, 0, {1, 1}, {40, 60}});
    ArmatureAnimationData walk;
    walk.name = "walk";
    walk.frameRate = 8;
    // An empty bone list means the frame says nothing about the pick, which then stands in its
    // rest pose.
    for (const char* f : {"walk0", "walk1", "walk2", "walk3"}) walk.frames.push_back({f, {}});
    // Only frame 2 moves the pick, so the bone test can see the pose both come and go. The offset
    // is added to the rest position: (30, 10) plus (5, -5) gives (35, 5).
    walk.frames[2].bones.push_back({"pick", {5, -5}, -30, {2, 1}, "pick_hit"});
    // Events are tied to a frame index, not to a time: frame 2 at 8 frames a second starts 0.25 s
    // into the pass.
    walk.events.push_back({2, "Event_StartEffect"});
    data->animations.push_back(walk);
    ArmatureAnimationData dig;
    dig.name = "dig";
    dig.frameRate = 8;
    // Used when Play is given no count. Walk leaves its count at the default, which plays
    // endlessly.
    dig.playTimes = 2;
    dig.frames = {{"dig0", {}}, {"dig1", {}}};
    dig.events.push_back({0, "Event_DigStart"});
    data->animations.push_back(dig);
    return data;
}

// Members are built in the order they are declared, and each reference needs the one before it:
// the figure needs its canvas, the armature its figure. The logging listener captures this, so a
// world must stay where it was built; a copy's events would land in the first world's log.
struct ArmatureWorld {
    Runtime runtime;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& figure = GameObject::Create("Miner", &canvas);
    Armature& armature = figure.AddComponent<Armature>();
    std::vector<std::string> log; // "type:name@frame", in order

    ArmatureWorld() {
        canvas.AddComponent<Canvas>();
        armature.SetData(MakeData(), MakeAtlas());
        for (const char* type :
             {ArmatureEvent::kFrameEvent, ArmatureEvent::kLoopComplete, ArmatureEvent::kComplete})
            armature.AddEventListener(type, [this](const ArmatureEvent& e) {
                // Gives lines such as "frameEvent:Event_StartEffect@2". For a frame event the name
                // is the event's own; for the two completion types it is the animation's.
                log.push_back(e.type + ":" + e.name + "@" + std::to_string(e.frame));
            });
    }
    // A count of 0 runs no step at all, which the duration test relies on when a frame lasts a
    // single step.
    void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) runtime.Step(dt);
    }
    // An empty string stands for nothing visible: no display image, a disabled one, or one without
    // a sprite.
    std::string Shown() const {
        Image* body = armature.display();
        return body && body->enabled() && body->sprite() ? body->sprite()->name : "";
    }
};

TEST(ArmaturePlayback, StepsThroughItsFramesAtTheFrameRate) {
    ArmatureWorld w;
    EXPECT_EQ(w.Shown(), "walk0") << "the first frame shows before anything plays";
    EXPECT_FALSE(w.armature.animation().isPlaying());
    w.armature.animation().Play("walk");
    // The first sample is taken before any step, so it proves that Play itself puts up walk0. Nine
    // steps then give ten samples: two full passes of four frames and the first two frames of a
    // third.
    std::vector<std::string> shown{w.Shown()};
    for (int i = 0; i < 9; ++i) {
        w.Step();
        shown.push_back(w.Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"walk0", "walk1", "walk2", "walk3", "walk0", "walk1", "walk2",
                                               "walk3", "walk0", "walk1"}));
    EXPECT_TRUE(w.armature.animation().isPlaying()) << "the data's own count is 0: endlessly";
}

// The steps per frame come from the pass length over the four frames. A pass of 1 s gives 0.25 s a
// frame, or two steps; 2 s gives four steps. Half speed doubles the natural single step to two,
// while a 1 s pass at double speed is back at one.
TEST(ArmaturePlayback, SetDurationAndTimeScaleStretchThePass) {
    struct Case {
        const char* name;
        float duration;  // 0 leaves it
        float timeScale; // of the armature's animation
        int stepsPerFrame;
    };
    for (auto c : {Case{"natural", 0, 1, 1}, Case{"one second a pass", 1, 1, 2}, Case{"two seconds", 2, 1, 4},
                   Case{"half speed overall", 0, 0.5f, 2}, Case{"stretched and sped up", 1, 2, 1}}) {
        ArmatureWorld w;
        // Set before Play to show that the scale belongs to the armature's animation and survives
        // the start of a new state.
        w.armature.animation().SetTimeScale(c.timeScale);
        AnimationState* state = w.armature.animation().Play("walk");
        ASSERT_NE(state, nullptr);
        if (c.duration > 0) {
            state->SetDuration(c.duration);
            EXPECT_FLOAT_EQ(state->duration(), c.duration) << c.name;
        }
        for (int frame = 1; frame <= 3; ++frame) {
            // Stops one step short of the change, where the old frame must still show; the single
            // step after it must bring the new one. Together they pin the change to an exact step,
            // neither early nor late.
            w.Step(c.stepsPerFrame - 1);
            EXPECT_EQ(w.Shown(), "walk" + std::to_string(frame - 1)) << c.name << ", before frame " << frame;
            w.Step();
            EXPECT_EQ(w.Shown(), "walk" + std::to_string(frame)) << c.name << ", frame " << frame;
        }
    }
}

TEST(ArmaturePlayback, FrameEventsComeOncePerPassAndTheLastPassCompletes) {
    ArmatureWorld w;
    AnimationState* state = w.armature.animation().Play("walk", 3);
    std::vector<int> eventSteps;
    int completes = 0;
    // This signal hands over just the event's name, so the moment has to be read from the
    // runtime's clock.
    w.armature.frameEvent().Add([&](const std::string& name) {
        EXPECT_EQ(name, "Event_StartEffect");
        eventSteps.push_back(w.runtime.time().frameCount);
    });
    w.armature.complete().Add([&](const std::string& name) {
        EXPECT_EQ(name, "walk");
        ++completes;
    });
    int start = w.runtime.time().frameCount;
    // Three passes take twelve steps. The other eight would reveal an event or a second completion
    // coming after the end.
    w.Step(20);
    // Frame 2 is entered at 0.25 s of each 0.5 s pass.
    EXPECT_EQ(eventSteps, (std::vector<int>{start + 2, start + 6, start + 10}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(state->currentPlayTimes(), 3);
    EXPECT_TRUE(state->isCompleted());
    EXPECT_FALSE(w.armature.animation().isPlaying());
    EXPECT_EQ(w.Shown(), "walk3") << "the last frame stays";
    // The last pass raises complete in place of loopComplete, so three passes log two loop ends
    // and one completion. Both carry frame 3, the last index of walk.
    EXPECT_EQ(w.log, (std::vector<std::string>{"frameEvent:Event_StartEffect@2", "loopComplete:walk@3",
                                               "frameEvent:Event_StartEffect@2", "loopComplete:walk@3",
                                               "frameEvent:Event_StartEffect@2", "complete:walk@3"}));
}

TEST(ArmaturePlayback, DefaultPlayTimesComeFromTheDataAndFrameZeroEventsFireOnTheFirstStep) {
    ArmatureWorld w;
    w.armature.animation().Play("dig"); // two passes in the data
    // Play already shows dig0, but the event on frame 0 waits for the first step.
    EXPECT_TRUE(w.log.empty());
    w.Step();
    EXPECT_EQ(w.log, (std::vector<std::string>{"frameEvent:Event_DigStart@0"}));
    w.Step(10);
    EXPECT_EQ(w.log, (std::vector<std::string>{"frameEvent:Event_DigStart@0", "loopComplete:dig@1",
                                               "frameEvent:Event_DigStart@0", "complete:dig@1"}));
    w.log.clear();
    // An explicit 0 overrides the two passes in the data and plays endlessly.
    w.armature.animation().Play("dig", 0);
    // That makes one event on the first step, then a loop end and a frame event on each of the
    // twenty even steps: 1 + 20 * 2 = 41.
    w.Step(40);
    // Endless: the first step enters frame 0; every second step ends a pass and enters
    // frame 0 of the next.
    EXPECT_EQ(w.log.size(), 41u);
}

TEST(ArmaturePlayback, FineStepsRaiseTheEventInTheFrameThatReachesIt) {
    ArmatureWorld w;
    w.armature.animation().Play("walk");
    float at = -1;
    w.armature.frameEvent().Add([&](const std::string&) {
        // Keeps the first arrival only. The reading is the runtime's absolute time, which equals
        // the animation's time here because nothing was stepped before Play.
        if (at < 0) at = static_cast<float>(w.runtime.time().time);
    });
    // A sixtieth has no exact float form, so the sum after fifteen steps may fall just short of
    // 0.25 and the event may come one step later. The bounds therefore allow one step plus a
    // little rounding.
    w.Step(30, 1.f / 60);
    EXPECT_GE(at, 0.25f - 1e-4f);
    EXPECT_LE(at, 0.25f + 1.f / 60 + 1e-4f);
}

// The step covers seven frames of 0.125 s. It passes frame 2 at 0.25 s, the loop end at 0.5 s and
// frame 2 again at 0.75 s, and stops on frame 3 of the second pass, before that pass ends at 1 s.
TEST(ArmaturePlayback, ALongStepRaisesEveryEventItCrossesInOrder) {
    ArmatureWorld w;
    w.armature.animation().Play("walk", 2);
    w.Step(1, 0.875f); // through the first pass and into the second pass's frame 3
    EXPECT_EQ(w.log, (std::vector<std::string>{"frameEvent:Event_StartEffect@2", "loopComplete:walk@3",
                                               "frameEvent:Event_StartEffect@2"}));
    EXPECT_EQ(w.Shown(), "walk3");
}

TEST(ArmaturePlayback, AListenerMayPlayAnotherAnimation) {
    ArmatureWorld w;
    w.armature.AddEventListener(ArmatureEvent::kFrameEvent, [&](const ArmatureEvent& e) {
        // The name check matters: dig raises a frame event of its own, and without the check that
        // event would start dig over again.
        if (e.name == "Event_StartEffect") w.armature.animation().Play("dig", 1);
    });
    w.armature.animation().Play("walk");
    w.Step(1, 0.875f); // would cross walk's loop end and frame 2 again, but dig takes over at frame 2
    EXPECT_EQ(w.armature.animation().lastAnimationName(), "dig");
    // The 0.625 s left of the step are dropped, not passed on to dig. They would have outlasted
    // its single 0.25 s pass.
    EXPECT_EQ(w.Shown(), "dig0");
    EXPECT_EQ(w.log, (std::vector<std::string>{"frameEvent:Event_StartEffect@2"}));
    w.Step();
    EXPECT_EQ(w.log.back(), "frameEvent:Event_DigStart@0");
}

TEST(ArmaturePlayback, StopHoldsAndUnknownNamesPlayNothing) {
    ArmatureWorld w;
    w.armature.animation().Play("walk");
    w.Step();
    w.armature.animation().Stop();
    w.Step(5);
    EXPECT_EQ(w.Shown(), "walk1");
    EXPECT_FALSE(w.armature.animation().isPlaying());
    // Playing the held state goes on from where it stopped: the next step shows walk2, not walk0.
    w.armature.animation().lastAnimationState()->Play();
    w.Step();
    EXPECT_EQ(w.Shown(), "walk2");

    EXPECT_EQ(w.armature.animation().Play("fly"), nullptr);
    EXPECT_EQ(w.armature.animation().lastAnimationName(), "walk") << "the running one goes on";
    // Puts up the given frame without running, so further steps leave it in place.
    AnimationState* held = w.armature.animation().GotoAndStopByFrame("walk", 3);
    ASSERT_NE(held, nullptr);
    w.Step(3);
    EXPECT_EQ(w.Shown(), "walk3");
}

// Busy has to be true straight after Play, before any step, and false again once the pass has
// ended. One pass of dig takes two steps, so it is still running after the first and over within
// the next three.
TEST(ArmaturePlayback, KeepsTheRuntimeBusyOnlyWhilePlaying) {
    ArmatureWorld w;
    w.Step(2);
    EXPECT_FALSE(w.runtime.Busy());
    w.armature.animation().Play("dig", 1);
    EXPECT_TRUE(w.runtime.Busy());
    w.Step();
    EXPECT_TRUE(w.runtime.Busy());
    w.Step(3);
    EXPECT_FALSE(w.runtime.Busy());
}

TEST(ArmatureBones, FramesPoseTheBonesOverTheirRestPose) {
    ArmatureWorld w;
    Image* pick = w.armature.bone("pick");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(w.figure.transform().sizeDelta(), Vector2(120, 140));
    // Called anew for each check, so that every comparison reads the pose left by the latest step.
    auto pose = [&] { return pick->transform(); };
    EXPECT_EQ(pose().anchoredPosition(), Vector2(30, 10));
    EXPECT_EQ(pose().sizeDelta(), Vector2(40, 60));
    EXPECT_EQ(pick->sprite()->name, "pick");
    w.armature.animation().Play("walk");
    w.Step(2); // frame 2 poses the pick
    EXPECT_EQ(pose().anchoredPosition(), Vector2(35, 5));
    EXPECT_FLOAT_EQ(pose().localEulerAngles().z, -30);
    EXPECT_EQ(pose().localScale(), Vector3(2, 1, 1));
    EXPECT_EQ(pick->sprite()->name, "pick_hit");
    w.Step(); // frame 3 does not: back to rest
    EXPECT_EQ(pose().anchoredPosition(), Vector2(30, 10));
    EXPECT_FLOAT_EQ(pose().localEulerAngles().z, 0);
    EXPECT_EQ(pick->sprite()->name, "pick");
    // The children draw in order: the body, then the bones.
    ASSERT_EQ(w.figure.childCount(), 2u);
    EXPECT_EQ(w.figure.child(0)->name(), "Display");
    EXPECT_EQ(w.figure.child(1)->name(), "pick");
}

// Copied in the middle of playing, the new armature must hold its own display and pick. If it kept
// the original's, both would draw on the same children and stopping one would not show.
TEST(ArmatureBones, ACopyAnimatesOnItsOwnChildren) {
    ArmatureWorld w;
    w.armature.animation().Play("walk");
    GameObject& copy = Instantiate(w.figure, &w.canvas);
    Armature* other = copy.GetComponent<Armature>();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->display()->gameObject().IsChildOf(copy));
    EXPECT_TRUE(other->bone("pick")->gameObject().IsChildOf(copy));
    other->animation().Stop();
    // Steps both figures together: the original moves on to walk1 while the stopped copy keeps
    // walk0.
    w.Step();
    EXPECT_EQ(w.Shown(), "walk1");
    EXPECT_EQ(other->display()->sprite()->name, "walk0");
}

TEST(ArmatureData, ReadsTheJsonFormat) {
    // A frame may be a bare sprite name or an object that also poses bones by name; the text uses
    // both forms. It leaves out the bone's scale to show that it defaults to (1, 1).
    auto doc = nlohmann::json::parse(R"({
        "name": "miner", "atlas": "NewMainSpriteAtlas", "size": [120, 140],
        "bones": [{"name": "pick", "sprite": "pick", "position": [30, 10], "size": [40, 60]}],
        "animations": [{
            "name": "newAnimation_1", "frameRate": 12, "playTimes": 3,
            "frames": ["walk0", {"sprite": "walk1", "bones": {"pick": {"offset": [0, 4], "rotation": -30}}}],
            "events": [{"frame": 1, "name": "Event_StartEffect"}]
        }]
    })");
    auto data = ArmatureData::FromJson(doc, "test");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->atlas, "NewMainSpriteAtlas");
    EXPECT_EQ(data->size, Vector2(120, 140));
    ASSERT_EQ(data->bones.size(), 1u);
    EXPECT_EQ(data->bones[0].scale, Vector2(1, 1));
    const ArmatureAnimationData* anim = data->FindAnimation("newAnimation_1");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->playTimes, 3);
    // The duration is that of one pass, frames over rate; the three play times do not enter into
    // it.
    EXPECT_FLOAT_EQ(anim->duration(), 2.f / 12);
    ASSERT_EQ(anim->frames.size(), 2u);
    EXPECT_EQ(anim->frames[0].sprite, "walk0");
    ASSERT_EQ(anim->frames[1].bones.size(), 1u);
    // The bone's name is resolved to its place in the bones list, here the first.
    EXPECT_EQ(anim->frames[1].bones[0].boneIndex, 0);
    EXPECT_EQ(anim->frames[1].bones[0].offset, Vector2(0, 4));
    EXPECT_FLOAT_EQ(anim->frames[1].bones[0].rotation, -30);
    ASSERT_EQ(anim->events.size(), 1u);
    EXPECT_EQ(anim->events[0].name, "Event_StartEffect");

    // One bad part refuses the whole document instead of loading the rest: a top level that is not
    // an object, an animation without a name, a frame rate of 0, a size with one number, a frame
    // that is a number.
    for (const char* bad :
         {R"([1, 2])", R"({"animations": [{"frames": []}]})",
          R"({"animations": [{"name": "a", "frameRate": 0, "frames": []}]})",
          R"({"size": [1], "animations": []})", R"({"animations": [{"name": "a", "frames": [3]}]})"})
        EXPECT_EQ(ArmatureData::FromJson(nlohmann::json::parse(bad), "bad"), nullptr) << bad;
}

} // namespace
