// The real binary opens the game's main scene and reports the run and the board.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;

TEST(GameBinary, OpensTheMainSceneAndReportsRunAndBoard) {
    ScratchDir dir;
    auto r = RunPlintor({"--headless", "--data-dir", AppTest::GuideDone(dir / "data"), "--seed", "3",
                         "--script", dir.Script({R"({"cmd":"frames","n":2})", R"({"cmd":"state"})"})});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 2u) << r.out;
    const auto& state = answers[1];
    EXPECT_EQ(state["scene"], "GameMain");
    ASSERT_TRUE(state.contains("run")) << state.dump();
    EXPECT_EQ(state["run"]["level"], 1);
    EXPECT_EQ(state["run"]["target"], 100);
    ASSERT_EQ(state["board"].size(), 8u);
    for (auto& row : state["board"]) {
        ASSERT_EQ(row.size(), 8u);
        for (auto& cell : row) EXPECT_EQ(cell, -1);
    }
}

// A script may press a button before any frame has been stepped: the screens have set
// themselves up by the time the press arrives.
TEST(GameBinary, TheFirstLineOfAScriptCanPressAButton) {
    struct Case {
        const char* button;
        const char* shownObject; // an object that the press shows
        const char* screen;      // and the screen that `state` then lists last
    };
    for (Case c :
         {Case{"BtnPlayGame", "UiPlaying", "UiPlaying"}, Case{"BtnRank", "UiRankBoard", "UI_StudentInfo"}}) {
        ScratchDir dir;
        auto r = RunPlintor(
            {"--headless", "--data-dir", AppTest::GuideDone(dir / "data"), "--seed", "3", "--script",
             dir.Script({std::string(R"({"cmd":"tap","name":")") + c.button + R"("})",
                         R"({"cmd":"frames","n":2})", R"({"cmd":"tree"})", R"({"cmd":"state"})"})});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto answers = r.answers();
        ASSERT_EQ(answers.size(), 4u) << r.out;
        ASSERT_FALSE(answers[3]["screens"].empty()) << c.button;
        EXPECT_EQ(answers[3]["screens"].back(), c.screen) << answers[3]["screens"];
        EXPECT_EQ(answers[0], nlohmann::json({{"ok", true}})) << c.button;
        bool shown = false;
        for (auto& object : answers[2]["objects"])
            if (object["name"] == c.shownObject) shown = object["active"].get<bool>();
        EXPECT_TRUE(shown) << c.button << " did not show " << c.shownObject;
    }
}
