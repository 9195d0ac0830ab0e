/*
 * Sends AutomationRunner one JSON line at a time and checks both its answer and the pointer
 * samples that each stepped frame was given. RecordingHost sits between the runner and a bare
 * runtime: it takes the queued input, keeps it as one entry per frame and steps the runtime by a
 * sixtieth of a second. Counting those entries therefore measures how long a command ran, and
 * their contents show what it pressed. Each test builds a fresh host, which also resets the input.
 */
#include "app/AutomationRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using App::AutomationRunner;
using App::Json;
using Engine::PointerAction;
using Engine::PointerSample;
using Engine::Vector2;

namespace {

// Steps a bare runtime and keeps what each frame was given.
class RecordingHost : public App::AutomationHost {
public:
    Engine::Runtime runtime;
    std::vector<std::vector<PointerSample>> frames; // the pointer samples each frame got
    std::vector<std::string> screenshots;
    // Over a thousand million frames, far beyond what the tests step; a test lowers it to make the
    // run end under a command.
    int frameLimit = 1 << 30;
    bool quit = false;

    RecordingHost() {
        runtime.scenes().RegisterScene("Test", [](Engine::Scene&) {});
        runtime.scenes().LoadScene("Test");
        Engine::Input::Reset();
    }
    bool StepFrame() override {
        // A refused frame is not recorded, so frames.size() stops exactly at the limit.
        if (quit || static_cast<int>(frames.size()) >= frameLimit) return false;
        // Taken before the step, and kept even when empty, so that entry i always belongs to frame
        // i.
        frames.push_back(Engine::Input::TakeQueued());
        runtime.Step(1.f / 60.f);
        return true;
    }
    bool Screenshot(const std::filesystem::path& file) override {
        screenshots.push_back(file.string());
        // Fails for every extension but ".png", which lets a test provoke a failed screenshot
        // without touching the disk.
        return file.extension() == ".png";
    }
    void Quit() override { quit = true; }
};

// A line without an answer fails the test here and yields a null Json, so the caller can carry on
// with its own checks.
Json Answer(AutomationRunner& runner, const std::string& line) {
    auto answer = runner.HandleLine(line);
    EXPECT_TRUE(answer) << line;
    return answer ? Json::parse(*answer) : Json();
}

// "error" must be the only key: an answer that carries a result beside it does not count as
// refused.
bool IsError(const Json& answer) {
    return answer.is_object() && answer.contains("error") && answer.size() == 1;
}

} // namespace

TEST(AutomationRunner, AnswersEveryBadLineWithAnErrorAndGoesOn) {
    RecordingHost host;
    AutomationRunner runner(host);
    // The lines go from text that is no JSON object, through unknown commands and missing or
    // mistyped fields, to numbers out of range. Some of those would break a plain conversion: 3e9
    // is above the largest 32-bit int, 4e7 s is 2.4e9 frames, -0.5 would be cut to 0, and 1e300
    // and -1e39 do not fit a float.
    for (const char* line : {"{not json",
                             "[1,2]",
                             "42",
                             R"({"nocmd":1})",
                             R"({"cmd":7})",
                             R"({"cmd":"dance"})",
                             R"({"cmd":"wait"})",
                             R"({"cmd":"wait","seconds":"1"})",
                             R"({"cmd":"wait","seconds":-1})",
                             R"({"cmd":"frames","n":1.5})",
                             R"({"cmd":"down","x":1})",
                             R"({"cmd":"drag","from":[0,0],"to":[1],"seconds":0.1})",
                             R"({"cmd":"tap"})",
                             R"({"cmd":"tap","name":"Nobody"})",
                             R"({"cmd":"screenshot"})",
                             R"({"cmd":"screenshot","file":"shot.bmp"})",
                             R"({"cmd":"frames","n":3e9})",
                             R"({"cmd":"frames","n":-0.5})",
                             R"({"cmd":"wait","seconds":4e7})",
                             R"({"cmd":"wait","seconds":1e300})",
                             R"({"cmd":"drag","from":[0,0],"to":[1,1],"seconds":4e7})",
                             R"({"cmd":"down","x":1e300,"y":0})",
                             R"({"cmd":"drag","from":[0,-1e39],"to":[1,1],"seconds":0.1})"})
        EXPECT_TRUE(IsError(Answer(runner, line))) << line;
    EXPECT_TRUE(host.frames.empty()) << "a refused command ran frames";
    EXPECT_FALSE(runner.HandleLine("   ")); // a blank line is no command
    // The same runner still obeys after all the refusals.
    EXPECT_EQ(Answer(runner, R"({"cmd":"frames","n":2})"), Json({{"ok", true}}));
    EXPECT_EQ(host.frames.size(), 2u);
}

// A line nested deeper than any command is refused before a tree is built; the run goes on.
TEST(AutomationRunner, RefusesALineNestedTooDeep) {
    RecordingHost host;
    AutomationRunner runner(host);
    // But for the extra "x" this is a valid one-frame command, so the depth alone can be the
    // reason for refusing it.
    const std::string deep =
        R"({"cmd":"frames","n":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Json answer = Answer(runner, deep);
    ASSERT_TRUE(IsError(answer));
    EXPECT_NE(answer["error"].get<std::string>().find("deeper than"), std::string::npos) << answer;
    // Sixty nested arrays inside the object are still accepted, and the unknown field "x" is no
    // error.
    const std::string shallow =
        R"({"cmd":"frames","n":1,"x":)" + std::string(60, '[') + std::string(60, ']') + "}";
    EXPECT_EQ(Answer(runner, shallow), Json({{"ok", true}}));
    EXPECT_EQ(host.frames.size(), 1u);
}

// The largest counts and durations allowed really step, frame by frame, until the run stops them.
TEST(AutomationRunner, LongCountsAndDurationsReallyStep) {
    // 1000000 s is 60 million frames, so the limit of 300 cuts each line short. The last line
    // shows that a count written as 1e8 is accepted as a whole number.
    for (const std::string line : {R"({"cmd":"frames","n":100000000})", R"({"cmd":"wait","seconds":1000000})",
                                   R"({"cmd":"frames","n":1e8})"}) {
        RecordingHost host;
        host.frameLimit = 300;
        AutomationRunner runner(host);
        Json answer = Answer(runner, line);
        EXPECT_EQ(host.frames.size(), 300u) << line;
        EXPECT_TRUE(IsError(answer)) << line << " " << answer; // the run ended under it
    }
}

TEST(AutomationRunner, WaitsWholeFramesOfTheSimulatedTime) {
    struct Case {
        double seconds;
        size_t frames;
    };
    // The frames are seconds times 60, with a part frame made whole: 0.26 s is 15.6 frames and
    // steps 16, 1/120 s is half a frame and steps 1. A full second must give 60, not 61 through a
    // rounding error.
    for (auto c : {Case{0, 0}, Case{1, 60}, Case{0.5, 30}, Case{0.26, 16}, Case{1.0 / 120, 1}}) {
        RecordingHost host;
        AutomationRunner runner(host);
        EXPECT_EQ(Answer(runner, Json{{"cmd", "wait"}, {"seconds", c.seconds}}.dump()), Json({{"ok", true}}));
        EXPECT_EQ(host.frames.size(), c.frames) << c.seconds;
    }
}

TEST(AutomationRunner, PressesAndReleasesATappedObjectInSeparateFramesAtItsCentre) {
    RecordingHost host;
    AutomationRunner runner(host);
    auto& button = Engine::GameObject::Create("Button");
    // With no parent and its pivot in the middle, the anchored position is also the centre where
    // the tap has to land.
    button.transform().SetAnchoredPosition({100, -200});
    button.transform().SetSizeDelta({300, 100});
    auto& hidden = Engine::GameObject::Create("Hidden");
    hidden.SetActive(false);

    EXPECT_EQ(Answer(runner, R"({"cmd":"tap","name":"Button"})"), Json({{"ok", true}}));
    // Down and Up need a frame each, or the game would see the press and the release at the same
    // moment.
    ASSERT_EQ(host.frames.size(), 2u);
    ASSERT_EQ(host.frames[0].size(), 1u);
    ASSERT_EQ(host.frames[1].size(), 1u);
    EXPECT_EQ(host.frames[0][0].action, PointerAction::Down);
    EXPECT_EQ(host.frames[1][0].action, PointerAction::Up);
    EXPECT_EQ(host.frames[0][0].position, Vector2(100, -200));
    EXPECT_EQ(host.frames[1][0].position, Vector2(100, -200));

    // An inactive object cannot be tapped, though it exists under that name.
    EXPECT_TRUE(IsError(Answer(runner, R"({"cmd":"tap","name":"Hidden"})")));
    EXPECT_EQ(Answer(runner, R"({"cmd":"tap","path":"Button"})"), Json({{"ok", true}}));
}

TEST(AutomationRunner, RefusesUnpressedATapWhoseCentreSomethingElseCovers) {
    RecordingHost host;
    AutomationRunner runner(host);
    auto& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& button = Engine::GameObject::Create("Button", &canvas);
    button.transform().SetAnchoredPosition({100, -200});
    button.transform().SetSizeDelta({300, 100});
    button.AddComponent<Engine::Image>();
    Engine::GameObject::Create("Label", &button); // no graphic: a press on it is the button's
    auto& window = Engine::GameObject::Create("Window", &canvas);
    // Centred on the canvas, the window spans -400 to 400 both ways and so covers the button's
    // centre at (100, -200). Being the later sibling, it lies on top.
    window.transform().SetSizeDelta({800, 800});
    window.AddComponent<Engine::Image>();

    for (const char* line :
         {R"({"cmd":"tap","name":"Button"})", R"({"cmd":"tap","path":"Canvas/Button/Label"})"}) {
        Json answer = Answer(runner, line);
        ASSERT_TRUE(IsError(answer)) << line << " " << answer.dump();
        // The error names the object in the way, so a script's author can see what blocked the
        // tap.
        EXPECT_NE(answer["error"].get<std::string>().find("'Window'"), std::string::npos) << answer.dump();
    }
    // Two refused taps of 60 frames each.
    ASSERT_EQ(host.frames.size(), 120u) << "each waited a second for the window to go";
    for (const auto& frame : host.frames) EXPECT_TRUE(frame.empty()) << "nothing was pressed";
    host.frames.clear();

    // A plate that takes no press lets it through to what lies beneath: nothing covers it.
    auto& plate = Engine::GameObject::Create("Plate", &canvas);
    // The plate has no Image, so the press at its centre (0, 0) falls through to the window, and
    // the tap is still accepted.
    plate.transform().SetSizeDelta({100, 100});
    EXPECT_EQ(Answer(runner, R"({"cmd":"tap","name":"Plate"})"), Json({{"ok", true}}));
    ASSERT_EQ(host.frames.size(), 2u);
    EXPECT_EQ(host.frames[0][0].position, Vector2(0, 0));
    host.frames.clear();

    // With the window gone, the label's centre is the button's, and the button receiving the press
    // counts as the label's own tap.
    window.SetActive(false);
    EXPECT_EQ(Answer(runner, R"({"cmd":"tap","path":"Canvas/Button/Label"})"), Json({{"ok", true}}));
    EXPECT_EQ(Answer(runner, R"({"cmd":"tap","name":"Button"})"), Json({{"ok", true}}));
    // Two taps of two frames each.
    ASSERT_EQ(host.frames.size(), 4u);
    EXPECT_EQ(host.frames[0][0].position, Vector2(100, -200));
}

TEST(AutomationRunner, DragsDownMovesOnceAFrameAndUp) {
    RecordingHost host;
    AutomationRunner runner(host);
    EXPECT_EQ(Answer(runner, R"({"cmd":"drag","from":[0,0],"to":[100,-50],"seconds":0.05})"),
              Json({{"ok", true}}));
    // 0.05 s is three frames of moves, between a frame for the press and one for the release.
    ASSERT_EQ(host.frames.size(), 5u);
    std::vector<PointerAction> actions;
    for (auto& f : host.frames) {
        // One sample per frame: moves are neither bunched together nor skipped.
        ASSERT_EQ(f.size(), 1u);
        actions.push_back(f[0].action);
    }
    EXPECT_EQ(actions, (std::vector{PointerAction::Down, PointerAction::Move, PointerAction::Move,
                                    PointerAction::Move, PointerAction::Up}));
    EXPECT_EQ(host.frames[0][0].position, Vector2(0, 0));
    // The first of three equal moves: a third of the way from 0 to 100. The third lands exactly on
    // the end point, and the release stays there.
    EXPECT_NEAR(host.frames[1][0].position.x, 33.33f, 0.01f);
    EXPECT_EQ(host.frames[3][0].position, Vector2(100, -50));
    EXPECT_EQ(host.frames[4][0].position, Vector2(100, -50));
}

TEST(AutomationRunner, ListsTheTreeWithPathsActivityAndCanvasRectangles) {
    RecordingHost host;
    AutomationRunner runner(host);
    auto& root = Engine::GameObject::Create("Root");
    root.transform().SetSizeDelta({1080, 1920});
    auto& child = Engine::GameObject::Create("Child", &root);
    // The offset, the size and a scale on one axis all differ, so a rectangle that ignored any of
    // them would come out wrong.
    child.transform().SetAnchoredPosition({-100, 50});
    child.transform().SetSizeDelta({200, 40});
    child.transform().SetLocalScale({2, 1, 1});
    child.SetActive(false);

    Json tree = Answer(runner, R"({"cmd":"tree"})");
    ASSERT_TRUE(tree.contains("objects"));
    // Inactive objects are listed too, and the parent comes before its child.
    ASSERT_EQ(tree["objects"].size(), 2u);
    EXPECT_EQ(tree["objects"][0]["path"], "Root");
    // A rectangle is its lower left corner, then width and height: 1080 by 1920 around (0, 0)
    // starts at (-540, -960).
    EXPECT_EQ(tree["objects"][0]["rect"], Json({-540, -960, 1080, 1920}));
    EXPECT_EQ(tree["objects"][1]["name"], "Child");
    EXPECT_EQ(tree["objects"][1]["path"], "Root/Child");
    EXPECT_EQ(tree["objects"][1]["active"], false);
    // The scale doubles the width to 400, so the left edge is -100 - 200 = -300; the height stays
    // 40 and the bottom is 50 - 20 = 30.
    EXPECT_EQ(tree["objects"][1]["rect"], Json({-300, 30, 400, 40}));
}

TEST(AutomationRunner, LetsTheGameAddCommandsAndStateFields) {
    RecordingHost host;
    AutomationRunner runner(host);
    runner.AddCommand("hop", [](const Json& c, AutomationRunner& r) {
        // A game command may step frames itself through the runner it is handed.
        r.StepFrames(static_cast<int>(AutomationRunner::NumberField(c, "times")));
        return Json{{"hopped", c["times"]}};
    });
    runner.AddStateField("score", [] { return std::optional<Json>(120); });
    runner.AddStateField("board", [] { return std::optional<Json>(); }); // not built yet: absent

    EXPECT_EQ(Answer(runner, R"({"cmd":"hop","times":3})"), Json({{"hopped", 3}}));
    EXPECT_EQ(host.frames.size(), 3u);
    // Without "times" the command ends in an error answer, just as a built-in one does.
    EXPECT_TRUE(IsError(Answer(runner, R"({"cmd":"hop"})")));
    // Compared as text, so the order of the fields counts; "board" has no value and leaves no key,
    // not even a null.
    EXPECT_EQ(Answer(runner, R"({"cmd":"state"})").dump(), R"({"scene":"Test","score":120})");
}

TEST(AutomationRunner, EndsACommandWithAnErrorWhenTheRunEndsUnderIt) {
    RecordingHost host;
    host.frameLimit = 10;
    AutomationRunner runner(host);
    EXPECT_EQ(Answer(runner, R"({"cmd":"frames","n":4})"), Json({{"ok", true}}));
    // Four of the ten frames are used, so the wait gets six of the 60 it needs before the host
    // refuses.
    EXPECT_TRUE(IsError(Answer(runner, R"({"cmd":"wait","seconds":1})")));
    EXPECT_EQ(host.frames.size(), 10u);

    RecordingHost quitting;
    AutomationRunner r2(quitting);
    EXPECT_EQ(Answer(r2, R"({"cmd":"quit"})"), Json({{"ok", true}}));
    // Quitting shows in both places: the runner's flag and the call to the host.
    EXPECT_TRUE(r2.quitRequested());
    EXPECT_TRUE(quitting.quit);
}
