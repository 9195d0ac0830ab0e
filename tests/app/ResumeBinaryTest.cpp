// The real binary: a run survives the app being killed, and comes back from the home screen.
#include "model/SavedRun.h"
#include "tests/app/PlintorProcess.h"

#include <fstream>
#include <random>
#include <set>

#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

// A store that is missing or half written comes back as a discarded value, which the is_object
// check after a kill turns into a failure.
json ReadPrefs(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Replaces the whole store, so a key left out of prefs is gone at the next start.
void WritePrefs(const std::filesystem::path& dir, const json& prefs) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << prefs.dump();
}

// The name becomes the script's file name, which keeps the scripts of several runs in one
// directory apart. The run has the default limit of 20 seconds.
AppTest::ProcessResult Script(const ScratchDir& scratch, const std::filesystem::path& data,
                              const std::vector<std::string>& lines, const std::string& name) {
    return RunPlintor({"--headless", "--data-dir", data.string(), "--seed", "4", "--script",
                       scratch.Script(lines, name + ".jsonl")});
}

// The slots of the state answer for a saved run: each piece turned by its turns.
json SlotMatrices(const json& state) {
    // An empty slot becomes null instead of being skipped, so positions stay in line with the
    // saved slots.
    json out = json::array();
    for (const json& s : state["slots"]) out.push_back(s["empty"].get<bool>() ? json() : s["matrix"]);
    return out;
}

// Turns the shape dir times and returns it as nested arrays, the form the state answer uses; 0
// leaves it as it is. Rows and columns swap with each turn, and cell (i, j) moves to (j, rows - 1
// - i). For {{1,0},{1,1}} one turn sends (0,0) to (0,1), (1,0) to (0,0) and (1,1) to (1,0), giving
// {{1,1},{1,0}}.
json Turned(const Block::Matrix& m, int dir) {
    Block::Matrix r = m;
    for (int k = 0; k < dir; ++k) { // a clockwise quarter turn
        Block::Matrix t(r.cols(), r.rows());
        for (int i = 0; i < r.rows(); ++i)
            for (int j = 0; j < r.cols(); ++j) t.at(j, r.rows() - 1 - i) = r.at(i, j);
        r = t;
    }
    json rows = json::array();
    for (int i = 0; i < r.rows(); ++i) {
        json row = json::array();
        for (int j = 0; j < r.cols(); ++j) row.push_back(r.at(i, j));
        rows.push_back(row);
    }
    return rows;
}

const std::string kState = R"({"cmd":"state"})";
const std::string kContinue = R"({"cmd":"tap","name":"BtnContinue"})";

} // namespace

TEST(ResumeBinary, ARunKilledAtRandomMomentsComesBackWholeAndNothingElseIsLost) {
    ScratchDir scratch;
    const auto data = scratch / "data";
    WritePrefs(data,
               {{"GuideId", 4}, {"1ItemNum", 2}, {"2ItemNum", 2}, {"3ItemNum", 2}, {"DiamondNum", 12.5}});
    // The fixed seed repeats the same delays on each test run, though how far the session has got
    // by then can still differ.
    std::mt19937 random(2023);
    // The delay is passed as the time limit of the run, so the SIGKILL comes from RunProgram's own
    // deadline.
    std::uniform_real_distribution<double> moment(0.4, 3.0);
    std::set<std::string> keys = {"GuideId", "1ItemNum", "2ItemNum", "3ItemNum", "DiamondNum"};
    int restored = 0;
    json lastSaved;
    // The rounds share one data directory, so each session starts from the store that the previous
    // kill and continuation left.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A bot session that would run for minutes, killed with SIGKILL at a random moment.
        auto killed = RunPlintor({"--headless", "--data-dir", data.string(), "--seed",
                                  std::to_string(100 + round), "--bot", "1000"},
                                 moment(random));
        // A session that finished before its deadline would give its own exit code here, and the
        // round would have tested no kill.
        ASSERT_EQ(killed.exitCode, -1) << "the session ended by itself: " << killed.out << killed.err;

        const json prefs = ReadPrefs(data);
        ASSERT_TRUE(prefs.is_object()) << "the store is whole after the kill";
        // The set grows from round to round: a key seen once must still be there after each later
        // kill.
        for (const std::string& key : keys) EXPECT_TRUE(prefs.contains(key)) << key << " was lost";
        // The run in progress and the items lent to it come and go with it.
        for (auto it = prefs.begin(); it != prefs.end(); ++it)
            if (it.key() != "SavedRun" && !it.key().ends_with("ItemLent")) keys.insert(it.key());
        EXPECT_EQ(prefs["GuideId"], 4);
        // A kill can fall when no run is saved. Such a round checks the store only, and the count
        // after the loop makes sure that not all rounds were like that.
        if (!prefs.contains("SavedRun")) continue;

        std::string problem;
        // The store keeps the run as a string that itself holds JSON, so it is taken out as text
        // and parsed a second time by the model.
        auto saved = Block::SavedRun::FromJson(prefs["SavedRun"].get<std::string>(), &problem);
        ASSERT_TRUE(saved) << "the model refuses the saved run: " << problem;

        // The next start offers the run, and continuing gives back its board, pieces and counters.
        auto back = Script(scratch, data, {R"({"cmd":"frames","n":10})", kState, kContinue, kState},
                           "continue" + std::to_string(round));
        ASSERT_EQ(back.exitCode, 0) << back.err;
        auto answers = back.answers();
        // There is one answer for each command: index 1 is the state on the home screen, 2 the tap
        // and 3 the state of the continued run.
        ASSERT_EQ(answers.size(), 4u) << back.out;
        EXPECT_EQ(answers[1]["savedRun"], true);
        EXPECT_EQ(answers[2], json({{"ok", true}}));
        const json& state = answers[3];
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                ASSERT_EQ(state["board"][i][j], saved->board.State(i, j)) << "cell " << i << "," << j;
        EXPECT_EQ(state["run"]["score"], saved->score);
        EXPECT_EQ(state["run"]["level"], saved->level);
        EXPECT_EQ(state["run"]["target"], saved->target);
        EXPECT_EQ(state["run"]["revives"], saved->reviveLeft);
        // When the save has no piece in any slot, the slots after continuing are not compared.
        bool anyOffered = false;
        json expected = json::array();
        for (const auto& piece : saved->slots) {
            anyOffered = anyOffered || !piece.empty;
            expected.push_back(piece.empty ? json() : Turned(piece.shape, piece.dir));
        }
        if (anyOffered) {
            EXPECT_EQ(SlotMatrices(state), expected);
        }
        for (size_t k = 0; k < saved->slots.size(); ++k)
            if (!saved->slots[k].empty) {
                EXPECT_EQ(state["slots"][k]["state"], saved->slots[k].state);
                EXPECT_EQ(state["slots"][k]["dir"], saved->slots[k].dir);
            }
        ++restored;
        // The copy was read before the continuation ran, so it still contains the saved run and
        // the other keys gathered so far.
        lastSaved = prefs;
    }
    ASSERT_GT(restored, 0) << "no kill found a run in progress";

    // Continued and left through the home button, the run is not offered again. The run left is
    // one with room on its board: a kill may have kept a stuck run, whose end-of-run tips would
    // cover the home button.
    Block::SavedRun open;
    // A one-cell piece fits into any free cell, so this run cannot be stuck while its board has
    // room.
    for (auto& slot : open.slots) slot = {false, Block::Matrix{{1}}, 1, 0};
    // Only the run is replaced; the rest of the store stays, because the last loop of the test
    // looks for the keys collected above.
    json store = lastSaved;
    store["SavedRun"] = open.ToJson();
    WritePrefs(data, store);
    // The first tap on BtnHome brings up a window with a button of the same name, so the second
    // tap gives the full path to reach that one.
    auto left = Script(scratch, data,
                       {kContinue, R"({"cmd":"frames","n":30})", R"({"cmd":"tap","name":"BtnHome"})",
                        R"({"cmd":"frames","n":30})",
                        R"({"cmd":"tap","path":"Canvas/UI/UIBackHomeTips/Panel/BtnHome"})",
                        R"({"cmd":"frames","n":30})", kState},
                       "leave");
    ASSERT_EQ(left.exitCode, 0) << left.err;
    auto answers = left.answers();
    ASSERT_EQ(answers.size(), 7u) << left.out;
    EXPECT_EQ(answers[6]["savedRun"], false);
    EXPECT_EQ(answers[6]["screens"], json::array({"UiGameHome"}));
    // The file on disk is checked too, as the state answer only tells what the running app
    // believed.
    EXPECT_FALSE(ReadPrefs(data).contains("SavedRun"));
    for (const std::string& key : keys) EXPECT_TRUE(ReadPrefs(data).contains(key)) << key;
}

TEST(ResumeBinary, AContinuedRunThatIsStuckGoesOnToItsOfferOrItsEnd) {
    // A board where no offered piece fits: every row has two holes apart.
    Block::SavedRun run;
    // Row i leaves columns i % 4 and i % 4 + 4 open: row 1 has holes at 1 and 5, row 4 at 0 and 4.
    // No two holes touch, so neither the square nor the line of five fits, and no row or column is
    // full. The values stay within 0 to 4.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (j != (i % 4) && j != (i % 4) + 4) run.board.Fill(i, j, (i + j) % 5);
    run.slots[0] = {false, Block::Matrix{{1, 1}, {1, 1}}, 1, 0};
    run.slots[1] = {false, Block::Matrix{{1}, {1}, {1}, {1}, {1}}, 2, 1};
    // The score is below the target of 500 and above the stored best of 100, so settling has to
    // raise the best to 420.
    run.score = 420;
    run.level = 5;
    run.target = 500;
    struct Case {
        int reviveLeft;
        const char* screen; // what the end-of-run test leads to
    };
    // The number of revives left is the only difference between the cases: with none the run is
    // settled, with one the revive is offered.
    for (Case c : {Case{0, "UiGameSettle"}, Case{1, "UiGameReviveTips"}}) {
        SCOPED_TRACE(c.screen);
        ScratchDir scratch;
        const auto data = scratch / "data";
        run.reviveLeft = c.reviveLeft;
        WritePrefs(data, {{"GuideId", 4}, {"PlayRanks", 100}, {"SavedRun", run.ToJson()}});
        // The wait leaves time for the end-of-run test to bring up its window before the state is
        // asked for.
        auto r = Script(scratch, data, {kContinue, R"({"cmd":"wait","seconds":8})", kState}, "stuck");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto answers = r.answers();
        ASSERT_EQ(answers.size(), 3u) << r.out;
        const json& screens = answers[2]["screens"];
        // The window only has to be among the open screens, as others may be listed with it.
        EXPECT_NE(std::find(screens.begin(), screens.end(), c.screen), screens.end()) << screens.dump();
        EXPECT_EQ(answers[2]["run"]["score"], 420);
        const json prefs = ReadPrefs(data);
        if (c.reviveLeft == 0) {
            // Settled: the save is gone and the best score is the run's.
            EXPECT_EQ(answers[2]["savedRun"], false);
            EXPECT_FALSE(prefs.contains("SavedRun"));
            EXPECT_EQ(prefs["PlayRanks"], 420);
        } else {
            EXPECT_EQ(answers[2]["savedRun"], true) << "the revive offer is not the run's end";
        }
    }
}

TEST(ResumeBinary, ASaveThatDoesNotReadBackIsDroppedAndTheRestStays) {
    ScratchDir scratch;
    const auto data = scratch / "data";
    Block::SavedRun run;
    run.slots[0] = {false, Block::Matrix{{1}}, 1, 0};
    json full = json::parse(run.ToJson());
    // Changing one row in the model's own JSON keeps the rest of the save valid, so the refusal
    // must come from that row.
    full["board"][0] = json::array({1, 1, 1, 1, 1, 1, 1, 1}); // a full row no run leaves
    // The first is a string that is not JSON, the second is well-formed JSON with an impossible
    // board, and the third is a number where a string belongs.
    for (const json& bad : {json("{not json"), json(full.dump()), json(17)}) {
        SCOPED_TRACE(bad.dump());
        WritePrefs(data, {{"GuideId", 4}, {"1ItemNum", 3}, {"SavedRun", bad}});
        auto r = Script(scratch, data, {R"({"cmd":"frames","n":5})", kState, R"({"cmd":"tree"})", kContinue},
                        "broken");
        // The last tap is expected to fail, and a failed command gives an error answer without
        // changing the exit code.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto answers = r.answers();
        ASSERT_EQ(answers.size(), 4u) << r.out;
        EXPECT_EQ(answers[1]["savedRun"], false);
        EXPECT_EQ(answers[1]["screens"], json::array({"UiGameHome"}));
        const json* button = AppTest::FindObject(answers[2], "BtnContinue");
        // The button stays in the tree and is only inactive, so a null here would mean it was
        // renamed or removed. The pointer refers into answers.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ((*button)["active"], false);
        EXPECT_TRUE(answers[3].contains("error")) << "no continue button to tap";
        EXPECT_NE(r.err.find("saved run does not read back"), std::string::npos) << r.err;
        const json prefs = ReadPrefs(data);
        EXPECT_FALSE(prefs.contains("SavedRun"));
        EXPECT_EQ(prefs["1ItemNum"], 3);
        EXPECT_EQ(prefs["GuideId"], 4);
    }
}
