// `cmake --install` lays out a game that runs: installed into a fresh prefix, the binary finds
// its assets, atlases, sounds and font there and reaches the home screen from another folder.
#include "tests/app/PlintorProcess.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using AppTest::RunProgram;
using AppTest::ScratchDir;

TEST(Install, TheInstalledGameRunsFromAnotherFolderToTheHomeScreen) {
    ScratchDir dir;
    const fs::path prefix = dir / "prefix", elsewhere = dir / "elsewhere", data = dir / "data";
    // The game runs with this folder as its working directory and writes its screenshot here, so
    // it must exist first. The prefix is left for the install step to create.
    fs::create_directories(elsewhere);
    auto install =
        RunProgram(PLINTOR_CMAKE, {"--install", PLINTOR_BUILD_DIR, "--prefix", prefix.string()}, 120);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    const fs::path binary = prefix / "bin" / "plintor";
    ASSERT_TRUE(fs::is_regular_file(binary));
    const fs::path share = prefix / "share" / "plintor";
    // Each missing file is reported by itself and the test goes on, whereas a missing binary stops
    // it above, since nothing after that could run.
    for (const char* file : {"atlas/UIAtlas.json", "atlas/UIAtlas.png", "audio/bgm/e_BGM2.wav", "CSVRoot",
                             "fonts/wqy-microhei.ttc", "fonts/wqy-microhei-copyright.txt"})
        EXPECT_TRUE(fs::exists(share / file)) << file;

    const std::string script = (dir / "home.jsonl").string();
    {
        // The inner scope closes the stream, so the whole script is on disk before the first game
        // process reads it.
        std::ofstream out(script);
        out << R"({"cmd":"frames","n":30})"
            << "\n"
            << R"({"cmd":"state"})"
            << "\n";
    }
    // The installed layout, and a copy unpacked anywhere with its data in "assets" beside it.
    const fs::path portable = dir / "portable";
    // copy_file does not create parent folders, so this one has to be there before the binary is
    // copied.
    fs::create_directories(portable);
    fs::copy_file(binary, portable / "plintor");
    fs::copy(share, portable / "assets", fs::copy_options::recursive);
    // Each binary is paired with the data folder it must report. Both runs use the same data
    // directory, so the second starts from whatever the first stored.
    for (const auto& [game, folder] :
         {std::pair{binary, share}, std::pair{portable / "plintor", portable / "assets"}}) {
        auto run = RunProgram(game.string(),
                              {"--headless", "--data-dir", data.string(), "--script", script, "--seed", "3",
                               "--screenshot", (elsewhere / "home.png").string()},
                              60, elsewhere);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto answers = run.answers();
        ASSERT_EQ(answers.size(), 2u) << run.out;
        EXPECT_NE(answers[1]["screens"].dump().find("UiGameHome"), std::string::npos) << answers[1];
        EXPECT_NE(run.err.find("Reading the game's data from " + folder.lexically_normal().string()),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("Resources: no"), std::string::npos) << run.err;
        // This searches the whole error output, so any logged line containing "font" fails the
        // test, even a harmless one or a path.
        EXPECT_EQ(run.err.find("font"), std::string::npos) << run.err;
        EXPECT_GT(fs::file_size(elsewhere / "home.png"), 20'000u);
        // Without this, a second run that wrote no picture would still pass the size check on the
        // first run's file.
        fs::remove(elsewhere / "home.png");
    }
}

} // namespace
