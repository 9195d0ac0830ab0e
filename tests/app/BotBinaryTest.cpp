// The real binary: "dragpiece" on a run started from the home screen, and --bot.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

#include <fstream>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

// Starts the program as a child process without a window and judges it by its exit code and the
// JSON answers it prints. The drag test runs it twice with one seed: the first run shows which
// piece lies in slot 0, and the second repeats the same opening commands and adds drags worked out
// from that piece. Answers are matched to commands by position, so a command added to this opening
// shifts the indices used below. The bot tests send no script and read a single summary instead.
const std::vector<std::string> kStartRun = {R"({"cmd":"frames","n":30})",
                                            R"({"cmd":"tap","name":"BtnPlayGame"})",
                                            R"({"cmd":"frames","n":60})", R"({"cmd":"state"})"};

// The name picks both the data folder and the script file, so two runs in one scratch folder share
// no stored data.
AppTest::ProcessResult Play(const ScratchDir& dir, const std::string& name, std::vector<std::string> script) {
    return RunPlintor({"--headless", "--data-dir", AppTest::GuideDone(dir / name), "--seed", "21", "--script",
                       dir.Script(script, name + ".jsonl")});
}

} // namespace

TEST(DragPieceBinary, PlacesAPieceOfARunStartedFromHomeAndRefusesABadSlot) {
    ScratchDir dir;
    // A first look at the run: the same seed deals the same pieces in the second.
    auto look = Play(dir, "look", kStartRun);
    ASSERT_EQ(look.exitCode, 0) << look.err;
    auto answers = look.answers();
    ASSERT_EQ(answers.size(), 4u) << look.out;
    // The state command comes fourth in the opening, hence index 3. This is a copy because answers
    // is overwritten by the second run while these values are still compared.
    const json before = answers[3];
    ASSERT_TRUE(before["run"]["playing"]) << before.dump();
    const json matrix = before["slots"][0]["matrix"];
    ASSERT_FALSE(before["slots"][0]["empty"]);

    // The piece's rectangle with its top-left on (2, 2), so the first square's cell is
    // (2, 2 + the column of the first 1).
    int first = 0;
    while (matrix[0][first] != 1) ++first;
    // With a top row of 0 1 1, first is 1 and the cell asked is (2, 3), which puts the rectangle's
    // corner on (2, 2).
    json drag = {{"cmd", "dragpiece"}, {"slot", 0}, {"cell", {2, 2 + first}}};
    std::vector<std::string> script = kStartRun;
    // These five commands get answers 4 to 8: the drag, the state after it, a slot out of range,
    // the slot just emptied, and the final state.
    for (const std::string& line :
         {drag.dump(), std::string(R"({"cmd":"state"})"),
          std::string(R"({"cmd":"dragpiece","slot":5,"cell":[0,0]})"),
          std::string(R"({"cmd":"dragpiece","slot":0,"cell":[0,0]})"), std::string(R"({"cmd":"state"})")})
        script.push_back(line);
    auto r = Play(dir, "play", script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    answers = r.answers();
    ASSERT_EQ(answers.size(), 9u) << r.out;
    ASSERT_EQ(answers[3]["slots"], before["slots"]) << "the seed deals the same pieces";

    EXPECT_EQ(answers[4], json({{"ok", true}}));
    const json& placed = answers[5];
    int squares = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            // Board cell (3, 4) maps to matrix cell (1, 2). The range tests come first so that the
            // matrix is not indexed outside its bounds.
            int di = i - 2, dj = j - 2;
            bool covered = di >= 0 && dj >= 0 && di < static_cast<int>(matrix.size()) &&
                           dj < static_cast<int>(matrix[0].size()) && matrix[di][dj] == 1;
            squares += covered;
            EXPECT_EQ(placed["board"][i][j], covered ? before["slots"][0]["state"] : json(-1))
                << i << "," << j;
        }
    // One point for each square, as the piece completes no line on an otherwise empty board.
    EXPECT_EQ(placed["run"]["score"], before["run"]["score"].get<int>() + squares);
    EXPECT_TRUE(placed["slots"][0]["empty"]);

    EXPECT_TRUE(answers[6].contains("error")) << answers[6].dump();
    EXPECT_TRUE(answers[7].contains("error")) << "slot 0 is empty now: " << answers[7].dump();
    EXPECT_EQ(answers[8]["board"], placed["board"]) << "the run goes on unchanged";
    EXPECT_TRUE(answers[8]["run"]["playing"]);
}

TEST(BotBinary, PlaysRunsAndTheSameSeedGivesTheSameSummary) {
    ScratchDir dir;
    json summaries[2];
    for (int k = 0; k < 2; ++k) {
        auto r =
            RunPlintor({"--headless", "--data-dir", AppTest::GuideDone(dir / ("data" + std::to_string(k))),
                        "--seed", "12", "--bot", "1"},
                       120);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        auto answers = r.answers();
        ASSERT_EQ(answers.size(), 1u) << r.out;
        summaries[k] = answers[0];
    }
    const json& s = summaries[0];
    EXPECT_TRUE(s["error"].is_null()) << s.dump();
    EXPECT_EQ(s["runs"], 1);
    EXPECT_GT(s["placements"].get<int>(), 0);
    EXPECT_GT(s["bestScore"].get<int>(), 0);
    EXPECT_EQ(s["meanScore"].get<double>(), s["bestScore"].get<double>()) << "one run";
    EXPECT_EQ(s["revives"], 1) << "the one revive of a run is taken";
    for (const char* key : {"remove", "turn", "renew"}) EXPECT_TRUE(s["itemsUsed"].contains(key)) << key;
    EXPECT_GT(s["placementsPerSecond"].get<double>(), 0);

    // The speed depends on the clock, not on the seed, so it is dropped from copies before the
    // rest is compared.
    json a = summaries[0], b = summaries[1];
    a.erase("placementsPerSecond");
    b.erase("placementsPerSecond");
    EXPECT_EQ(a, b);
}

// A new player's first run is the guide: the bot plays its fixed placements and its closing
// tap, then ordinary runs, and the store keeps the guide finished.
TEST(BotBinary, PlaysTheGuideFromAFreshDataFolder) {
    ScratchDir dir;
    auto r =
        RunPlintor({"--headless", "--data-dir", (dir / "fresh").string(), "--seed", "12", "--bot", "2"}, 120);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 1u) << r.out;
    EXPECT_TRUE(answers[0]["error"].is_null()) << answers[0].dump();
    EXPECT_EQ(answers[0]["runs"], 2);
    EXPECT_GE(answers[0]["bestScore"].get<int>(), 169) << "the guide alone scores 169";
    std::ifstream prefs(dir / "fresh" / "prefs.json");
    json stored = json::parse(prefs, nullptr, false);
    // The default of -1 makes a missing key fail the comparison.
    EXPECT_EQ(stored.value("GuideId", -1), 4) << stored.dump();
}
