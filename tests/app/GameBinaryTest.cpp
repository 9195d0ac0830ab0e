// The real binary opens the game's main scene and reports the run and the board.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;

TEST(GameBinary, OpensTheMainSceneAndReportsRunAndBoard) {
    ScratchDir dir;
    auto r = RunPlintor({"--headless", "--data-dir", (dir / "data").string(), "--seed", "3", "--script",
                         dir.Script({R"({"cmd":"frames","n":2})", R"({"cmd":"state"})"})});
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
