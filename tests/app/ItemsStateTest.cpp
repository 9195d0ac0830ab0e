// The state answer reports the stored item counts and diamonds, only in the main scene.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

#include <fstream>

using AppTest::RunPlintor;
using AppTest::ScratchDir;

TEST(ItemsState, ReportsTheStoredCountsInTheMainSceneOnly) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "data");
    // The stream is a temporary that closes at the end of this statement, so the game finds a
    // complete file when it starts.
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"1ItemNum": 3, "2ItemNum": 1, "3ItemNum": 2, "DiamondNum": 12.5})";
    const std::string script = dir.Script({R"({"cmd":"frames","n":2})", R"({"cmd":"state"})"});
    const std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--script",
                                        script};

    auto main = RunPlintor(args);
    ASSERT_EQ(main.exitCode, 0) << main.err;
    auto answers = main.answers();
    ASSERT_EQ(answers.size(), 2u) << main.out;
    const auto& state = answers[1];
    ASSERT_TRUE(state.contains("items")) << state.dump();
    // The numbered keys map to named items: "1ItemNum" is remove, "2ItemNum" is turn and
    // "3ItemNum" is renew. The three counts differ, so swapped keys would show.
    EXPECT_EQ(state["items"], (nlohmann::json{{"remove", 3}, {"turn", 1}, {"renew", 2}}));
    EXPECT_EQ(state["diamonds"], 12.5);

    // The same data directory is used again, so the counts are still stored and only the scene can
    // account for their absence from the answer.
    std::vector<std::string> demoArgs = args;
    demoArgs.insert(demoArgs.end(), {"--scene", "Demo"});
    auto demo = RunPlintor(demoArgs);
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    auto other = demo.answers();
    ASSERT_EQ(other.size(), 2u) << demo.out;
    EXPECT_FALSE(other[1].contains("items")) << other[1].dump();
    EXPECT_FALSE(other[1].contains("diamonds"));
}
